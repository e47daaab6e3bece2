// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QValidator>
#include <initializer_list>

class QLineEdit;

namespace ui {

// Refuses, at input, any character that Windows-1251 cannot hold, so that
// nothing typed turns into garbage in a record or a file.
class Cp1251Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Puts a Cp1251Validator on every QLineEdit below root.
void RefuseNonCp1251Input(class QWidget* root);
// On these only: a spin box's own edit keeps the validator it has.
void RefuseNonCp1251Input(std::initializer_list<QLineEdit*> edits);

}  // namespace ui
