// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics as text for the clipboard: a header line and one line per
// scale, columns separated by tabs so a spreadsheet takes them as cells.
// Windows-1251, lines ended by CR LF.
#include <string>
#include <vector>

#include "archive/Statistics.h"

namespace archive {

// verdicts: Judge's per-scale verdicts in the same order as statistics.
std::string StatisticsText(const std::vector<ScaleStatistics>& statistics,
                           const std::vector<ScaleVerdict>& verdicts);

// "3 (12.5 %)", or "—" when the scale has no tolerance.
std::string OutsideText(const ScaleVerdict& verdict);

}  // namespace archive
