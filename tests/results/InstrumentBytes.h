/*
 * Builds an instrument's answer as raw bytes: a '[' reply, a 4-byte count and 7-byte records,
 * numbers low byte first. The pieces are joined in sending order, so Reply + Count(1) +
 * Record("HB", 200, 0) is 12 bytes.
 */
#pragma once
// What the instrument sends after the results command, built byte by byte.
#include <cstdint>
#include <string>
#include <vector>

namespace instrument {

inline std::vector<uint8_t> Count(int32_t count) {
    const auto bits = static_cast<uint32_t>(count);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
}

// name: up to 4 bytes, zero-filled.
inline std::vector<uint8_t> Record(const std::string& name, int16_t reading, uint8_t decimals) {
    std::vector<uint8_t> bytes(7, 0);
    for (size_t i = 0; i < name.size() && i < 4; ++i) bytes[i] = static_cast<uint8_t>(name[i]);
    // The unsigned cast keeps the bit pattern of negative readings: -4 becomes 0xFFFC, sent as FC
    // FF.
    const auto bits = static_cast<uint16_t>(reading);
    bytes[4] = static_cast<uint8_t>(bits);
    bytes[5] = static_cast<uint8_t>(bits >> 8);
    bytes[6] = decimals;
    return bytes;
}

inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const std::vector<uint8_t> Reply{'['};

}  // namespace instrument
