// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace text {

// Text to integer like the class library's StrToInt: leading blanks, an
// optional sign, decimal digits. Anything else, the empty text and values
// outside 32 bits raise EConvertError "'%s' is not a valid integer value".
// Text and message are Windows-1251 bytes.
int32_t StrToInt(const std::string& text);

// Integer to its decimal text.
std::string IntToStr(int64_t value);

}  // namespace text
