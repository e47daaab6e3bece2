// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Объект и допуски": a stored download's object and its own limits, one
// row of lower and upper limit for each of its scales (blank: no limit),
// and the conditions it was tested under, with the instruments registered
// read through the worker.
#include <QDialog>
#include <optional>
#include <vector>

#include "archive/ArchiveWorker.h"
#include "archive/Download.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace archive::ui {

class ConditionsEditor;
class ObjectChooser;

class BatchDialog : public QDialog {
    Q_OBJECT

public:
    // The objects to choose from are read through worker.
    BatchDialog(const Download& download, ArchiveWorker& worker, QWidget* parent = nullptr);

    std::optional<TestObject> object() const;
    // The limits typed; none while one of them is not a number.
    std::optional<ToleranceTable> limits() const;
    // None while the temperature is not a number.
    std::optional<TestConditions> conditions() const;

    ObjectChooser* objectChooser() const { return object_; }
    ConditionsEditor* conditionsEditor() const { return conditions_; }
    // The lower and upper limit of each scale, in the order of first use.
    QLineEdit* lowerEdit(size_t scale) const { return rows_.at(scale).lower; }
    QLineEdit* upperEdit(size_t scale) const { return rows_.at(scale).upper; }
    QPushButton* okButton() const { return ok_; }

private:
    struct Row {
        std::string scale;
        QLineEdit* lower;
        QLineEdit* upper;
    };
    void check();

    ObjectChooser* object_;
    ConditionsEditor* conditions_;
    std::vector<Row> rows_;
    QLabel* problem_;
    QPushButton* ok_;
};

}  // namespace archive::ui
