// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the simulated instrument holds: its stored measurements and its
// calibration scales, in the forms it sends them in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One stored measurement. Sent as 7 bytes: the name in bytes 0-3 (zero
// padded; a four-byte name fills the field without a terminating zero),
// the reading as signed 16-bit little-endian, then the decimals byte.
struct Measurement {
    std::string name;  // Windows-1251, at most 4 bytes
    int16_t reading = 0;
    uint8_t decimals = 0;  // 0, 1 or 2 from a sound instrument

    bool operator==(const Measurement&) const = default;
};

constexpr std::size_t MeasurementSize = 7;
constexpr std::size_t ScaleSize = 76;

// A calibration scale exactly as it crosses the line: 76 bytes, name in
// bytes 0-3, Decimals as the number 0..2 in byte 4, the counts in bytes 6
// and 40, the HL readings from byte 8 and the scale readings from byte 42.
using ScaleImage = std::array<uint8_t, ScaleSize>;

struct Memory {
    std::vector<Measurement> results;
    std::vector<ScaleImage> scales;
};

std::array<uint8_t, MeasurementSize> Encode(const Measurement& measurement);

// The scale's name: its bytes up to the first zero, at most four.
std::string ScaleName(const ScaleImage& scale);

struct ScalePoint {
    int16_t hl;
    int16_t reading;
};

// A well-formed scale: both counts equal, unused slots and reserved bytes 0.
// At most 16 points and a name of at most 3 bytes.
ScaleImage MakeScale(const std::string& name, uint8_t decimals,
                     const std::vector<ScalePoint>& points);

// A scale whose two lists may differ in length, as a scale file may give
// them: each count byte holds its own list's length. At most 16 readings a
// list and a name of at most 3 bytes.
ScaleImage MakeScale(const std::string& name, uint8_t decimals,
                     const std::vector<int16_t>& hlReadings,
                     const std::vector<int16_t>& scaleReadings);

// Keeps `scale` in `scales`: it replaces a held scale of the same name,
// otherwise it is appended.
void StoreScale(std::vector<ScaleImage>& scales, const ScaleImage& scale);

}  // namespace sim
