// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/BatchVerdict.h"

#include <algorithm>

#include "archive/Statistics.h"

namespace archive {

// Turns Judge's per-scale marks into one verdict for a batch, and picks out unjudged scale names
// and relevant limits. The stored download's overload passes its own limits and rule to the
// results overload, which ends in OverallVerdict.
Verdict VerdictOf(const std::vector<StoredResult>& results, const ToleranceTable& limits,
                  AcceptanceRule rule) {
    return OverallVerdict(Judge(results, limits, rule).perScale);
}

Verdict VerdictOf(const Download& download) {
    return VerdictOf(download.results, download.limits, download.conditions.acceptance);
}

Verdict OverallVerdict(const std::vector<ScaleVerdict>& scales) {
    const auto outside = [](const ScaleVerdict& scale) { return scale.failed; };
    // Failure is tested first: one failed scale beside an unjudged one gives Outside, not
    // NotJudged.
    if (std::any_of(scales.begin(), scales.end(), outside)) return Verdict::Outside;
    const auto judged = [](const ScaleVerdict& scale) { return scale.judged; };
    // std::all_of is true of an empty range, so the separate empty test keeps a batch without
    // scales from being Within.
    if (scales.empty() || !std::all_of(scales.begin(), scales.end(), judged))
        return Verdict::NotJudged;
    return Verdict::Within;
}

std::vector<std::string> UnjudgedScales(const std::vector<ScaleVerdict>& scales) {
    std::vector<std::string> names;
    for (const ScaleVerdict& scale : scales)
        if (!scale.judged && std::find(names.begin(), names.end(), scale.key.name) == names.end())
            names.push_back(scale.key.name);
    return names;
}

Verdict VerdictOf(const ScaleVerdict& scale) {
    if (!scale.judged) return Verdict::NotJudged;
    return scale.failed ? Verdict::Outside : Verdict::Within;
}

ToleranceTable LimitsFor(const std::vector<StoredResult>& results, const ToleranceTable& table) {
    ToleranceTable limits;
    for (const StoredResult& result : results) {
        // A scale the table lacks gets no entry, rather than an empty one.
        const auto found = table.find(result.scaleName);
        if (found != table.end()) limits.insert(*found);
    }
    return limits;
}

}  // namespace archive
