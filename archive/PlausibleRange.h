// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values a scale can plausibly show. A Leeb tester converts by its
// scale; a reading far outside what the scale can hold (HRC -3276.8, HRC
// 0.0) is a fault of the probe, the scale or the line, not a hardness.
// Such a reading stays in every figure, since it is what the tester gave,
// and is only named suspect.
//
// A range applies to every scale name that starts with its prefix, in any
// case: "HL" covers HLD, HLC and HLG. Where several prefixes match, the
// longest one wins, so a lab may give HRB a range of its own beside one for
// "HR". Bounds are in the scale's own units and belong to the range.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/Download.h"
#include "archive/Statistics.h"

namespace archive {

struct PlausibleRange {
    QString prefix;  // "HRC"
    double lower = 0;
    double upper = 0;

    bool operator==(const PlausibleRange&) const = default;
    bool Admits(double value) const { return value >= lower && value <= upper; }
};

// In the order the lab keeps them.
using PlausibleRanges = std::vector<PlausibleRange>;

// HRC 20–70, HB 30–700, HV 50–1000 and every Leeb scale (HL…) 200–1000.
// Only HRC among the Rockwell scales: HRB and HRA read in other ranges.
PlausibleRanges DefaultPlausibleRanges();

// The range a scale name (Windows-1251) is judged by; none when no prefix
// matches.
std::optional<PlausibleRange> PlausibleRangeOf(const PlausibleRanges& ranges,
                                               const std::string& scaleName);

// How many readings of the scale lie outside its range; 0 without one.
int64_t SuspectCount(const PlausibleRanges& ranges, const std::vector<StoredResult>& results,
                     const ScaleKey& key);

// "20–70": the bounds as LimitText writes a limit.
QString PlausibleRangeText(const PlausibleRange& range, char decimalMark = '.');

// What makes a lab's table unusable; the first one found, by its row.
enum class RangeFault {
    NoPrefix,         // the prefix is blank
    NotANumber,       // a bound is not a finite number
    LowerAboveUpper,  // the lower bound exceeds the upper
    SamePrefix,       // an earlier row has the same prefix, in any case
};
struct RangeProblem {
    size_t row = 0;
    RangeFault fault = RangeFault::NoPrefix;

    bool operator==(const RangeProblem&) const = default;
};
std::optional<RangeProblem> CheckPlausibleRanges(const PlausibleRanges& ranges);

}  // namespace archive
