// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts in records, on the line and in files are Windows-1251 bytes held in
// std::string; QString appears only at the widget boundary.
#include <QString>
#include <string>
#include <string_view>

namespace text {

// Bytes of a source literal (UTF-8) in Windows-1251, for the program's own texts.
std::string Cp1251(std::string_view utf8);

// Widget text to Windows-1251. Input is refused earlier (see Cp1251Validator);
// a character that still cannot be held becomes a visible '?', never 0x1A.
std::string ToCp1251(const QString& text);

QString FromCp1251(std::string_view bytes);

bool IsCp1251Encodable(const QString& text);

}  // namespace text
