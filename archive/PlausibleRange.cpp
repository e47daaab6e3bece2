// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/PlausibleRange.h"

#include <cmath>

#include "archive/StatisticsText.h"
#include "text/Cp1251.h"

namespace archive {

// Judges readings against the span a scale can plausibly show. PlausibleRangeOf picks the range
// for a scale name, SuspectCount uses it to count the readings outside, PlausibleRangeText words
// it, and CheckPlausibleRanges finds the first unusable row of a table. Nothing is kept between
// calls; the table is passed in each time.
PlausibleRanges DefaultPlausibleRanges() {
    return {{QStringLiteral("HRC"), 20, 70},
            {QStringLiteral("HB"), 30, 700},
            {QStringLiteral("HV"), 50, 1000},
            {QStringLiteral("HL"), 200, 1000}};
}

std::optional<PlausibleRange> PlausibleRangeOf(const PlausibleRanges& ranges,
                                               const std::string& scaleName) {
    const QString name = text::FromCp1251(scaleName);
    std::optional<PlausibleRange> found;
    for (const PlausibleRange& range : ranges) {
        // An empty prefix would match every name, so it is passed over.
        if (range.prefix.isEmpty() || !name.startsWith(range.prefix, Qt::CaseInsensitive)) continue;
        // Strictly longer, so of two equally long prefixes the earlier row stays. With "HR" and
        // "HRB" in the table, "HRB" gets the second and "HRC" the first, whatever their order.
        if (!found || range.prefix.size() > found->prefix.size()) found = range;
    }
    return found;
}

int64_t SuspectCount(const PlausibleRanges& ranges, const std::vector<StoredResult>& results,
                     const ScaleKey& key) {
    const auto range = PlausibleRangeOf(ranges, key.name);
    // Without a known number of decimals a reading has no value to compare.
    if (!range || !results::HasDecimalValue(key.decimals)) return 0;
    int64_t suspect = 0;
    for (const StoredResult& result : results)
        if (result.decimals == key.decimals && result.scaleName == key.name &&
            !range->Admits(ScaleValue(result.reading, result.decimals)))
            ++suspect;
    return suspect;
}

QString PlausibleRangeText(const PlausibleRange& range, char decimalMark) {
    return QStringLiteral("%1–%2").arg(QString::fromStdString(LimitText(range.lower, decimalMark)),
                                       QString::fromStdString(LimitText(range.upper, decimalMark)));
}

std::optional<RangeProblem> CheckPlausibleRanges(const PlausibleRanges& ranges) {
    for (size_t row = 0; row < ranges.size(); ++row) {
        const PlausibleRange& range = ranges[row];
        auto fault = [row](RangeFault what) { return RangeProblem{row, what}; };
        if (range.prefix.trimmed().isEmpty()) return fault(RangeFault::NoPrefix);
        // Comes before the comparison below, which is false for a NaN bound and would let it
        // through.
        if (!std::isfinite(range.lower) || !std::isfinite(range.upper))
            return fault(RangeFault::NotANumber);
        if (range.lower > range.upper) return fault(RangeFault::LowerAboveUpper);
        for (size_t earlier = 0; earlier < row; ++earlier)
            if (ranges[earlier].prefix.trimmed().compare(range.prefix.trimmed(),
                                                         Qt::CaseInsensitive) == 0)
                return fault(RangeFault::SamePrefix);
    }
    return std::nullopt;
}

}  // namespace archive
