// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Memory.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

namespace {

// Builds the fixed-size byte images of measurements and scales, and finds a scale again by the
// name inside its image. Encode and MakeScale begin with zeroed arrays and write just the bytes
// that carry data, which leaves padding and unused slots at zero. They check lengths before
// copying, because the copies themselves have no bounds.
constexpr std::size_t NameField = 4;
constexpr std::size_t MaxPoints = 16;

void PutInt16(uint8_t* at, int16_t value) {
    // The unsigned form makes the shift plain for negative values: -2 becomes 0xFFFE and is stored
    // as FE FF.
    const auto bits = static_cast<uint16_t>(value);
    at[0] = static_cast<uint8_t>(bits & 0xFF);
    at[1] = static_cast<uint8_t>(bits >> 8);
}

}  // namespace

std::array<uint8_t, MeasurementSize> Encode(const Measurement& measurement) {
    if (measurement.name.size() > NameField)
        throw std::invalid_argument("a measurement name has at most 4 bytes");
    std::array<uint8_t, MeasurementSize> bytes{};
    std::copy(measurement.name.begin(), measurement.name.end(), bytes.begin());
    PutInt16(&bytes[4], measurement.reading);
    bytes[6] = measurement.decimals;
    return bytes;
}

std::string ScaleName(const ScaleImage& scale) {
    // With no zero among the four bytes, find returns the end of the field and the whole field is
    // the name.
    const auto end = std::find(scale.begin(), scale.begin() + NameField, uint8_t{0});
    return std::string(scale.begin(), end);
}

ScaleImage MakeScale(const std::string& name, uint8_t decimals,
                     const std::vector<ScalePoint>& points) {
    std::vector<int16_t> hlReadings;
    std::vector<int16_t> scaleReadings;
    for (const ScalePoint& point : points) {
        hlReadings.push_back(point.hl);
        scaleReadings.push_back(point.reading);
    }
    return MakeScale(name, decimals, hlReadings, scaleReadings);
}

ScaleImage MakeScale(const std::string& name, uint8_t decimals,
                     const std::vector<int16_t>& hlReadings,
                     const std::vector<int16_t>& scaleReadings) {
    // Stricter than Encode: byte 3 must stay zero so that the name is terminated.
    if (name.size() >= NameField) throw std::invalid_argument("a scale name has at most 3 bytes");
    if (hlReadings.size() > MaxPoints || scaleReadings.size() > MaxPoints)
        throw std::invalid_argument("a scale has at most 16 points");
    ScaleImage scale{};
    std::copy(name.begin(), name.end(), scale.begin());
    scale[4] = decimals;
    scale[6] = static_cast<uint8_t>(hlReadings.size());
    scale[40] = static_cast<uint8_t>(scaleReadings.size());
    // Sixteen readings fill bytes 8 to 39, just short of the second count at 40; the other list
    // ends at byte 73 of 76.
    for (std::size_t i = 0; i < hlReadings.size(); ++i) PutInt16(&scale[8 + 2 * i], hlReadings[i]);
    for (std::size_t i = 0; i < scaleReadings.size(); ++i)
        PutInt16(&scale[42 + 2 * i], scaleReadings[i]);
    return scale;
}

void StoreScale(std::vector<ScaleImage>& scales, const ScaleImage& scale) {
    const std::string name = ScaleName(scale);
    const auto held = std::find_if(scales.begin(), scales.end(),
                                   [&](const ScaleImage& s) { return ScaleName(s) == name; });
    // Replacing in place keeps the order of the list. Empty names compare equal too, so nameless
    // scales share one entry.
    if (held != scales.end()) {
        *held = scale;
    } else {
        scales.push_back(scale);
    }
}

}  // namespace sim
