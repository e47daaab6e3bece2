// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/FormatValue.h"

#include <cstring>
#include <optional>

namespace results {

namespace {

std::optional<std::string> DecimalText(uint8_t decimals, int16_t reading) {
    if (!HasDecimalValue(decimals)) return std::nullopt;
    return FixedPointText(reading, decimals);
}

}  // namespace

bool HasDecimalValue(uint8_t decimals) {
    return decimals <= 2;
}

// A negative value is its sign and the text of its magnitude, so -5 at one
// decimal reads -0.05 rather than splitting the sign off as a digit.
std::string FixedPointText(long long units, int decimals, char mark) {
    std::string digits = std::to_string(units < 0 ? -units : units);
    if (decimals > 0) {
        // At least one digit before the mark: 5 units at two decimals is "0.05".
        if (digits.size() <= static_cast<size_t>(decimals))
            digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(decimals), 1, mark);
    }
    return units < 0 ? '-' + digits : digits;
}

void FormatValue(uint8_t decimals, char* buffer, int16_t reading) {
    if (const auto text = DecimalText(decimals, reading))
        std::memcpy(buffer, text->c_str(), text->size() + 1);  // at most "-327.68", 8 with its zero
}

std::string ValueText(uint8_t decimals, int16_t reading) {
    char buffer[8] = {};
    FormatValue(decimals, buffer, reading);
    return buffer[0] ? std::string(buffer) : "?" + std::to_string(reading) + "?";
}

}  // namespace results
