// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/FormatValue.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace results {

namespace {

// A negative value is its sign and the text of its magnitude, so -5 at one
// decimal reads -0.5 rather than splitting the sign off as a digit.
std::optional<std::string> DecimalText(uint8_t decimals, int16_t reading) {
    if (decimals > 2) return std::nullopt;
    if (decimals == 0) return std::to_string(reading);
    // At least one digit before the point: 5 at two decimals pads to "005".
    std::string digits = std::to_string(std::abs(static_cast<int>(reading)));
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, '.');
    return reading < 0 ? "-" + digits : digits;
}

}  // namespace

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
