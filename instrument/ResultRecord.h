// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One measurement as the instrument sends it: 7 bytes, no header, no
// checksum. A download is the 4-byte count followed by these records.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace instrument {

struct TResultRecord {
    static constexpr uint32_t Size = 7;

    // Bytes 0-3: the scale name in Windows-1251, ended by the first zero
    // byte; four bytes without a zero are a four-character name.
    std::string Name() const;
    // Bytes 4-5: signed 16-bit little-endian, in units of the last digit shown.
    int16_t Reading() const;
    // Byte 6: digits after the decimal point, 0, 1 or 2 from a sound instrument.
    uint8_t Decimals() const { return bytes[6]; }

    std::array<uint8_t, Size> bytes{};
};
static_assert(sizeof(TResultRecord) == TResultRecord::Size);

// The 4 count bytes: the number of measurements the instrument announces,
// signed 32-bit little-endian.
constexpr uint32_t CountSize = 4;
int32_t DecodeCount(const uint8_t (&count)[CountSize]);

// The count at the head of a download's data, once all four bytes came.
std::optional<int32_t> AnnouncedCount(std::string_view data);

// The record that starts at `bytes` (at least Size of them).
TResultRecord DecodeResultRecord(std::string_view bytes);

}  // namespace instrument
