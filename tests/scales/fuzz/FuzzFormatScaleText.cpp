// Arbitrary 76-byte records, as the instrument might send them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scales/ScaleText.h"
#include "tests/scales/fuzz/ScaleInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size != sizeof(scales::TScaleRecord)) return -1;
    scales::TScaleRecord record;
    std::memcpy(&record, data, sizeof record);
    scales_fuzz::CheckFormattedRecordReadsBack(record);
    return 0;
}
