// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Garbage.h"

#include <random>
#include <string>

namespace sim {

// Fills each record with bytes from one generator seeded by the caller, so changing the number or
// order of draws changes the records of a given seed.
std::vector<Measurement> GarbageMeasurements(std::size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<Measurement> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name(4, '\0');
        for (char& each : name) each = static_cast<char>(byte(random));
        // The cast wraps the upper half to negative readings: 0xFFFE becomes -2.
        const auto reading = static_cast<int16_t>(byte(random) << 8 | byte(random));
        records.push_back({name, reading, static_cast<uint8_t>(byte(random))});
    }
    return records;
}

}  // namespace sim
