#pragma once
// The one-page printout of the last download's results.
#include "results/PrintCanvas.h"
#include "results/Report.h"
#include "results/ResultState.h"

namespace results {

struct PrintInputs {
    const ResultTable& table;
    const Summary& summary;
    const ReportEdits& edits;  // as they stand at the moment of printing
};

// Lays the page out on the canvas: the description flush right, the rules,
// the instrument and count lines, the result lines in as many columns as
// the page height needs, the average, the date and the signature line.
void LayOutPrintout(PrintCanvas& canvas, const PrintInputs& inputs);

}  // namespace results
