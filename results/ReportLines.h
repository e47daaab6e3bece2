// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report lines that a download computes from what it received.
#include <cstdint>
#include <string>

#include "instrument/ResultRecord.h"

namespace results {

// "                1)   45.5 ABC": 16 blanks, the record number, ")", 3
// blanks, the value (ValueText), a blank and the scale name, its control
// bytes shown as '?' so that a name can never break the line.
std::string ResultLine(int32_t number, const instrument::TResultRecord& record);

// The count block as a signed 32-bit little-endian number in decimal, or
// "-" when the line fell silent before all four bytes came.
std::string CountText(const uint8_t (&count)[4], uint32_t received);

}  // namespace results
