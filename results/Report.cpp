// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/Report.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "instrument/ResultRecord.h"
#include "results/ExactMean.h"
#include "results/ReportLines.h"
#include "results/ReportTexts.h"
#include "text/Cp1251.h"

namespace results {

namespace {

// Builds the report of one download from its raw bytes and the edits' texts, in four steps that
// append to one list of lines in display order. The steps share the Report: the count and result
// steps store their summary texts there, and the closing step prints the average from it, so it
// must come after the result step. Spacer lines are made of blanks rather than left empty, because
// ResultsFileContent stops at the first empty line.
const std::string Blank(52, ' ');
const std::string Rule(52, '_');

void AddOpeningLines(const ReportEdits& edits, std::vector<std::string>& lines) {
    // An edit left empty adds no line, since an empty line here would end the saved file before
    // the results.
    if (!edits.description.empty()) lines.push_back(edits.description);
    if (!edits.operatorName.empty()) lines.push_back(edits.operatorName);
    lines.push_back(std::string(34, ' ') +
                    text::ToCp1251(QCoreApplication::translate("Report", "Результаты измерений")));
    lines.push_back(Rule);
    lines.push_back(Blank);
    lines.push_back(
        text::ToCp1251(QCoreApplication::translate("Report", "Прибор : ВИРАН-3К v1.02")));
    lines.push_back(Blank);
}

void AddCountLines(std::string_view data, Report& report) {
    // Bytes that did not come stay zero; CountText gets the number received as well, to tell a
    // short block from a real count.
    uint8_t count[instrument::CountSize] = {};
    const size_t received = std::min<size_t>(data.size(), instrument::CountSize);
    std::memcpy(count, data.data(), received);
    report.summary.CountText = CountText(count, static_cast<uint32_t>(received));
    report.lines.push_back(CountLabel());
    report.lines.push_back(report.summary.CountText);
    report.lines.push_back(Blank);
    report.lines.push_back(text::ToCp1251(QCoreApplication::translate("Report", "Результаты :")));
}

void AddResultLines(std::string_view data, Report& report) {
    ScaleSums sums;
    ResultTable& table = report.table;
    // remove_prefix beyond the view's end is undefined, so a short count block becomes an empty
    // view and the loop adds nothing.
    if (data.size() >= instrument::CountSize)
        data.remove_prefix(instrument::CountSize);
    else
        data = {};
    // With 21 bytes in all, 17 follow the count: two records are taken and the last 3 bytes
    // dropped.
    for (; data.size() >= instrument::TResultRecord::Size;
         data.remove_prefix(instrument::TResultRecord::Size)) {
        const instrument::TResultRecord record = instrument::DecodeResultRecord(data);
        sums.Add(record.Name(), record.Decimals(), record.Reading());
        // Taken before the line is added, so the first record is number 1.
        const auto number = static_cast<int32_t>(table.ResultLines.size() + 1);
        table.ResultLines.push_back(ResultLine(number, record));
        report.lines.push_back(table.ResultLines.back());
        table.ResultCount = number;
    }
    report.summary.AverageText = AverageText(sums.InOrder());
}

void AddClosingLines(const ReportEdits& edits, Report& report) {
    std::vector<std::string>& lines = report.lines;
    lines.push_back(AverageLabel());
    lines.push_back(report.summary.AverageText);
    lines.push_back(Rule);
    lines.push_back(Blank);
    if (!edits.inspectionDate.empty()) lines.push_back(DateLabel() + edits.inspectionDate);
    lines.push_back(Blank);
    lines.push_back(
        text::ToCp1251(QCoreApplication::translate("Report", "    Оператор  _____________ / ")));
}

}  // namespace

Report BuildReport(std::string_view data, const ReportEdits& edits) {
    Report report;
    AddOpeningLines(edits, report.lines);
    AddCountLines(data, report);
    AddResultLines(data, report);
    AddClosingLines(edits, report);
    return report;
}

}  // namespace results
