// The results download against a fake line that counts every read.
#include <gtest/gtest.h>

#include <QString>
#include <cstdio>

#include "link/Exchange.h"
#include "platform/Cp1251.h"
#include "results/Download.h"
#include "tests/results/InstrumentBytes.h"
#include "tests/results/RecordingView.h"
#include "tests/support/FakeSerialDevice.h"
#include "tests/support/ScriptedUi.h"

namespace {

using instrument::Count;
using instrument::Record;
using instrument::Reply;
using instrument::operator+;

// Empty report lines are 52 spaces, not empty strings, and the comparisons are exact.
const std::string Blank(52, ' ');
const std::string Rule(52, '_');

// The report is produced in code page 1251 while the expected texts here are UTF-8, so lines are
// converted before they are compared.
std::string Utf8(const std::string& cp1251) {
    return platform::FromCp1251(cp1251).toStdString();
}

std::vector<std::string> Utf8(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(Utf8(line));
    return out;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The fixed report lines around the count and the results, UTF-8.
std::vector<std::string> Heading() {
    // Six lines, so with empty edits the count is the line at index 6, which several tests rely
    // on.
    return {std::string(34, ' ') + "Результаты измерений",
            Rule,
            Blank,
            "Прибор : ВИРАН-3К v1.02",
            Blank,
            "Число измерений, проведенных прибором : "};
}

// Tests reset the optional to act out a user who has chosen no port.
class Com1 : public comm::PortSelection {
public:
    std::optional<std::string> SelectedPortName() const override { return selected; }
    std::optional<std::string> selected = "COM1";
};

// Wires a real PortAccess and Conversation to a fake device. A test first schedules bytes by read
// number, then calls Download, then checks the view, table, summary and the device's counters. The
// order of the members matters: the port is built from the device and the diagnostics stream, and
// the conversation from the port and the selection.
class DownloadTest : public ::testing::Test {
protected:
    ~DownloadTest() override { std::fclose(diagnostics_); }

    void Download() { results::DownloadResults(conversation, edits, view, table, summary); }

    // Sends everything at the first read: the reply, then the data.
    void InstrumentSends(const std::vector<uint8_t>& bytes) { device.ArriveAt(1, bytes); }

    // Picks result lines by their shape, a 16-space indent and a closing parenthesis. The title is
    // indented too but has no parenthesis, and the average label is indented by four spaces.
    std::vector<std::string> ResultLinesShown() const {
        std::vector<std::string> shown;
        for (const auto& line : view.lines)
            if (line.rfind(std::string(16, ' '), 0) == 0 && line.find(')') != std::string::npos)
                shown.push_back(line);
        return shown;
    }

    std::FILE* diagnostics_ = std::fopen("/dev/null", "w");
    FakeSerialDevice device;
    comm::PortAccess port{device, diagnostics_};
    Com1 selection;
    comm::Conversation conversation{port, selection};
    ScriptedUi ui;
    RecordingView view;
    results::ReportEdits edits;
    results::ResultTable table;
    results::Summary summary;
};

// The average is taken from the raw readings, without their decimals: (455 + 460 + 470) / 3 =
// 461.67, shown as 461, although the single results read 45.5 to 47.0.
TEST_F(DownloadTest, ThreeRecordsMakeTheWholeReport) {
    edits = {platform::Cp1251("Образец №7"), platform::Cp1251("Иванов"), "01.02.2024"};
    InstrumentSends(Reply + Count(3) + Record("ABC", 455, 1) + Record("ABC", 460, 1) +
                    Record("ABC", 470, 1));
    Download();

    const std::vector<std::string> expected = Concat({
        {"Образец №7", "Иванов"},
        Heading(),
        {"3", Blank, "Результаты :", "                1)   45.5 ABC",
         "                2)   46.0 ABC", "                3)   47.0 ABC",
         "    Среднее значение : ", "461 ABC", Rule, Blank, "Дата : 01.02.2024", Blank,
         "    Оператор  _____________ / "},
    });
    EXPECT_EQ(Utf8(view.lines), expected);
    EXPECT_EQ(view.clears, 1);
    EXPECT_TRUE(view.commandsEnabled);
    EXPECT_EQ(table.ResultCount, 3);
    EXPECT_EQ(table.ResultLines, (std::vector<std::string>{"                1)   45.5 ABC",
                                                           "                2)   46.0 ABC",
                                                           "                3)   47.0 ABC"}));
    EXPECT_EQ(summary.AverageText, "461 ABC");
    EXPECT_EQ(summary.CountText, "3");
    // One command byte goes out for the whole download, and the port is closed once afterwards.
    EXPECT_EQ(device.written, std::vector<uint8_t>{'Q'});
    EXPECT_EQ(device.closes, 1u);
    EXPECT_TRUE(ui.boxes.empty());
}

// An empty description or operator name removes its line from the top of the report. An empty date
// removes just the date line: both blank lines around it stay, so two follow the rule directly.
TEST_F(DownloadTest, EmptyEditsLeaveTheirLinesOut) {
    struct Case {
        results::ReportEdits edits;
        std::vector<std::string> before;  // lines ahead of the heading
        bool dateLine;
    };
    const std::string name = platform::Cp1251("Петров");
    const Case cases[] = {
        {{"", "", ""}, {}, false},
        {{"", name, ""}, {"Петров"}, false},
        {{"Plate", "", "2024"}, {"Plate"}, true},
    };
    // Every case gets its own device and port, because arrivals are scheduled by read number and
    // must start from the first read. The table and summary are shared on purpose of no
    // consequence, since each download replaces them.
    for (const Case& c : cases) {
        FakeSerialDevice fresh;
        comm::PortAccess freshPort(fresh, diagnostics_);
        comm::Conversation freshConversation(freshPort, selection);
        fresh.ArriveAt(1, Reply + Count(1) + Record("HB", 200, 0));
        RecordingView shown;
        results::DownloadResults(freshConversation, c.edits, shown, table, summary);

        const std::vector<std::string> closing =
            c.dateLine
                ? std::vector<std::string>{Rule, Blank, "Дата : 2024", Blank,
                                           "    Оператор  _____________ / "}
                : std::vector<std::string>{Rule, Blank, Blank, "    Оператор  _____________ / "};
        const auto expected = Concat({c.before,
                                      Heading(),
                                      {"1", Blank, "Результаты :", "                1)   200 HB",
                                       "    Среднее значение : ", "200 HB"},
                                      closing});
        EXPECT_EQ(Utf8(shown.lines), expected);
    }
}

// The announced count is display text and does not steer the reading. Five are announced and three
// arrive, so the report says 5 while the table holds 3.
TEST_F(DownloadTest, CountIsShownAsReceivedWhateverArrives) {
    InstrumentSends(Reply + Count(5) + Record("ABC", 455, 1) + Record("ABC", 460, 1) +
                    Record("ABC", 470, 1));
    Download();
    EXPECT_EQ(view.lines.at(6), "5");
    EXPECT_EQ(summary.CountText, "5");
    EXPECT_EQ(table.ResultCount, 3);
    EXPECT_EQ(ResultLinesShown().size(), 3u);
}

// Each byte arrives IdlePollLimit - 1 reads after the one before, so no single gap reaches the
// limit. The tally of empty reads has to start again whenever data arrives, or the gaps together
// would end the download early.
TEST_F(DownloadTest, ARecordInPiecesIsOneRecord) {
    // One byte per read, with long but not silent pauses between them.
    const auto bytes = Count(1) + Record("ABC", 455, 1);
    device.ArriveAt(1, Reply);
    uint64_t at = 2;
    for (const uint8_t byte : bytes) {
        device.ArriveAt(at, {byte});
        at += comm::IdlePollLimit - 1;
    }
    Download();
    EXPECT_EQ(table.ResultLines, std::vector<std::string>{"                1)   45.5 ABC"});
    EXPECT_EQ(summary.CountText, "1");
}

// A record is 7 bytes and the last one stops after 5. If the two late bytes were still accepted,
// they would complete a third record with the reading 0x0110, or 272. The average covers the two
// whole records: (455 + 468) / 2 = 461.5, shown as 461.
TEST_F(DownloadTest, SilenceMidRecordDropsThePartialRecord) {
    const auto sent = Reply + Count(3) + Record("ABC", 455, 1) + Record("ABC", 468, 1);
    InstrumentSends(sent + std::vector<uint8_t>{'A', 'B', 'C', 0, 0x10});
    // Arrives only after the line has counted as silent: never read.
    device.ArriveAt(6 + comm::IdlePollLimit, {0x01, 1});
    Download();
    EXPECT_EQ(table.ResultCount, 2);
    EXPECT_EQ(ResultLinesShown().size(), 2u);
    EXPECT_EQ(summary.AverageText, "461 ABC");
    EXPECT_EQ(device.closes, 1u);
    // The reply, the count, two records, the partial one, then exactly the silence.
    EXPECT_EQ(device.reads, 5u + comm::IdlePollLimit);
}

// Two of the count's four bytes arrive, then silence. An incomplete count is shown as a dash, not
// as the 3 its first byte suggests.
TEST_F(DownloadTest, SilenceDuringTheCountLeavesNothingForTheRecords) {
    InstrumentSends(Reply + std::vector<uint8_t>{3, 0});
    // A record after the silence: the shared counter is exhausted, so the
    // record phase ends at its first empty read.
    device.ArriveAt(4 + comm::IdlePollLimit, Record("ABC", 455, 1));
    Download();
    EXPECT_EQ(summary.CountText, "-");
    EXPECT_EQ(view.lines.at(6), "-");
    EXPECT_EQ(table.ResultCount, 0);
    EXPECT_TRUE(table.ResultLines.empty());
    EXPECT_EQ(summary.AverageText, "-");
    // Read 1 takes the reply and read 2 the half count, then IdlePollLimit empty reads end the
    // count. One more empty read ends the record phase, just before the record would have arrived.
    EXPECT_EQ(device.reads, 3u + comm::IdlePollLimit);
}

// -7 / 2 is -3.5, and integer division gives -3. Rounding down would give -4.
TEST_F(DownloadTest, AverageOfNegativesTruncatesTowardZero) {
    InstrumentSends(Reply + Count(2) + Record("ABC", -4, 0) + Record("ABC", -3, 0));
    Download();
    EXPECT_EQ(table.ResultLines, (std::vector<std::string>{"                1)   -4 ABC",
                                                           "                2)   -3 ABC"}));
    EXPECT_EQ(summary.AverageText, "-3 ABC");
}

TEST_F(DownloadTest, AverageSpansAllScalesAndNamesTheFirst) {
    InstrumentSends(Reply + Count(3) + Record("HRC", 455, 1) + Record("HB", 200, 0) +
                    Record("HV", 1234, 2));
    Download();
    EXPECT_EQ(table.ResultLines, (std::vector<std::string>{"                1)   45.5 HRC",
                                                           "                2)   200 HB",
                                                           "                3)   12.34 HV"}));
    EXPECT_EQ(summary.AverageText, "629 HRC");  // 1889 / 3
}

TEST_F(DownloadTest, EveryRecordBeyondTwoHundredCounts) {
    auto bytes = Reply + Count(250);
    int64_t sum = 0;
    for (int i = 1; i <= 250; ++i) {
        // The largest reading is 750, so the cast to 16 bits loses nothing. The sum reaches 94125,
        // and 94125 / 250 = 376.5 is shown as 376.
        bytes = bytes + Record("HB", static_cast<int16_t>(i * 3), 0);
        sum += i * 3;
    }
    InstrumentSends(bytes);
    Download();
    ASSERT_EQ(table.ResultCount, 250);
    ASSERT_EQ(table.ResultLines.size(), 250u);
    // The indent stays at 16 spaces however many digits the number has, so longer numbers push the
    // reading to the right.
    EXPECT_EQ(table.ResultLines[249], "                250)   750 HB");
    EXPECT_EQ(ResultLinesShown(), table.ResultLines);
    EXPECT_EQ(summary.AverageText, std::to_string(sum / 250) + " HB");
}

// 70000 * 32767 is 2293690000, above the signed 32-bit limit of 2147483647. A sum of that width
// would wrap and spoil the average, which must equal the one repeated reading.
TEST_F(DownloadTest, TheSumCannotOverflow) {
    // 70000 records of 32767 add up beyond 32 bits.
    device.ArriveAt(1, Reply + Count(70000));
    // One record falls due at each read from the second on, so the line does not go silent before
    // the last one.
    for (uint64_t i = 0; i < 70000; ++i) device.ArriveAt(2 + i, Record("HB", 32767, 0));
    Download();
    EXPECT_EQ(table.ResultCount, 70000);
    EXPECT_EQ(summary.AverageText, "32767 HB");
}

// A full download comes first so that there are old results to lose. The second one brings a count
// of 0 and two stray bytes, too few for a record, and must leave an empty table and a dash for the
// average.
TEST_F(DownloadTest, NoCompleteRecordShowsNoResultsAndNoAverage) {
    InstrumentSends(Reply + Count(3) + Record("ABC", 455, 1) + Record("ABC", 460, 1) +
                    Record("ABC", 470, 1));
    Download();
    ASSERT_EQ(table.ResultCount, 3);

    FakeSerialDevice second;
    comm::PortAccess secondPort(second, diagnostics_);
    comm::Conversation secondConversation(secondPort, selection);
    second.ArriveAt(1, Reply + Count(0) + std::vector<uint8_t>{'A', 'B'});
    results::DownloadResults(secondConversation, edits, view, table, summary);

    EXPECT_EQ(table.ResultCount, 0);
    EXPECT_TRUE(table.ResultLines.empty());
    EXPECT_TRUE(ResultLinesShown().empty());
    EXPECT_EQ(summary.AverageText, "-");
    EXPECT_EQ(summary.CountText, "0");
    const auto lines = Utf8(view.lines);
    const auto label = std::find(lines.begin(), lines.end(), "Результаты :");
    // Stops the test here if the label is missing, since the lines after it are reached through
    // this iterator.
    ASSERT_NE(label, lines.end());
    EXPECT_EQ(*(label + 1), "    Среднее значение : ");
    EXPECT_EQ(*(label + 2), "-");
}

// Decimals of 0, 1 and 2 place the point in the other tests, while 3 and 7 are shown as unknown.
// Such readings still count towards the average: (455 + 460) / 2 = 457.5, shown as 457.
TEST_F(DownloadTest, UnknownDecimalsShowTheRawReadingMarked) {
    InstrumentSends(Reply + Count(2) + Record("ABC", 455, 7) + Record("ABC", 460, 3));
    Download();
    EXPECT_EQ(table.ResultLines, (std::vector<std::string>{"                1)   ?455? ABC",
                                                           "                2)   ?460? ABC"}));
    EXPECT_EQ(summary.AverageText, "457 ABC");
}

// The name field has no room for a terminator here. Reading it as a zero-terminated string would
// run on into the reading, whose low byte for 455 is 0xC7.
TEST_F(DownloadTest, FourNameBytesWithoutZeroAreAFourCharacterName) {
    InstrumentSends(Reply + Count(1) + Record("ABCD", 455, 1));
    Download();
    EXPECT_EQ(table.ResultLines, std::vector<std::string>{"                1)   45.5 ABCD"});
    EXPECT_EQ(summary.AverageText, "455 ABCD");
}

// Going from three results to one shows leftovers: lines that were appended or overwritten in
// place would leave old entries behind. Numbering starts again at 1 and the view is cleared once
// per download.
TEST_F(DownloadTest, AShorterSecondDownloadReplacesTheTable) {
    InstrumentSends(Reply + Count(3) + Record("ABC", 455, 1) + Record("ABC", 460, 1) +
                    Record("ABC", 470, 1));
    Download();

    FakeSerialDevice second;
    comm::PortAccess secondPort(second, diagnostics_);
    comm::Conversation secondConversation(secondPort, selection);
    second.ArriveAt(1, Reply + Count(1) + Record("HB", 200, 0));
    results::DownloadResults(secondConversation, edits, view, table, summary);

    EXPECT_EQ(table.ResultCount, 1);
    EXPECT_EQ(table.ResultLines, std::vector<std::string>{"                1)   200 HB"});
    EXPECT_EQ(summary.AverageText, "200 HB");
    EXPECT_EQ(summary.CountText, "1");
    EXPECT_EQ(view.clears, 2);
    EXPECT_EQ(ResultLinesShown(), table.ResultLines);
}

// Fills the view, table and summary with recognisable old values before each test. Starting from
// empty ones, a download that wrongly cleared them would look the same as one that left them
// alone.
class FailedExchangeTest : public DownloadTest {
protected:
    void SetUp() override {
        view.lines = {"earlier report"};
        table = {{"earlier line"}, 1};
        summary = {"455 ABC", "1"};
    }
    void ExpectNothingChanged() {
        EXPECT_EQ(view.lines, std::vector<std::string>{"earlier report"});
        EXPECT_EQ(view.clears, 0);
        // The commands were never enabled in this fixture, so a failed download must not enable
        // them either.
        EXPECT_FALSE(view.commandsEnabled);
        EXPECT_EQ(table.ResultLines, std::vector<std::string>{"earlier line"});
        EXPECT_EQ(table.ResultCount, 1);
        EXPECT_EQ(summary.AverageText, "455 ABC");
        EXPECT_EQ(summary.CountText, "1");
    }
};

TEST_F(FailedExchangeTest, PortThatCannotOpenChangesNothingAndClosesNothing) {
    device.openFails = true;
    Download();
    ExpectNothingChanged();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"Error RS 232"});
    // A port that did not open must not be closed.
    EXPECT_EQ(device.closes, 0u);
}

// Having no port selected is reported with the same message as a port that fails to open.
TEST_F(FailedExchangeTest, NoPortSelectedChangesNothing) {
    selection.selected.reset();
    Download();
    ExpectNothingChanged();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"Error RS 232"});
    EXPECT_EQ(device.closes, 0u);
}

// The answer must begin with '['. Here it begins with 'Q', the command byte itself, followed by an
// otherwise valid count and record. The exchange ends after that first read, but the port was
// opened, so it must be closed.
TEST_F(FailedExchangeTest, WrongReplyClosesThePortAndChangesNothing) {
    InstrumentSends(std::vector<uint8_t>{'Q'} + Count(1) + Record("ABC", 455, 1));
    Download();
    ExpectNothingChanged();
    EXPECT_EQ(ui.BoxCaptions(), QStringList{QString::fromUtf8("Нет соединения")});
    EXPECT_EQ(device.closes, 1u);
    EXPECT_EQ(device.reads, 1u);
}

// A view that fails while the report is being built.
class FailingView : public RecordingView {
public:
    // Throws at the first report line, when the exchange with the instrument has already begun.
    void AddReportLine(const std::string&) override { throw std::runtime_error("no room"); }
};

// The exception must reach the caller unchanged, and the port must be closed exactly once on the
// way out.
TEST_F(DownloadTest, ThePortIsClosedEvenWhenTheReportFails) {
    InstrumentSends(Reply + Count(1) + Record("ABC", 455, 1));
    FailingView failing;
    EXPECT_THROW(results::DownloadResults(conversation, edits, failing, table, summary),
                 std::runtime_error);
    EXPECT_EQ(device.closes, 1u);
}

}  // namespace
