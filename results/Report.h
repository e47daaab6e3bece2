// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report of one download: the lines the memo shows, the result table
// and the summary texts, all computed from the bytes the instrument sent
// after its reply. The same bytes always give the same report, so a stored
// download shows exactly what the window showed.
#include <string>
#include <string_view>
#include <vector>

#include "results/ResultState.h"

namespace results {

struct Report {
    std::vector<std::string> lines;  // the memo's lines, Windows-1251
    ResultTable table;
    Summary summary;
};

// data: the count bytes, then 7-byte records; a record cut short at the end
// is left out, and fewer than 4 count bytes leave no records at all.
Report BuildReport(std::string_view data, const ReportEdits& edits);

}  // namespace results
