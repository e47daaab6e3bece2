// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/StrToInt.h"

#include "text/ConvertError.h"

namespace text {

int32_t StrToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t firstDigit = i;
    int64_t magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // 2147483648 itself must pass, since "-2147483648" is valid. Resetting to that limit keeps
        // the next step at or below 21474836489, so no number of digits can overflow int64_t.
        if (magnitude > 2147483648LL) {
            tooLarge = true;
            magnitude = 2147483648LL;
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // No digit leaves i at firstDigit, as for "" or "-"; trailing characters, even a blank as in
    // "12 ", leave i short of the end.
    if (i == firstDigit || i != text.size() || tooLarge || value > INT32_MAX || value < INT32_MIN)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return static_cast<int32_t>(value);
}

std::string IntToStr(int64_t value) {
    return std::to_string(value);
}

}  // namespace text
