// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stored download's verdict against its own limits: the archive keeps it
// beside the download, so the list filters by it without reading results.
#include <string>
#include <vector>

#include "archive/Download.h"
#include "archive/Statistics.h"
#include "archive/Tolerance.h"

namespace archive {

enum class Verdict {
    Within,     // every scale has limits, and each is accepted by its rule
    Outside,    // a scale is not: a reading outside, or its mean when judged by it
    NotJudged,  // none outside, and a scale of the download has no limits
    Unknown,    // the archive holds a verdict this program has no word for
};

// From the same marks the statistics show (Judge).
Verdict VerdictOf(const std::vector<StoredResult>& results, const ToleranceTable& limits,
                  AcceptanceRule rule);

// A stored download's, by its own limits and rule.
Verdict VerdictOf(const Download& download);

// The one conclusion over a download's scales (Judge's perScale): a batch
// is within only when every scale it holds was judged.
Verdict OverallVerdict(const std::vector<ScaleVerdict>& scales);
// The names of the scales without limits, in order, each once (Windows-1251).
std::vector<std::string> UnjudgedScales(const std::vector<ScaleVerdict>& scales);

// One scale's verdict among a download's (Judge's perScale).
Verdict VerdictOf(const ScaleVerdict& scale);

// The limits of the table that concern these results' scales.
ToleranceTable LimitsFor(const std::vector<StoredResult>& results, const ToleranceTable& table);

}  // namespace archive
