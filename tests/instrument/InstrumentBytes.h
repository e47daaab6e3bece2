// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the instrument sends, built byte by byte the way the line carries
// it, apart from the record structures the program decodes it into.
#include <cstdint>
#include <string>
#include <vector>

namespace instrument {

inline void PutLittleEndian16(std::vector<uint8_t>& bytes, size_t at, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    bytes[at] = static_cast<uint8_t>(bits);
    bytes[at + 1] = static_cast<uint8_t>(bits >> 8);
}

inline std::vector<uint8_t> Count(int32_t count) {
    const auto bits = static_cast<uint32_t>(count);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
}

// name: up to 4 bytes, zero-filled.
inline std::vector<uint8_t> Record(const std::string& name, int16_t reading, uint8_t decimals) {
    std::vector<uint8_t> bytes(7, 0);
    for (size_t i = 0; i < name.size() && i < 4; ++i) bytes[i] = static_cast<uint8_t>(name[i]);
    PutLittleEndian16(bytes, 4, reading);
    bytes[6] = decimals;
    return bytes;
}

// A 76-byte scale: the name zero-filled in bytes 0-3, the decimals in byte
// 4, a count byte at 6 and the HL readings from 8, a count byte at 40 and
// the readings in the scale from 42; the counts say how many readings came.
inline std::vector<uint8_t> ScaleBytes(const std::string& name, uint8_t decimals,
                                       const std::vector<int16_t>& hl,
                                       const std::vector<int16_t>& readings) {
    std::vector<uint8_t> bytes(76, 0);
    for (size_t i = 0; i < name.size() && i < 4; ++i) bytes[i] = static_cast<uint8_t>(name[i]);
    bytes[4] = decimals;
    bytes[6] = static_cast<uint8_t>(hl.size());
    for (size_t i = 0; i < hl.size() && i < 16; ++i) PutLittleEndian16(bytes, 8 + 2 * i, hl[i]);
    bytes[40] = static_cast<uint8_t>(readings.size());
    for (size_t i = 0; i < readings.size() && i < 16; ++i)
        PutLittleEndian16(bytes, 42 + 2 * i, readings[i]);
    return bytes;
}

inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const std::vector<uint8_t> Reply{'['};

}  // namespace instrument
