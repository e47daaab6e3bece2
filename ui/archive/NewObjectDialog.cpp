// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/NewObjectDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "text/Cp1251.h"

namespace archive::ui {

// Collects a designation and an optional name, and allows OK only while the designation holds more
// than blanks. Nothing is stored here: the caller runs the dialog and, once it is accepted, takes
// the result from object().
NewObjectDialog::NewObjectDialog(const QString& designation, QWidget* parent)
    : QDialog(parent), designation_(new QLineEdit(designation, this)), name_(new QLineEdit(this)) {
    setWindowTitle(QCoreApplication::translate("NewObjectDialog", "Новый объект контроля"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    designation_->setPlaceholderText(
        QCoreApplication::translate("NewObjectDialog", "номер детали, чертежа, плавки или партии"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QCoreApplication::translate("NewObjectDialog", "Обозначение"), designation_);
    layout->addRow(QCoreApplication::translate("NewObjectDialog", "Наименование"), name_);
    layout->addRow(buttons);
    const auto check = [this] { ok_->setEnabled(!designation_->text().trimmed().isEmpty()); };
    connect(designation_, &QLineEdit::textChanged, this, check);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Text given to a line edit's constructor emits no textChanged, so the first state is worked
    // out here: a designation passed in enables OK at once, an empty one disables it.
    check();
    resize(420, sizeHint().height());
}

// Trims before converting, so surrounding blanks never become part of the designation or the name.
TestObject NewObjectDialog::object() const {
    return {text::ToCp1251(designation_->text().trimmed()),
            text::ToCp1251(name_->text().trimmed())};
}

}  // namespace archive::ui
