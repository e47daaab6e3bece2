// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/BatchVerdict.h"

#include <algorithm>

#include "archive/Statistics.h"

namespace archive {

Verdict VerdictOf(const std::vector<StoredResult>& results, const ToleranceTable& limits) {
    const Verdicts verdicts = Judge(results, limits);
    const bool judged = std::any_of(verdicts.perScale.begin(), verdicts.perScale.end(),
                                    [](const ScaleVerdict& scale) { return scale.judged; });
    if (!judged) return Verdict::NotJudged;
    const bool outside =
        std::find(verdicts.outside.begin(), verdicts.outside.end(), true) != verdicts.outside.end();
    return outside ? Verdict::Outside : Verdict::Within;
}

Verdict VerdictOf(const ScaleVerdict& scale) {
    if (!scale.judged) return Verdict::NotJudged;
    return scale.outside > 0 ? Verdict::Outside : Verdict::Within;
}

ToleranceTable LimitsFor(const std::vector<StoredResult>& results, const ToleranceTable& table) {
    ToleranceTable limits;
    for (const StoredResult& result : results) {
        const auto found = table.find(result.scaleName);
        if (found != table.end()) limits.insert(*found);
    }
    return limits;
}

}  // namespace archive
