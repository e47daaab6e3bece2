// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/ResultRecord.h"

#include <algorithm>

namespace instrument {

// Cuts fields out of raw download bytes by position, putting numbers together with shifts, so the
// result does not depend on the host's byte order.
std::string TResultRecord::Name() const {
    const auto end = std::find(bytes.begin(), bytes.begin() + 4, uint8_t{0});
    return std::string(bytes.begin(), end);
}

int16_t TResultRecord::Reading() const {
    // Bytes FE FF join to 0xFFFE, which the signed cast turns into -2.
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[4] | bytes[5] << 8));
}

int32_t DecodeCount(const uint8_t (&count)[CountSize]) {
    // The last byte is widened to unsigned first, as a shift by 24 can reach an int's sign bit.
    return static_cast<int32_t>(static_cast<uint32_t>(count[0]) | count[1] << 8 | count[2] << 16 |
                                static_cast<uint32_t>(count[3]) << 24);
}

std::optional<int32_t> AnnouncedCount(std::string_view data) {
    if (data.size() < CountSize) return std::nullopt;
    uint8_t count[CountSize];
    std::copy_n(data.begin(), CountSize, count);
    return DecodeCount(count);
}

TResultRecord DecodeResultRecord(std::string_view bytes) {
    TResultRecord record;
    std::copy_n(bytes.begin(), TResultRecord::Size, record.bytes.begin());
    return record;
}

}  // namespace instrument
