// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printout of the last download's results: one page, or as many as the
// results need, none of them lost.
#include "results/PrintCanvas.h"
#include "results/Report.h"
#include "results/ResultState.h"

namespace results {

struct PrintInputs {
    const ResultTable& table;
    const Summary& summary;
    const ReportEdits& edits;  // as they stand at the moment of printing
};

// Lays the printout out on the canvas. The first page has the description
// flush right, the rules, the instrument and count lines; then come the
// result lines, in as many columns as the page height needs and on further
// pages when the page width is used up; after the last result, on the same
// page when they fit and otherwise on the next, the average, the date and
// the signature line. Typed and received texts wider than the page are
// wrapped, so nothing is printed past its edge.
void LayOutPrintout(PrintCanvas& canvas, const PrintInputs& inputs);

}  // namespace results
