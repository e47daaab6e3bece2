/*
 * Fetches the measurements over one exchange and turns them into report lines, a result table and
 * summary texts. DownloadResults starts the exchange, then reads the count and the records in the
 * order they arrive, adding report lines as it goes. The helpers share the view and the summary,
 * and their order is the order of the report. ReceiveRecords must run before AddClosingLines,
 * which prints the average it leaves in the summary.
 */
#include "results/Download.h"

#include "platform/Cp1251.h"
#include "results/ReportLines.h"
#include "results/ReportTexts.h"

namespace results {

namespace {

const std::string Blank(52, ' ');
const std::string Rule(52, '_');

// Closes the port however the download ends, an escaping exception included,
// so a port is never left held.
class PortCloser {
public:
    explicit PortCloser(comm::Conversation& conversation) : conversation_(conversation) {}
    ~PortCloser() { conversation_.ClosePort(); }
    PortCloser(const PortCloser&) = delete;
    PortCloser& operator=(const PortCloser&) = delete;

private:
    comm::Conversation& conversation_;
};

void AddOpeningLines(const ReportEdits& edits, ReportView& view) {
    if (!edits.description.empty()) view.AddReportLine(edits.description);
    if (!edits.operatorName.empty()) view.AddReportLine(edits.operatorName);
    view.AddReportLine(std::string(34, ' ') + platform::Cp1251("Результаты измерений"));
    view.AddReportLine(Rule);
    view.AddReportLine(Blank);
    view.AddReportLine(platform::Cp1251("Прибор : ВИРАН-3К v1.02"));
    view.AddReportLine(Blank);
}

// The count serves only as text: ReceiveRecords does not use it to decide when to stop. The number
// of bytes received goes along with the buffer, so CountText can tell a short answer from a full
// one.
void ReceiveCount(comm::Conversation& conversation, ReportView& view, Summary& summary) {
    uint8_t count[4] = {};
    const comm::Block block = conversation.ReceiveBlock(count, sizeof count);
    summary.CountText = CountText(count, block.received);
    view.AddReportLine(CountLabel());
    view.AddReportLine(summary.CountText);
    view.AddReportLine(Blank);
    view.AddReportLine(platform::Cp1251("Результаты :"));
}

// Records until the line falls silent; a record cut short by the silence is
// dropped. Sums in 64 bits, so no number of records can overflow it.
void ReceiveRecords(comm::Conversation& conversation, ReportView& view, ResultTable& table,
                    Summary& summary) {
    table.ResultLines.clear();
    table.ResultCount = 0;
    int64_t sum = 0;
    std::string firstName;
    TResultRecord record;
    // Each turn overwrites the same record, so whatever must outlast the turn, the line and the
    // first name, is taken from it here.
    while (!conversation.ReceiveBlock(record.bytes.data(), TResultRecord::Size).silent) {
        sum += record.Reading();
        // Numbers start at 1: with two lines in the table the next record is number 3. ResultCount
        // is set to it only after the line is stored, so the two agree after each turn.
        const auto number = static_cast<int32_t>(table.ResultLines.size() + 1);
        if (number == 1) firstName = record.Name();
        table.ResultLines.push_back(ResultLine(number, record));
        view.AddReportLine(table.ResultLines.back());
        table.ResultCount = number;
    }
    // Readings of 455 and 468 pass on a sum of 923 and a count of 2, under the first record's name
    // whatever the later ones are called. With no records the sum and count are 0 and the name is
    // empty.
    summary.AverageText = AverageText(sum, table.ResultCount, firstName);
}

void AddClosingLines(const ReportEdits& edits, ReportView& view, const Summary& summary) {
    view.AddReportLine(AverageLabel());
    view.AddReportLine(summary.AverageText);
    view.AddReportLine(Rule);
    view.AddReportLine(Blank);
    // Without a date only this line is left out; the blank after it stays.
    if (!edits.inspectionDate.empty()) view.AddReportLine(DateLabel() + edits.inspectionDate);
    view.AddReportLine(Blank);
    view.AddReportLine(platform::Cp1251("    Оператор  _____________ / "));
}

}  // namespace

void DownloadResults(comm::Conversation& conversation, const ReportEdits& edits, ReportView& view,
                     ResultTable& table, Summary& summary) {
    const comm::ExchangeOutcome outcome = conversation.StartExchange(comm::ResultsCommand);
    if (outcome == comm::ExchangeOutcome::PortFailure) return;
    // Stands between the two returns on purpose: after PortFailure there is no open port to close,
    // while after NoConnection the port is open and must be released.
    const PortCloser closer(conversation);
    if (outcome == comm::ExchangeOutcome::NoConnection) return;

    // One idle counter serves the count and the records: silence during the
    // count leaves nothing for the records either.
    conversation.IdleCounter = comm::IdlePollLimit;
    view.ClearReport();
    view.EnableResultCommands();
    AddOpeningLines(edits, view);
    ReceiveCount(conversation, view, summary);
    ReceiveRecords(conversation, view, table, summary);
    AddClosingLines(edits, view, summary);
}

}  // namespace results
