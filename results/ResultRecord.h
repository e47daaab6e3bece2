#pragma once
// One measurement as the instrument sends it: 7 bytes, no header, no
// checksum.
#include <array>
#include <cstdint>
#include <string>

namespace results {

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

}  // namespace results
