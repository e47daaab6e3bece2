// SPDX-License-Identifier: GPL-3.0-or-later
// The report of one download, built from the bytes that came after the
// instrument's reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "results/Report.h"
#include "tests/instrument/InstrumentBytes.h"
#include "text/Cp1251.h"

namespace {

using instrument::Count;
using instrument::Record;
using instrument::operator+;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// Each test lays out a download as bytes, a count followed by records, and passes it through
// ReportOf to BuildReport. It then compares up to three parts of the result: the printed lines,
// the table of result lines and the summary texts. The report holds Windows-1251 while the
// expected literals are UTF-8, so lines with Cyrillic go through Utf8 before comparison. Expected
// reports are joined from parts by Concat, with Heading supplying the fixed opening. The order of
// lines matters, since some tests read the count by its position.
const std::string Blank(52, ' ');
const std::string Rule(52, '_');

// QString's toStdString gives UTF-8, the encoding of the literals in these tests. Without this
// step a Cyrillic line would differ byte for byte from its expected text.
std::string Utf8(const std::string& cp1251) {
    return text::FromCp1251(cp1251).toStdString();
}

Lines Utf8(const Lines& lines) {
    Lines out;
    for (const auto& line : lines) out.push_back(Utf8(line));
    return out;
}

// Parts are joined in order with nothing between them, so an empty part adds no line. That lets a
// case without edits pass an empty list for the lines ahead of the heading.
Lines Concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The fixed report lines ahead of the count, UTF-8.
Lines Heading() {
    // Six lines, at indexes 0 to 5 when the edits are empty. The count is a line of its own after
    // its label, hence at index 6, where other tests look for it.
    return {std::string(34, ' ') + "Результаты измерений",
            Rule,
            Blank,
            "Прибор : ВИРАН-3К v1.02",
            Blank,
            "Число измерений, проведенных прибором : "};
}

// The string is built from the byte range, not from a C string, so the zero bytes inside counts,
// names and readings are kept.
results::Report ReportOf(const Bytes& data, const results::ReportEdits& edits = {}) {
    return results::BuildReport(std::string(data.begin(), data.end()), edits);
}

// The lines of the report that show a result.
Lines ResultLinesShown(const results::Report& report) {
    // Both conditions are needed: the title and the blank line also begin with at least 16 spaces
    // but have no bracket, and the average's label is indented by only four.
    Lines shown;
    for (const auto& line : report.lines)
        if (line.rfind(std::string(16, ' '), 0) == 0 && line.find(')') != std::string::npos)
            shown.push_back(line);
    return shown;
}

const Bytes ThreeRecords =
    Count(3) + Record("ABC", 455, 1) + Record("ABC", 460, 1) + Record("ABC", 470, 1);

TEST(Report, ThreeRecordsMakeTheWholeReport) {
    // The edits are handed over in Windows-1251, like the rest of the report. The date is plain
    // ASCII, which has the same bytes in both encodings.
    const results::ReportEdits edits{text::Cp1251("Образец №7"), text::Cp1251("Иванов"),
                                     "01.02.2024"};
    const results::Report report = ReportOf(ThreeRecords, edits);

    const Lines expected = Concat({
        {"Образец №7", "Иванов"},
        Heading(),
        {"3", Blank, "Результаты :", "                1)   45.5 ABC",
         "                2)   46.0 ABC", "                3)   47.0 ABC",
         "    Среднее значение : ", "46.17 ABC", Rule, Blank, "Дата : 01.02.2024", Blank,
         "    Оператор  _____________ / "},
    });
    EXPECT_EQ(Utf8(report.lines), expected);
    EXPECT_EQ(report.table.ResultCount, 3);
    // These lines are compared without Utf8 because they hold ASCII only.
    EXPECT_EQ(report.table.ResultLines,
              (Lines{"                1)   45.5 ABC", "                2)   46.0 ABC",
                     "                3)   47.0 ABC"}));
    // 455 + 460 + 470 = 1385 tenths; divided by 3 that is 461.67 tenths, shown as 46.17 with one
    // decimal more than the readings have.
    EXPECT_EQ(report.summary.AverageText, "46.17 ABC");
    EXPECT_EQ(report.summary.CountText, "3");
}

TEST(Report, EmptyEditsLeaveTheirLinesOut) {
    struct Case {
        results::ReportEdits edits;
        Lines before;  // lines ahead of the heading
        bool dateLine;
    };
    const std::string name = text::Cp1251("Петров");
    // Each case leaves out a different set of edits, so a line that wrongly stayed behind as an
    // empty string would shift all that follow and fail the comparison.
    const Case cases[] = {
        {{"", "", ""}, {}, false},
        {{"", name, ""}, {"Петров"}, false},
        {{"Plate", "", "2024"}, {"Plate"}, true},
    };
    for (const Case& c : cases) {
        const results::Report report = ReportOf(Count(1) + Record("HB", 200, 0), c.edits);
        // Without a date only the date line goes. The blank lines on both sides of it stay and end
        // up next to each other.
        const Lines closing =
            c.dateLine ? Lines{Rule, Blank, "Дата : 2024", Blank, "    Оператор  _____________ / "}
                       : Lines{Rule, Blank, Blank, "    Оператор  _____________ / "};
        const auto expected = Concat({c.before,
                                      Heading(),
                                      {"1", Blank, "Результаты :", "                1)   200 HB",
                                       "    Среднее значение : ", "200.0 HB"},
                                      closing});
        EXPECT_EQ(Utf8(report.lines), expected);
    }
}

TEST(Report, TheCountIsShownAsReceivedWhateverFollows) {
    // Five records are announced but three follow. The printed count keeps the announced 5, while
    // the table counts the records that are there.
    const results::Report report =
        ReportOf(Count(5) + Record("ABC", 455, 1) + Record("ABC", 460, 1) + Record("ABC", 470, 1));
    EXPECT_EQ(report.lines.at(6), "5");
    EXPECT_EQ(report.summary.CountText, "5");
    EXPECT_EQ(report.table.ResultCount, 3);
    EXPECT_EQ(ResultLinesShown(report).size(), 3u);
}

TEST(Report, ARecordCutShortAtTheEndIsLeftOut) {
    // The tail has five of a record's seven bytes: the name and the low byte of the reading. The
    // high byte and the decimals are absent, so it must not become a third line.
    const results::Report report = ReportOf(Count(3) + Record("ABC", 455, 1) +
                                            Record("ABC", 468, 1) + Bytes{'A', 'B', 'C', 0, 0x10});
    EXPECT_EQ(report.table.ResultCount, 2);
    EXPECT_EQ(ResultLinesShown(report).size(), 2u);
    // Only the two whole records enter the mean: (455 + 468) / 2 = 461.5 tenths, which is 46.15.
    EXPECT_EQ(report.summary.AverageText, "46.15 ABC");
}

TEST(Report, ACountCutShortLeavesNoRecordsAndDashes) {
    // The count takes four bytes. These inputs stop after none, one and three of them, so even the
    // leading 3 must not be shown as a count.
    for (const Bytes& data : {Bytes{}, Bytes{3}, Bytes{3, 0, 0}}) {
        const results::Report report = ReportOf(data);
        EXPECT_EQ(report.summary.CountText, "-");
        EXPECT_EQ(report.lines.at(6), "-");
        EXPECT_EQ(report.table.ResultCount, 0);
        EXPECT_TRUE(report.table.ResultLines.empty());
        EXPECT_EQ(report.summary.AverageText, "-");
    }
}

TEST(Report, NoCompleteRecordShowsNoResultsAndNoAverage) {
    // The count is complete here, so it shows as 0 and not as a dash. The average is still a dash,
    // because two bytes make no record.
    const results::Report report = ReportOf(Count(0) + Bytes{'A', 'B'});
    EXPECT_EQ(report.table.ResultCount, 0);
    EXPECT_TRUE(report.table.ResultLines.empty());
    EXPECT_TRUE(ResultLinesShown(report).empty());
    EXPECT_EQ(report.summary.AverageText, "-");
    EXPECT_EQ(report.summary.CountText, "0");
    const Lines lines = Utf8(report.lines);
    const auto label = std::find(lines.begin(), lines.end(), "Результаты :");
    ASSERT_NE(label, lines.end());
    // Guards the two reads below: label + 2 can be dereferenced only if at least three lines
    // remain, counting the label itself.
    ASSERT_GE(lines.end() - label, 3);
    EXPECT_EQ(*(label + 1), "    Среднее значение : ");
    EXPECT_EQ(*(label + 2), "-");
}

TEST(Report, TheAverageOfNegativesRoundsItsHalfAwayFromZero) {
    const results::Report report = ReportOf(Count(2) + Record("ABC", -4, 0) + Record("ABC", -3, 0));
    EXPECT_EQ(report.table.ResultLines,
              (Lines{"                1)   -4 ABC", "                2)   -3 ABC"}));
    // The sum is -7, and -7 / 2 is exactly -3.5 at the one added decimal.
    EXPECT_EQ(report.summary.AverageText, "-3.5 ABC");
}

TEST(Report, TheAverageHasAMeanForEveryScale) {
    const results::Report report =
        ReportOf(Count(3) + Record("HRC", 455, 1) + Record("HB", 200, 0) + Record("HV", 1234, 2));
    EXPECT_EQ(report.table.ResultLines,
              (Lines{"                1)   45.5 HRC", "                2)   200 HB",
                     "                3)   12.34 HV"}));
    // Each scale gets its own mean with one decimal more than its readings: 1 becomes 2 for HRC, 0
    // becomes 1 for HB, 2 becomes 3 for HV.
    EXPECT_EQ(report.summary.AverageText, "45.50 HRC; 200.0 HB; 12.340 HV");
}

TEST(Report, EveryRecordBeyondTwoHundredHasItsLine) {
    Bytes data = Count(250);
    int64_t sum = 0;
    for (int i = 1; i <= 250; ++i) {
        // The largest reading is 250 * 3 = 750, well inside 16 bits, so the cast loses nothing.
        data = data + Record("HB", static_cast<int16_t>(i * 3), 0);
        sum += i * 3;
    }
    const results::Report report = ReportOf(data);
    ASSERT_EQ(report.table.ResultCount, 250);
    ASSERT_EQ(report.table.ResultLines.size(), 250u);
    // The number is not padded to a fixed width: 16 spaces come first however many digits follow.
    EXPECT_EQ(report.table.ResultLines[249], "                250)   750 HB");
    EXPECT_EQ(ResultLinesShown(report), report.table.ResultLines);
    EXPECT_EQ(sum, 94125);
    // 3 * (1 + ... + 250) = 94125, and 94125 / 250 = 376.5. An average over the first 200 records
    // alone would be 301.5.
    EXPECT_EQ(report.summary.AverageText, "376.5 HB");
}

TEST(Report, TheSumCannotOverflow) {
    // 70000 records of 32767 add up beyond 32 bits.
    Bytes data = Count(70000);
    // 70000 * 32767 = 2293690000, above the signed 32-bit maximum of 2147483647. Equal readings
    // make the right mean obvious: it must come back as the reading itself.
    const Bytes record = Record("HB", 32767, 0);
    for (int i = 0; i < 70000; ++i) data.insert(data.end(), record.begin(), record.end());
    const results::Report report = ReportOf(data);
    EXPECT_EQ(report.table.ResultCount, 70000);
    EXPECT_EQ(report.summary.AverageText, "32767.0 HB");
}

TEST(Report, UnknownDecimalsShowTheRawReadingMarked) {
    const results::Report report =
        ReportOf(Count(2) + Record("ABC", 455, 7) + Record("ABC", 460, 3));
    // Decimals of 7 and 3 are outside the 0 to 2 that can be formatted, so the raw integer appears
    // between question marks. The averages below still scale by them: 455 at 7 decimals is
    // 0.0000455, with one more digit 0.00004550.
    EXPECT_EQ(report.table.ResultLines,
              (Lines{"                1)   ?455? ABC", "                2)   ?460? ABC"}));
    // Two scales: the same name at 7 and at 3 decimals.
    EXPECT_EQ(report.summary.AverageText, "0.00004550 ABC; 0.4600 ABC");
}

TEST(Report, FourNameBytesWithoutZeroAreAFourCharacterName) {
    const results::Report report = ReportOf(Count(1) + Record("ABCD", 455, 1));
    // With no zero byte to end it, the name stops at its fourth byte; reading on would pull in the
    // low byte of the reading.
    EXPECT_EQ(report.table.ResultLines, Lines{"                1)   45.5 ABCD"});
    EXPECT_EQ(report.summary.AverageText, "45.50 ABCD");
}

}  // namespace
