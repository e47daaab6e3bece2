// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Новый объект контроля": a designation, required, a name, and the
// conditions its batches are tested under unless a batch says otherwise.
#include <QDialog>
#include <optional>

#include "archive/TestConditions.h"
#include "archive/TestObject.h"

class QLineEdit;
class QPushButton;

namespace archive::ui {

class NewObjectDialog : public QDialog {
    Q_OBJECT

public:
    explicit NewObjectDialog(const QString& designation, QWidget* parent = nullptr);

    // As typed, Windows-1251, without surrounding blanks.
    TestObject object() const;
    // None while the temperature is not a number.
    std::optional<TestConditions> conditions() const;
    class ConditionsEditor* conditionsEditor() const {
        return conditions_;
    }
    QLineEdit* designationEdit() const { return designation_; }
    QLineEdit* nameEdit() const { return name_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLineEdit* designation_;
    QLineEdit* name_;
    class ConditionsEditor* conditions_;
    QPushButton* ok_;
};

}  // namespace archive::ui
