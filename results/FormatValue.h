// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decimal text of a raw reading, as the report and the printout show it.
#include <cstdint>
#include <string>

namespace results {

// A count of the last digit's units as decimal text: 455 units at one
// decimal is "45.5" (with mark '.'), -5 at two is "-0.05".
std::string FixedPointText(long long units, int decimals, char mark = '.');

// Whether readings with these decimals have a value the report can show:
// 0, 1 and 2 decimals do; any other count says nothing of where the point is.
bool HasDecimalValue(uint8_t decimals);

// Writes the reading with `decimals` digits after the point into buffer
// (at least 8 characters, zero-terminated): 455 at one decimal is "45.5",
// 5 at two is "0.05", -5 at one is "-0.5". Decimals other than 0, 1 and 2
// leave the buffer as it was.
void FormatValue(uint8_t decimals, char* buffer, int16_t reading);

// The value as a result line shows it: FormatValue's text, or for decimals
// other than 0, 1 and 2 the raw reading between question marks ("?455?"),
// which no valid value can look like.
std::string ValueText(uint8_t decimals, int16_t reading);

}  // namespace results
