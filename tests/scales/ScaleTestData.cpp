// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/scales/ScaleTestData.h"

#include <cctype>
#include <cstdio>

std::string HexOf(const instrument::TScaleRecord& record) {
    std::string hex;
    for (const uint8_t byte : BytesOf(record)) {
        // Room for two hex digits, the space and the terminating zero: byte 10 becomes "0A ".
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", byte);
        hex += digits;
    }
    return hex;
}

std::string Lines(std::initializer_list<std::string> lines, const char* ending) {
    std::string text;
    for (const auto& line : lines) text += line + ending;
    return text;
}

std::vector<int16_t> Sequence(int count, int first) {
    std::vector<int16_t> values;
    // Sequence(16, 100) gives 100 to 115; a count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i) values.push_back(static_cast<int16_t>(first + i));
    return values;
}

std::string NumberLines(const std::vector<int16_t>& values, const char* ending) {
    std::string text;
    for (const int16_t v : values) text += std::to_string(v) + ending;
    return text;
}

// GoogleTest accepts no spaces in test names, so "17 rows" becomes "17_rows". The cast to unsigned
// char matters for bytes above 0x7F, since isalnum is undefined for negative values.
std::string TestNameFrom(const char* label) {
    std::string name;
    for (const char* ch = label; *ch; ++ch)
        name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
    return name;
}
