// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Cp1251Validator.h"

#include <QLineEdit>
#include <QWidget>

#include "text/Cp1251.h"

namespace ui {

// Judges the whole text at each edit, answering Acceptable or Invalid but never Intermediate, so a
// line edit rejects the change at once; each validator is its edit's child and dies with it.
QValidator::State Cp1251Validator::validate(QString& input, int&) const {
    return text::IsCp1251Encodable(input) ? Acceptable : Invalid;
}

void RefuseNonCp1251Input(QWidget* root) {
    for (QLineEdit* edit : root->findChildren<QLineEdit*>())
        edit->setValidator(new Cp1251Validator(edit));
}

void RefuseNonCp1251Input(std::initializer_list<QLineEdit*> edits) {
    for (QLineEdit* edit : edits) edit->setValidator(new Cp1251Validator(edit));
}

}  // namespace ui
