// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary 76-byte records, as the instrument might send them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scales/ScaleFileText.h"
#include "tests/scales/fuzz/ScaleInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size != sizeof(instrument::TScaleRecord)) return -1;
    instrument::TScaleRecord record;
    std::memcpy(&record, data, sizeof record);
    scales_fuzz::CheckFormattedRecordReadsBack(record);
    return 0;
}
