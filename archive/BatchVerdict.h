// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stored download's verdict against its own limits: the archive keeps it
// beside the download, so the list filters by it without reading results.
#include <vector>

#include "archive/Download.h"
#include "archive/Statistics.h"
#include "archive/Tolerance.h"

namespace archive {

enum class Verdict {
    Within,     // every judged reading is within its limits
    Outside,    // at least one reading is outside its scale's limits
    NotJudged,  // none of the download's scales has limits
    Unknown,    // the archive holds a verdict this program has no word for
};

// From the same marks the statistics show (Judge).
Verdict VerdictOf(const std::vector<StoredResult>& results, const ToleranceTable& limits);

// One scale's verdict among a download's (Judge's perScale).
Verdict VerdictOf(const ScaleVerdict& scale);

// The limits of the table that concern these results' scales.
ToleranceTable LimitsFor(const std::vector<StoredResult>& results, const ToleranceTable& table);

}  // namespace archive
