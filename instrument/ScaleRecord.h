// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration scale as the instrument holds it: 76 bytes, the same on the
// serial line, in memory and in the byte stream of a download. Multi-byte
// numbers are little-endian; the record is copied byte for byte, so the host
// must be little-endian too.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace instrument {

// Every point list has this many slots, whatever a count byte says.
constexpr int MaxPoints = 16;

struct TScaleRecord {
    char Name[4];        // bytes 0-3: up to 3 characters, zero-terminated, zero-filled
    uint8_t Decimals;    // byte 4: 0, 1 or 2 (the characters "0".."2" after ParseScaleText)
    uint8_t Reserved1;   // byte 5
    uint8_t PointCount;  // byte 6: the HL points; bounds loops as a signed 8-bit number
    uint8_t Reserved2;   // byte 7
    int16_t HlReadings[MaxPoints];     // bytes 8-39: HL readings, little-endian
    uint8_t PointCount2;               // byte 40: the scale points, as the editor's count box said
    uint8_t Reserved3;                 // byte 41
    int16_t ScaleReadings[MaxPoints];  // bytes 42-73: readings in the scale, little-endian
    uint8_t Reserved4[2];              // bytes 74-75
};

static_assert(std::endian::native == std::endian::little,
              "scale records are exchanged as raw little-endian bytes");
static_assert(sizeof(TScaleRecord) == 76);
static_assert(offsetof(TScaleRecord, Name) == 0);
static_assert(offsetof(TScaleRecord, Decimals) == 4);
static_assert(offsetof(TScaleRecord, Reserved1) == 5);
static_assert(offsetof(TScaleRecord, PointCount) == 6);
static_assert(offsetof(TScaleRecord, Reserved2) == 7);
static_assert(offsetof(TScaleRecord, HlReadings) == 8);
static_assert(offsetof(TScaleRecord, PointCount2) == 40);
static_assert(offsetof(TScaleRecord, Reserved3) == 41);
static_assert(offsetof(TScaleRecord, ScaleReadings) == 42);
static_assert(offsetof(TScaleRecord, Reserved4) == 74);

// The number of points a count byte stands for where it bounds a list: a
// signed 8-bit number (128 and more mean none), never more than the record's
// 16 slots.
inline int PointsCounted(uint8_t count) {
    return std::clamp<int>(static_cast<int8_t>(count), 0, MaxPoints);
}

// The name's bytes up to the first zero; all four when there is none, as a
// received record may have it.
inline std::string_view NameOf(const TScaleRecord& record) {
    const char* end = std::find(std::begin(record.Name), std::end(record.Name), '\0');
    return std::string_view(record.Name, static_cast<size_t>(end - record.Name));
}

}  // namespace instrument

namespace instrument {

// The record as it crosses the line, and back.
inline std::array<uint8_t, sizeof(TScaleRecord)> EncodeScaleRecord(const TScaleRecord& record) {
    std::array<uint8_t, sizeof(TScaleRecord)> bytes;
    std::memcpy(bytes.data(), &record, bytes.size());
    return bytes;
}

inline TScaleRecord DecodeScaleRecord(const uint8_t* bytes) {
    TScaleRecord record;
    std::memcpy(&record, bytes, sizeof record);
    return record;
}

}  // namespace instrument
