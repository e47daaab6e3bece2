#pragma once
// The results download: the conversation with the instrument that fills the
// report, the result table and the summary texts.
#include "link/Exchange.h"
#include "results/ReportView.h"
#include "results/ResultState.h"

namespace results {

// Asks the instrument for its measurements and lays them out in the view.
// When the port cannot be opened or the instrument does not answer, the
// view, the table and the summary keep what they held. Otherwise the report
// is replaced as a whole, the table holds exactly this download's lines and
// the summary this download's count and average. The port is closed on
// every path that opened it.
void DownloadResults(comm::Conversation& conversation, const ReportEdits& edits, ReportView& view,
                     ResultTable& table, Summary& summary);

}  // namespace results
