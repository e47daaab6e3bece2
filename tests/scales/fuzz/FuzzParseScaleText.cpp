// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the text of a scale file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scales/ScaleFileText.h"
#include "tests/scales/fuzz/ScaleInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    instrument::TScaleRecord record;
    scales::ParseScaleText(record, std::string_view(reinterpret_cast<const char*>(data), size),
                           nullptr);
    scales_fuzz::CheckParsedRecord(record);
    scales_fuzz::CheckFormattedRecordReadsBack(record);
    return 0;
}
