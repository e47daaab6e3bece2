// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QValidator>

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

}  // namespace ui
