// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/WorkbookExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>

#include "archive/BatchVerdict.h"
#include "archive/ExportColumns.h"
#include "archive/Statistics.h"
#include "archive/StatisticsText.h"
#include "archive/VerdictText.h"
#include "archive/WorkbookSheet.h"
#include "files/SaveTarget.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

using workbook::Sheet;
using workbook::Text;
using workbook::TextOf;

// Past this many bytes a part of the file needs the zip's 64-bit sizes.
constexpr double Zip64Bytes = 4e9;

// The decimals a limit is shown with: the readings', or more when the limit
// was typed with more; none (the spreadsheet's general format) for one too
// large or small for digits after a point.
std::optional<int> LimitDecimals(double limit, int readingDecimals) {
    const QByteArray typed = ExportLimitText(limit, '.');
    if (typed.contains('e')) return std::nullopt;
    const qsizetype point = typed.indexOf('.');
    return std::max<int>(readingDecimals,
                         point < 0 ? 0 : static_cast<int>(typed.size() - point - 1));
}

// A scale's lower and upper limit with the decimals each is shown with,
// worked out once for all the scale's rows.
struct LimitCells {
    std::optional<double> limits[2];
    std::optional<int> decimals[2];
};

LimitCells LimitCellsOf(const Tolerance& tolerance, int readingDecimals) {
    LimitCells cells{{tolerance.lower, tolerance.upper}, {}};
    for (int side = 0; side < 2; ++side)
        if (cells.limits[side])
            cells.decimals[side] = LimitDecimals(*cells.limits[side], readingDecimals);
    return cells;
}

void WriteLimits(Sheet& sheet, int lowerColumn, const LimitCells& cells) {
    for (int side = 0; side < 2; ++side)
        if (cells.limits[side])
            sheet.decimal(lowerColumn + side, *cells.limits[side], cells.decimals[side]);
}

// The download's results, a row each, in the CSV's columns.
void WriteResults(Sheet& sheet, const Download& download, const DownloadTexts& texts,
                  const Verdicts& verdicts) {
    const Text repeated[] = {TextOf(texts.description), TextOf(texts.operatorName),
                             TextOf(texts.inspectionDate), TextOf(texts.object)};
    const Text verdict = TextOf(texts.verdict);
    const Text identity = TextOf(download.uuid);
    std::array<Text, ConditionTextColumns> conditions;
    const auto conditionTexts = ConditionTexts(download.conditions);
    for (int column = 0; column < ConditionTextColumns; ++column)
        conditions[column] = TextOf(conditionTexts[column]);
    const double time = workbook::SpreadsheetTime(download.localTime);
    Text scale;
    LimitCells limits;
    for (std::size_t index = 0; index < download.results.size(); ++index) {
        const StoredResult& result = download.results[index];
        const StoredResult* previous = index > 0 ? &download.results[index - 1] : nullptr;
        if (!previous || previous->scaleName != result.scaleName ||
            previous->decimals != result.decimals) {
            scale = TextOf(text::FromCp1251(result.scaleName));
            limits = LimitCellsOf(ToleranceOf(download.limits, result.scaleName), result.decimals);
        }
        sheet.nextRow();
        sheet.number(NumberColumn, result.number);
        sheet.text(ScaleColumn, scale);
        sheet.decimal(ValueColumn, ScaleValue(result.reading, result.decimals), result.decimals);
        sheet.number(ReadingColumn, result.reading);
        sheet.number(DecimalsColumn, result.decimals);
        sheet.time(TimeColumn, time);
        for (int column = DescriptionColumn; column <= ObjectColumn; ++column)
            sheet.text(column, repeated[column - DescriptionColumn]);
        WriteLimits(sheet, LowerLimitColumn, limits);
        sheet.text(ReadingVerdictColumn, TextOf(ReadingVerdictText(verdicts, index)));
        sheet.text(BatchVerdictColumn, verdict);
        sheet.text(IdentityColumn, identity);
        if (download.protocolNumber)
            sheet.text(ProtocolColumn, TextOf(DesignationOf(*download.protocolNumber)));
        for (int column = MaterialColumn; column <= InstrumentColumn; ++column)
            sheet.text(column, conditions[column - MaterialColumn]);
        if (download.conditions.temperature)
            sheet.decimal(TemperatureColumn, *download.conditions.temperature, std::nullopt);
    }
}

// The statistics sheet's columns: which download, then the statistics
// text's, then the verdict.
enum StatisticsColumn : int {
    DownloadColumn,
    DownloadTimeColumn,
    DownloadDescriptionColumn,
    ScaleTitleColumn,
    CountColumn,
    MeanColumn,
    DeviationColumn,
    MinimumColumn,
    MaximumColumn,
    RangeColumn,
    VariationColumn,
    LowerToleranceColumn,
    UpperToleranceColumn,
    OutsideColumn,
    VerdictColumn,
};

QStringList StatisticsHeader() {
    const auto results = ResultColumnNames();
    return QStringList{QCoreApplication::translate("WorkbookExport", "Номер в архиве"),
                       results[TimeColumn], results[DescriptionColumn]} +
           StatisticsColumnNames() +
           QStringList{QCoreApplication::translate("WorkbookExport", "Заключение")};
}

// The download's statistics, a row per scale, each judged by its limits.
void WriteStatistics(Sheet& sheet, const Download& download, const DownloadTexts& texts,
                     const Verdicts& verdicts) {
    const std::vector<ScaleStatistics> statistics = ComputeStatistics(download.results);
    const Text description = TextOf(texts.description);
    const double time = workbook::SpreadsheetTime(download.localTime);
    for (std::size_t i = 0; i < statistics.size(); ++i) {
        const ScaleStatistics& scale = statistics[i];
        const int decimals = scale.key.decimals;
        sheet.nextRow();
        if (download.id) sheet.number(DownloadColumn, static_cast<double>(*download.id));
        sheet.time(DownloadTimeColumn, time);
        sheet.text(DownloadDescriptionColumn, description);
        sheet.text(ScaleTitleColumn, TextOf(ScaleTitle(statistics, i)));
        sheet.number(CountColumn, static_cast<double>(scale.count));
        sheet.decimal(MeanColumn, scale.mean, decimals + 1);
        if (scale.standardDeviation)
            sheet.decimal(DeviationColumn, *scale.standardDeviation, decimals + 1);
        sheet.decimal(MinimumColumn, scale.minimum, decimals);
        sheet.decimal(MaximumColumn, scale.maximum, decimals);
        sheet.decimal(RangeColumn, scale.range, decimals);
        if (scale.variationPercent) sheet.decimal(VariationColumn, *scale.variationPercent, 1);
        WriteLimits(sheet, LowerToleranceColumn,
                    LimitCellsOf(ToleranceOf(download.limits, scale.key.name), decimals));
        const ScaleVerdict& verdict = verdicts.perScale[i];
        if (verdict.judged) sheet.number(OutsideColumn, static_cast<double>(verdict.outside));
        sheet.text(VerdictColumn, TextOf(VerdictText(VerdictOf(verdict))));
    }
}

// Whether the sheets' XML could pass what a zip without 64-bit sizes holds:
// about half a kilobyte a row (a kilobyte to be safe), besides its texts
// (escaped, at most seven bytes a character: "_x0001_").
bool NeedsZip64(const std::vector<Download>& downloads) {
    double bytes = 0;
    for (const Download& download : downloads) {
        const std::size_t texts = download.description.size() + download.operatorName.size() +
                                  download.inspectionDate.size() + download.uuid.size() +
                                  (download.object ? download.object->designation.size() : 0);
        bytes += static_cast<double>(download.results.size()) * (1024.0 + 7.0 * texts);
    }
    return bytes > Zip64Bytes;
}

struct FreeWorkbook {
    void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
};

// What putting the workbook together came to: a whole file, stopped by
// carryOn, or what failed.
struct Assembly {
    bool stopped = false;
    std::optional<QString> failure;
};

// The workbook put together in the file `into`, the library's temporary
// data in `scratchFolder`.
Assembly Assemble(const QString& into, const QString& scratchFolder,
                  const std::vector<Download>& downloads,
                  const std::function<bool(std::size_t written)>& carryOn) {
    auto failed = [](lxw_error error) {
        return Assembly{false, QString::fromUtf8(lxw_strerror(error))};
    };
    QByteArray scratch = QFile::encodeName(scratchFolder);
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;  // a row at a time to disk, not all in memory
    options.tmpdir = scratch.data();
    options.use_zip64 = NeedsZip64(downloads) ? LXW_TRUE : LXW_FALSE;
    std::unique_ptr<lxw_workbook, FreeWorkbook> book(
        workbook_new_opt(QFile::encodeName(into).constData(), &options));
    if (!book) return failed(LXW_ERROR_MEMORY_MALLOC_FAILED);

    const QString names[] = {QCoreApplication::translate("WorkbookExport", "Показания"),
                             QCoreApplication::translate("WorkbookExport", "Статистика")};
    for (const QString& name : names)
        if (const lxw_error error =
                workbook_validate_sheet_name(book.get(), name.toUtf8().constData());
            error != LXW_NO_ERROR)
            return {false, name + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(error))};
    workbook::Formats formats(book.get());
    QStringList resultsHeader;
    for (const QString& name : ResultColumnNames()) resultsHeader << name;
    Sheet results(book.get(), names[0], resultsHeader, formats);
    Sheet statistics(book.get(), names[1], StatisticsHeader(), formats);
    std::size_t written = 0;
    for (const Download& download : downloads) {
        const DownloadTexts texts = TextsOf(download);
        const Verdicts verdicts = Judge(download.results, download.limits, download.conditions.acceptance);
        WriteResults(results, download, texts, verdicts);
        WriteStatistics(statistics, download, texts, verdicts);
        written += download.results.size();
        for (const Sheet* sheet : {&results, &statistics})
            if (sheet->refused() != LXW_NO_ERROR) return failed(sheet->refused());
        if (!carryOn(written)) return {true, std::nullopt};
    }
    results.finish();
    statistics.finish();
    if (const lxw_error error = workbook_close(book.release()); error != LXW_NO_ERROR)
        return failed(error);
    return {!carryOn(written), std::nullopt};
}

}  // namespace

bool NamesWorkbook(const QString& path) {
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

std::optional<ArchiveError> WriteWorkbook(const QString& path,
                                          const std::vector<Download>& downloads) {
    return WriteWorkbook(path, downloads, [](std::size_t) { return true; });
}

std::optional<ArchiveError> WriteWorkbook(const QString& path,
                                          const std::vector<Download>& downloads,
                                          const std::function<bool(std::size_t written)>& carryOn) {
    auto failed = [&](const QString& reason) {
        return ArchiveError{Problem::CannotWrite, path, reason};
    };
    // A FIFO or a device is refused as the CSV export refuses it.
    if (const files::TargetState target = files::CheckSaveTarget(path); !target.Usable())
        return failed(QString::fromLocal8Bit(target.reason));
    std::size_t total = 0;
    for (const Download& download : downloads) total += download.results.size();
    if (total > MostWorkbookResults)
        return failed(
            QCoreApplication::translate("WorkbookExport",
                                        "результатов %1, а на листе книги Excel есть место для %2")
                .arg(total)
                .arg(MostWorkbookResults));

    // The workbook is put together in a file of its own beside the target,
    // then copied into the save, which replaces the target only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
    const QString folder = QFileInfo(path).absolutePath();
    QTemporaryFile assembled(folder + QStringLiteral("/.xlsx-XXXXXX"));
    if (!assembled.open()) return failed(assembled.errorString());
    assembled.close();
    const Assembly assembly = Assemble(assembled.fileName(), folder, downloads, carryOn);
    if (assembly.failure) return failed(*assembly.failure);
    // Stopped: the save, never committed, leaves no file behind.
    if (assembly.stopped) return std::nullopt;

    if (!assembled.open()) return failed(assembled.errorString());
    while (!assembled.atEnd()) {
        const QByteArray chunk = assembled.read(1 << 20);
        if (chunk.isEmpty() || file.write(chunk) != chunk.size())
            return failed(chunk.isEmpty() ? assembled.errorString() : file.errorString());
    }
    if (!file.commit()) return failed(file.errorString());
    return std::nullopt;
}

}  // namespace archive
