// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scale records and scale file texts for tests, written the way a reader
// thinks of them.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "instrument/ScaleRecord.h"

struct ScaleContents {
    std::string name;
    uint8_t decimals = 0;
    uint8_t count = 0;
    std::vector<int16_t> hl;
    uint8_t count2 = 0;
    std::vector<int16_t> readings;

    instrument::TScaleRecord Record() const {
        instrument::TScaleRecord record{};
        std::memcpy(record.Name, name.data(), std::min(name.size(), sizeof record.Name));
        record.Decimals = decimals;
        record.PointCount = count;
        record.PointCount2 = count2;
        std::copy(hl.begin(), hl.end(), record.HlReadings);
        std::copy(readings.begin(), readings.end(), record.ScaleReadings);
        return record;
    }
};

// Both counts taken from the lists.
inline instrument::TScaleRecord ScaleOf(const std::string& name, uint8_t decimals,
                                        const std::vector<int16_t>& hl,
                                        const std::vector<int16_t>& readings) {
    return ScaleContents{name,
                         decimals,
                         static_cast<uint8_t>(hl.size()),
                         hl,
                         static_cast<uint8_t>(readings.size()),
                         readings}
        .Record();
}

inline std::vector<uint8_t> BytesOf(const instrument::TScaleRecord& record) {
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// The record's bytes as a hex dump, so that a mismatch shows where.
std::string HexOf(const instrument::TScaleRecord& record);

// Each line followed by `ending`.
std::string Lines(std::initializer_list<std::string> lines, const char* ending = "\n");

// count values from first on: first, first + 1, ...
std::vector<int16_t> Sequence(int count, int first);

// One "%d" line per value, each followed by `ending`.
std::string NumberLines(const std::vector<int16_t>& values, const char* ending = "\n");

// A test case label as a test name: letters and digits, "_" for the rest.
std::string TestNameFrom(const char* label);
