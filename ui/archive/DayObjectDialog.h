// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Объект контроля" before the first download of a day: which object the
// results will be stored under, kept with the default button, another one
// chosen from the archive's objects (read through the worker), or none.
#include <QDate>
#include <QDialog>
#include <optional>

#include "archive/ArchiveWorker.h"
#include "archive/TestObject.h"

class QLabel;
class QPushButton;

namespace archive::ui {

class ObjectChooser;

class DayObjectDialog : public QDialog {
    Q_OBJECT

public:
    // object: the one chosen so far; day: the day of the download.
    DayObjectDialog(ArchiveWorker& worker, const std::optional<TestObject>& object,
                    const QDate& day, QWidget* parent = nullptr);

    // The object the download goes under once the dialog is accepted.
    std::optional<TestObject> object() const;

    ObjectChooser* objectChooser() const { return chooser_; }
    // "Объект контроля: …", or that the results go without an object.
    QLabel* choiceLabel() const { return choice_; }
    QPushButton* readButton() const { return read_; }  // the default: keeps the choice
    QPushButton* noneButton() const { return none_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void showChoice();

    ObjectChooser* chooser_;
    QLabel* choice_;
    QPushButton* read_;
    QPushButton* none_;
    QPushButton* cancel_;
};

}  // namespace archive::ui
