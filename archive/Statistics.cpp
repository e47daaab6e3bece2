// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/Statistics.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "results/ExactMean.h"
#include "results/FormatValue.h"

namespace archive {

namespace {

// Groups stored readings by scale and works out their figures and verdicts. A group is a scale
// name together with its number of decimals, so one name can give several groups, while limits are
// looked up by the name alone. Readings are summed as integers and divided by their power of ten
// only at the end. Judge handles one download under one rule; JudgeEach runs it on each download
// and merges the verdicts, and LimitsAcross tells which limits those downloads have in common.
// Readings without a decimal value enter no group, yet keep their place in the per-reading flags.
constexpr double PowersOfTen[] = {1.0, 10.0, 100.0, 1000.0};

double Scale(uint8_t decimals) {
    return decimals < std::size(PowersOfTen) ? PowersOfTen[decimals] : std::pow(10.0, decimals);
}

// Welford's running mean and squared deviations: no sum of squares that
// loses the spread of a million readings near 700 to rounding.
struct Accumulator {
    ScaleKey key;
    int64_t count = 0;
    int64_t sum = 0;
    // The mean and the squares are in raw reading units; ComputeStatistics divides by the scale's
    // unit afterwards.
    double mean = 0;
    double squares = 0;
    int16_t minimum = 0;
    int16_t maximum = 0;

    // For 700 and then 702, the mean goes from 700 to 701 and the squares from 0 to 2 × 1 = 2, so
    // the sample deviation is the root of 2 / 1, about 1.41.
    void Add(int16_t reading) {
        ++count;
        sum += reading;
        const double delta = reading - mean;
        mean += delta / static_cast<double>(count);
        // Multiplies the distance from the old mean by the distance from the new one, so the mean
        // must be updated between the two lines.
        squares += delta * (reading - mean);
        // The extremes start at 0, which is no reading, so the first one replaces them whatever
        // its value.
        if (count == 1 || reading < minimum) minimum = reading;
        if (count == 1 || reading > maximum) maximum = reading;
    }
};

// Results come in runs of one scale; the last one found is asked first, so
// a million readings cost a million comparisons of a few bytes.
template <typename Entry>
size_t IndexOfKey(std::vector<Entry>& entries, size_t& last, const std::string& name,
                  uint8_t decimals) {
    auto matches = [&](const Entry& entry) {
        return entry.key.decimals == decimals && entry.key.name == name;
    };
    if (last < entries.size() && matches(entries[last])) return last;
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    if (found != entries.end()) return last = static_cast<size_t>(found - entries.begin());
    // Growing the vector may move its entries, which is why callers get an index and not a
    // reference.
    entries.push_back(Entry{ScaleKey{name, decimals}});
    return last = entries.size() - 1;
}

template <typename Entry>
size_t IndexOf(std::vector<Entry>& entries, size_t& last, const StoredResult& result) {
    return IndexOfKey(entries, last, result.scaleName, result.decimals);
}

// No division by zero arises: an entry is created only when a reading is counted into it.
void SetShares(std::vector<ScaleVerdict>& verdicts) {
    for (ScaleVerdict& verdict : verdicts)
        verdict.outsideShare =
            static_cast<double>(verdict.outside) / static_cast<double>(verdict.count);
}

}  // namespace

double ScaleValue(int16_t reading, uint8_t decimals) {
    return reading / Scale(decimals);
}

// The groups come out in the order their scales first appear in the results.
std::vector<ScaleStatistics> ComputeStatistics(const std::vector<StoredResult>& results) {
    std::vector<Accumulator> accumulators;
    size_t last = 0;
    for (const StoredResult& result : results) {
        if (results::HasDecimalValue(result.decimals))
            accumulators[IndexOf(accumulators, last, result)].Add(result.reading);
    }

    std::vector<ScaleStatistics> statistics;
    for (const Accumulator& each : accumulators) {
        const double unit = Scale(each.key.decimals);
        ScaleStatistics figures{
            each.key,
            each.count,
            each.sum,
            static_cast<double>(each.sum) / static_cast<double>(each.count) / unit,
            each.minimum / unit,
            each.maximum / unit,
            (each.maximum - each.minimum) / unit,
            std::nullopt,
            std::nullopt};
        // A single reading has no deviation. Identical readings have a deviation of 0 and no
        // variation figure.
        if (each.count > 1) {
            figures.standardDeviation =
                std::sqrt(each.squares / static_cast<double>(each.count - 1)) / unit;
            // A share of the mean says something only of readings that are
            // all above zero: one at or below it makes the figure meaningless.
            if (each.minimum > 0 && *figures.standardDeviation != 0)
                figures.variationPercent =
                    *figures.standardDeviation / std::fabs(figures.mean) * 100;
        }
        statistics.push_back(figures);
    }
    return statistics;
}

std::vector<double> ValuesOf(const std::vector<StoredResult>& results, const ScaleKey& key) {
    std::vector<double> values;
    for (const StoredResult& result : results) {
        if (result.decimals == key.decimals && result.scaleName == key.name)
            values.push_back(ScaleValue(result.reading, result.decimals));
    }
    return values;
}

// The first pass judges each reading and gathers the sums, the second judges the means, which are
// known only then. The outside and judged flags run parallel to the results, one each per reading.
Verdicts Judge(const std::vector<StoredResult>& results, const ToleranceTable& tolerances,
               AcceptanceRule rule) {
    Verdicts verdicts;
    std::vector<int64_t> sums;
    verdicts.outside.reserve(results.size());
    verdicts.judged.reserve(results.size());
    size_t last = 0;
    for (const StoredResult& result : results) {
        // A reading without a value is neither within nor outside anything.
        if (!results::HasDecimalValue(result.decimals)) {
            verdicts.outside.push_back(false);
            verdicts.judged.push_back(false);
            continue;
        }
        const size_t index = IndexOf(verdicts.perScale, last, result);
        ScaleVerdict& verdict = verdicts.perScale[index];
        // The sums follow perScale index for index; a scale just added gets a sum of 0.
        sums.resize(verdicts.perScale.size());
        sums[index] += result.reading;
        ++verdict.count;
        const auto tolerance = tolerances.find(result.scaleName);
        verdict.judged = tolerance != tolerances.end();
        const bool outside = verdict.judged &&
                             !tolerance->second.Admits(ScaleValue(result.reading, result.decimals));
        verdicts.outside.push_back(outside);
        verdicts.judged.push_back(verdict.judged);
        verdict.outside += outside;
    }
    for (size_t i = 0; i < verdicts.perScale.size(); ++i) {
        ScaleVerdict& verdict = verdicts.perScale[i];
        if (!verdict.judged) continue;
        verdict.byMean = rule == AcceptanceRule::Mean;
        // The mean as every place shows it, one digit more than the
        // readings, so that a protocol never judges a figure it does not
        // print; one division of integers, so that it equals a limit typed
        // with as many decimals.
        const double mean = static_cast<double>(results::RoundedMean(sums[i], verdict.count)) /
                            Scale(static_cast<uint8_t>(verdict.key.decimals + 1));
        verdict.meanOutside = !ToleranceOf(tolerances, verdict.key.name).Admits(mean);
        // With an upper limit of 781, readings 779 and 782 fail when judged singly, as one is
        // outside, but pass by their mean of 780.5.
        verdict.failed = verdict.byMean ? verdict.meanOutside : verdict.outside > 0;
    }
    SetShares(verdicts.perScale);
    return verdicts;
}

// Each download is judged by its own limits and its own rule. The flags are joined in the order of
// the downloads, so they line up with all their results strung together.
Verdicts JudgeEach(const std::vector<Download>& downloads) {
    Verdicts all;
    size_t last = 0;
    for (const Download& download : downloads) {
        const Verdicts own =
            Judge(download.results, download.limits, download.conditions.acceptance);
        all.outside.insert(all.outside.end(), own.outside.begin(), own.outside.end());
        all.judged.insert(all.judged.end(), own.judged.begin(), own.judged.end());
        for (const ScaleVerdict& scale : own.perScale) {
            ScaleVerdict& sum =
                all.perScale[IndexOfKey(all.perScale, last, scale.key.name, scale.key.decimals)];
            // Counts are added, while the verdicts are joined by "or": one failed download fails
            // the scale, and no mean is taken across downloads.
            sum.count += scale.count;
            sum.outside += scale.outside;
            sum.judged = sum.judged || scale.judged;
            sum.byMean = sum.byMean || scale.byMean;
            sum.meanOutside = sum.meanOutside || scale.meanOutside;
            sum.failed = sum.failed || scale.failed;
        }
    }
    // Shares are worked out anew from the added counts: 1 outside of 2 and 0 of 8 give 0.1, not
    // the average 0.25.
    SetShares(all.perScale);
    return all;
}

LimitsOfDownloads LimitsAcross(const std::vector<Download>& downloads) {
    std::map<std::string, Tolerance> first;
    LimitsOfDownloads limits;
    for (const Download& download : downloads) {
        // The set brings each scale up once per download, however many readings it has.
        std::set<std::string> names;
        for (const StoredResult& result : download.results) names.insert(result.scaleName);
        for (const std::string& name : names) {
            const Tolerance own = ToleranceOf(download.limits, name);
            // emplace leaves an entry already there untouched, so every later download is compared
            // with the first one that has the scale. Limits of 700 to 800 and then 700 to 750 make
            // it differing.
            const auto [seen, isNew] = first.emplace(name, own);
            if (!isNew && seen->second != own) limits.differing.insert(name);
        }
    }
    // A scale that has neither limit in any download agrees everywhere, but there is nothing to
    // share, so it is in neither collection.
    for (const auto& [name, tolerance] : first)
        if (!limits.differing.contains(name) && (tolerance.lower || tolerance.upper))
            limits.shared.emplace(name, tolerance);
    return limits;
}

// Rounds to a whole number of last digits first, halves away from zero: 780.66 with one decimal
// becomes 7807 and then 780.7.
std::string FormatScaleValue(double value, int decimals, char mark) {
    return FixedPointText(std::llround(value * std::pow(10.0, decimals)), decimals, mark);
}

// Starts from the integer sum and the count, not from the mean already held as a double.
std::string MeanText(const ScaleStatistics& statistics, char mark) {
    return results::MeanText(statistics.sum, statistics.count, statistics.key.decimals, mark);
}

}  // namespace archive
