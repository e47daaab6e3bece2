// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportLines.h"

#include "results/FormatValue.h"
#include "text/VisibleText.h"

namespace results {

// Formats single records and the count block as text for the report.
std::string ResultLine(int32_t number, const instrument::TResultRecord& record) {
    return std::string(16, ' ') + std::to_string(number) + ")   " +
           ValueText(record.Decimals(), record.Reading()) + " " + text::VisibleName(record.Name());
}

std::string CountText(const uint8_t (&count)[4], uint32_t received) {
    // Missing bytes are zero in the array, so decoding 2C 01 alone would pass for a count of 300.
    if (received < 4) return "-";
    return std::to_string(instrument::DecodeCount(count));
}

}  // namespace results
