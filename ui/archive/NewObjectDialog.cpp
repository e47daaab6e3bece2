// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/NewObjectDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/Cp1251.h"
#include "ui/Cp1251Validator.h"
#include "ui/archive/ConditionsEditor.h"

namespace archive::ui {

// Collects a designation, a name and default conditions for a new object, and leaves saving them
// to the caller. One check controls Ok: it runs when the designation or the conditions change and
// once at the end, so a dialog opened with a designation already filled in can be accepted at once
// if the conditions are valid. object() and conditions() read the widgets on each call, so they
// must be called while the dialog still exists.
NewObjectDialog::NewObjectDialog(const QString& designation, QWidget* parent)
    : QDialog(parent),
      designation_(new QLineEdit(designation, this)),
      name_(new QLineEdit(this)),
      conditions_(new ConditionsEditor(ConditionsEditor::Instruments::Left, this)) {
    setWindowTitle(QCoreApplication::translate("NewObjectDialog", "Новый объект контроля"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ::ui::RefuseNonCp1251Input({designation_, name_});
    designation_->setPlaceholderText(
        QCoreApplication::translate("NewObjectDialog", "номер детали, чертежа, плавки или партии"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QCoreApplication::translate("NewObjectDialog", "Обозначение"), designation_);
    layout->addRow(QCoreApplication::translate("NewObjectDialog", "Наименование"), name_);
    auto* tested = new QGroupBox(
        QCoreApplication::translate("NewObjectDialog", "Условия контроля по умолчанию"), this);
    (new QVBoxLayout(tested))->addWidget(conditions_);
    layout->addRow(tested);
    layout->addRow(buttons);
    // Blanks alone trim to an empty designation and keep Ok disabled, as do conditions that give
    // no value. The name is not checked and may stay empty.
    const auto check = [this] {
        ok_->setEnabled(!designation_->text().trimmed().isEmpty() && conditions().has_value());
    };
    connect(designation_, &QLineEdit::textChanged, this, check);
    connect(conditions_, &ConditionsEditor::edited, this, check);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    check();
    resize(420, sizeHint().height());
}

TestObject NewObjectDialog::object() const {
    return {text::ToCp1251(designation_->text().trimmed()),
            text::ToCp1251(name_->text().trimmed())};
}

// Has a value whenever Ok is enabled; after a cancel it may have none.
std::optional<TestConditions> NewObjectDialog::conditions() const {
    return conditions_->conditions();
}

}  // namespace archive::ui
