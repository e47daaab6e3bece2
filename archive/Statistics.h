// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures over the results of one or more downloads, per scale. Readings of
// one scale name shown with different decimals are different measures, so a
// scale here is its name together with its decimals. Everything is in the
// scale's own units: raw / 10^decimals.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/Download.h"
#include "archive/Tolerance.h"
#include "results/FormatValue.h"

namespace archive {

struct ScaleKey {
    std::string name;  // Windows-1251
    uint8_t decimals = 0;

    auto operator<=>(const ScaleKey&) const = default;
};

struct ScaleStatistics {
    ScaleKey key;
    int64_t count = 0;
    int64_t sum = 0;  // of the raw readings: the exact mean's numerator
    double mean = 0;
    double minimum = 0;
    double maximum = 0;
    double range = 0;
    std::optional<double> standardDeviation;  // sample (n - 1); needs two readings
    std::optional<double> variationPercent;   // deviation / mean * 100; needs a deviation
                                              // and every reading above zero
};

// The value a raw reading stands for: 455 with one decimal is 45.5.
double ScaleValue(int16_t reading, uint8_t decimals);

// One entry per scale, in the order the scales first appear. Readings whose
// decimals give them no value (the report's "?455?") are left out, here
// and in every judgement.
std::vector<ScaleStatistics> ComputeStatistics(const std::vector<StoredResult>& results);

// The values of one scale, in the order they were measured.
std::vector<double> ValuesOf(const std::vector<StoredResult>& results, const ScaleKey& key);

struct ScaleVerdict {
    ScaleKey key;
    bool judged = false;  // the scale name has a tolerance
    int64_t count = 0;
    int64_t outside = 0;
    double outsideShare = 0;  // 0..1
    // Judged by the readings' mean rather than reading by reading, and
    // whether that mean is outside the limits.
    bool byMean = false;
    bool meanOutside = false;
    // Judged and not accepted by its rule: a reading outside, or the mean
    // outside when judged by the mean. Over several downloads: any of them.
    bool failed = false;
};

struct Verdicts {
    std::vector<bool> outside;           // one per result, in the order given
    std::vector<bool> judged;            // one per result: its scale has limits
    std::vector<ScaleVerdict> perScale;  // in the order of ComputeStatistics
};

// Marks every reading its scale name's tolerance does not admit, and
// accepts each scale by the rule: every reading within, or the mean
// (NotStated: every reading).
Verdicts Judge(const std::vector<StoredResult>& results, const ToleranceTable& tolerances,
               AcceptanceRule rule);

// Every download judged by its own limits and rule (as stored with it): the marks
// in the order of the downloads' results one download after another, and
// per scale the readings outside added up over the downloads. The one
// judgement the statistics window, the command line, the protocol and the
// CSV show.
Verdicts JudgeEach(const std::vector<Download>& downloads);

// The limits over several downloads, by scale name: those every download
// with readings of the scale shares, and the names whose downloads are
// judged by different limits (a download without an entry for the name
// counts as having none), which have no entry among the shared.
struct LimitsOfDownloads {
    ToleranceTable shared;
    std::set<std::string> differing;
};
LimitsOfDownloads LimitsAcross(const std::vector<Download>& downloads);

using results::FixedPointText;

// "45.5" for 45.5 at one decimal: a point unless another mark is given;
// halves round away from zero, as people round (45.125 shows as 45.13).
std::string FormatScaleValue(double value, int decimals, char mark = '.');
// The scale's mean as every window, copy and document shows it: exact, one
// digit more than the readings (results::MeanText).
std::string MeanText(const ScaleStatistics& statistics, char mark = '.');

}  // namespace archive
