// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/WorkbookExport.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <map>
#include <memory>

#include "archive/BatchVerdict.h"
#include "archive/ExportColumns.h"
#include "archive/Statistics.h"
#include "archive/StatisticsText.h"
#include "archive/VerdictText.h"
#include "files/SaveTarget.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

// Widest a column is made, in characters: a long description leaves the
// columns after it in sight.
constexpr int WidestColumn = 50;
// The most decimals a number format shows; readings with more have no
// value the report could show anyway.
constexpr int MostDecimals = 15;
// About as many as a number in the general format shows after its point.
constexpr int GeneralDecimals = 6;
// Past this many bytes a part of the file needs the zip's 64-bit sizes.
constexpr double Zip64Bytes = 4e9;

// Spreadsheets count days from 30 December 1899, the time of day as the
// day's fraction; the time is the wall clock the inspector saw.
double SpreadsheetTime(const QDateTime& time) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(time.date())) +
           time.time().msecsSinceStartOfDay() / 86400000.0;
}

// How many characters a number takes shown with these decimals.
int NumberWidth(double value, int decimals) {
    int width = value < 0 ? 2 : 1;
    for (auto whole = static_cast<long long>(value < 0 ? -value : value); whole >= 10; whole /= 10)
        ++width;
    return width + (decimals > 0 ? decimals + 1 : 0);
}

// A text cell's bytes and how many characters it shows.
struct Text {
    QByteArray utf8;
    int width = 0;
};

Text TextOf(const QString& text) {
    return {text.toUtf8(), static_cast<int>(text.size())};
}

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

// The formats the cells use, each made once: the header's, the time's, and
// a number's with each count of decimals ("0", "0.0", "0.00" ...).
class Formats {
public:
    explicit Formats(lxw_workbook* book)
        : book_(book), header_(workbook_add_format(book)), time_(workbook_add_format(book)) {
        format_set_bold(header_);
        format_set_num_format(time_, "yyyy-mm-dd hh:mm:ss");
    }
    lxw_format* header() const { return header_; }
    lxw_format* time() const { return time_; }
    lxw_format* decimals(std::optional<int> count) {
        if (!count) return nullptr;
        const int shown = std::min(*count, MostDecimals);
        lxw_format*& format = decimals_[shown];
        if (!format) {
            format = workbook_add_format(book_);
            const std::string pattern =
                shown > 0 ? "0." + std::string(static_cast<size_t>(shown), '0') : "0";
            format_set_num_format(format, pattern.c_str());
        }
        return format;
    }

private:
    lxw_workbook* book_;
    lxw_format* header_;
    lxw_format* time_;
    std::map<int, lxw_format*> decimals_;
};

// One sheet, written a row at a time under its header, noting how wide each
// column has to be.
class Sheet {
public:
    Sheet(lxw_workbook* book, const QString& name, const QStringList& header, Formats& formats)
        : sheet_(workbook_add_worksheet(book, name.toUtf8().constData())),
          widths_(static_cast<size_t>(header.size()), 0) {
        for (int column = 0; column < header.size(); ++column) {
            worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(column),
                                   header[column].toUtf8().constData(), formats.header());
            widen(column, static_cast<int>(header[column].size()));
        }
        worksheet_freeze_panes(sheet_, 1, 0);
    }

    void nextRow() { ++row_; }
    void text(int column, const Text& text) {
        if (text.utf8.isEmpty()) return;
        note(worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(column),
                                    text.utf8.constData(), nullptr));
        widen(column, text.width);
    }
    void number(int column, double value, int width, lxw_format* format = nullptr) {
        note(worksheet_write_number(sheet_, row_, static_cast<lxw_col_t>(column), value, format));
        widen(column, width);
    }
    void time(int column, double time, Formats& formats) {
        number(column, time, 19, formats.time());  // "2026-09-01 07:00:00"
    }
    // A number shown with these decimals (none: as the spreadsheet likes).
    void decimal(int column, double value, std::optional<int> decimals, Formats& formats) {
        number(column, value, NumberWidth(value, decimals.value_or(GeneralDecimals)),
               formats.decimals(decimals));
    }

    // The first cell the library refused (a text longer than a cell
    // holds), if any: the workbook would lack it.
    lxw_error refused() const { return refused_; }

    // The widths, and the filter over the header and every row.
    void finish() {
        const auto last = static_cast<lxw_col_t>(widths_.size() - 1);
        for (lxw_col_t column = 0; column <= last; ++column)
            worksheet_set_column(sheet_, column, column,
                                 std::min(widths_[column] + 2, WidestColumn), nullptr);
        worksheet_autofilter(sheet_, 0, 0, row_, last);
    }

private:
    void note(lxw_error error) {
        if (refused_ == LXW_NO_ERROR) refused_ = error;
    }
    void widen(int column, int width) {
        int& widest = widths_[static_cast<size_t>(column)];
        widest = std::max(widest, width);
    }

    lxw_worksheet* sheet_;
    lxw_row_t row_ = 0;
    std::vector<int> widths_;
    lxw_error refused_ = LXW_NO_ERROR;
};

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

void WriteLimits(Sheet& sheet, int lowerColumn, const LimitCells& cells, Formats& formats) {
    for (int side = 0; side < 2; ++side)
        if (cells.limits[side])
            sheet.decimal(lowerColumn + side, *cells.limits[side], cells.decimals[side], formats);
}

// The download's results, a row each, in the CSV's columns.
void WriteResults(Sheet& sheet, const Download& download, const Verdicts& verdicts,
                  Formats& formats) {
    const DownloadTexts texts = TextsOf(download);
    const Text repeated[] = {TextOf(texts.description), TextOf(texts.operatorName),
                             TextOf(texts.inspectionDate), TextOf(texts.object)};
    const Text verdict = TextOf(texts.verdict);
    const Text identity = TextOf(download.uuid);
    const double time = SpreadsheetTime(download.localTime);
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
        sheet.number(NumberColumn, result.number, NumberWidth(result.number, 0));
        sheet.text(ScaleColumn, scale);
        sheet.decimal(ValueColumn, ScaleValue(result.reading, result.decimals), result.decimals,
                      formats);
        sheet.number(ReadingColumn, result.reading, NumberWidth(result.reading, 0));
        sheet.number(DecimalsColumn, result.decimals, NumberWidth(result.decimals, 0));
        sheet.time(TimeColumn, time, formats);
        for (int column = DescriptionColumn; column <= ObjectColumn; ++column)
            sheet.text(column, repeated[column - DescriptionColumn]);
        WriteLimits(sheet, LowerLimitColumn, limits, formats);
        sheet.text(ReadingVerdictColumn, TextOf(ReadingVerdictText(verdicts, index)));
        sheet.text(BatchVerdictColumn, verdict);
        sheet.text(IdentityColumn, identity);
        if (download.protocolNumber)
            sheet.number(ProtocolColumn, static_cast<double>(*download.protocolNumber),
                         NumberWidth(static_cast<double>(*download.protocolNumber), 0));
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
void WriteStatistics(Sheet& sheet, const Download& download, const Verdicts& verdicts,
                     Formats& formats) {
    const std::vector<ScaleStatistics> statistics = ComputeStatistics(download.results);
    const Text description = TextOf(TextsOf(download).description);
    const double time = SpreadsheetTime(download.localTime);
    for (std::size_t i = 0; i < statistics.size(); ++i) {
        const ScaleStatistics& scale = statistics[i];
        const int decimals = scale.key.decimals;
        sheet.nextRow();
        if (download.id)
            sheet.number(DownloadColumn, static_cast<double>(*download.id),
                         NumberWidth(static_cast<double>(*download.id), 0));
        sheet.time(DownloadTimeColumn, time, formats);
        sheet.text(DownloadDescriptionColumn, description);
        sheet.text(ScaleTitleColumn, TextOf(ScaleTitle(statistics, i)));
        sheet.number(CountColumn, static_cast<double>(scale.count),
                     NumberWidth(static_cast<double>(scale.count), 0));
        sheet.decimal(MeanColumn, scale.mean, decimals + 1, formats);
        if (scale.standardDeviation)
            sheet.decimal(DeviationColumn, *scale.standardDeviation, decimals + 1, formats);
        sheet.decimal(MinimumColumn, scale.minimum, decimals, formats);
        sheet.decimal(MaximumColumn, scale.maximum, decimals, formats);
        sheet.decimal(RangeColumn, scale.range, decimals, formats);
        if (scale.variationPercent)
            sheet.decimal(VariationColumn, *scale.variationPercent, 1, formats);
        WriteLimits(sheet, LowerToleranceColumn,
                    LimitCellsOf(ToleranceOf(download.limits, scale.key.name), decimals), formats);
        const ScaleVerdict& verdict = verdicts.perScale[i];
        if (verdict.judged)
            sheet.number(OutsideColumn, static_cast<double>(verdict.outside),
                         NumberWidth(static_cast<double>(verdict.outside), 0));
        sheet.text(VerdictColumn, TextOf(VerdictText(VerdictOf(verdict))));
    }
}

// Whether the sheets' XML could pass what a zip without 64-bit sizes holds:
// about half a kilobyte a row, besides its texts (escaped, at most six bytes
// a character).
bool NeedsZip64(const std::vector<Download>& downloads) {
    double bytes = 0;
    for (const Download& download : downloads) {
        const std::size_t texts = download.description.size() + download.operatorName.size() +
                                  download.inspectionDate.size() + download.uuid.size() +
                                  (download.object ? download.object->designation.size() : 0);
        bytes += static_cast<double>(download.results.size()) * (512.0 + 6.0 * texts);
    }
    return bytes > Zip64Bytes;
}

struct FreeWorkbook {
    void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
};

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
    QByteArray scratch = QFile::encodeName(folder);
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;  // a row at a time to disk, not all in memory
    options.tmpdir = scratch.data();
    options.use_zip64 = NeedsZip64(downloads) ? LXW_TRUE : LXW_FALSE;
    std::unique_ptr<lxw_workbook, FreeWorkbook> book(
        workbook_new_opt(QFile::encodeName(assembled.fileName()).constData(), &options));
    if (!book) return failed(QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));

    const QString names[] = {QCoreApplication::translate("WorkbookExport", "Показания"),
                             QCoreApplication::translate("WorkbookExport", "Статистика")};
    for (const QString& name : names)
        if (const lxw_error error =
                workbook_validate_sheet_name(book.get(), name.toUtf8().constData());
            error != LXW_NO_ERROR)
            return failed(name + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(error)));
    Formats formats(book.get());
    QStringList resultsHeader;
    for (const QString& name : ResultColumnNames()) resultsHeader << name;
    Sheet results(book.get(), names[0], resultsHeader, formats);
    Sheet statistics(book.get(), names[1], StatisticsHeader(), formats);
    std::size_t written = 0;
    for (const Download& download : downloads) {
        const Verdicts verdicts = Judge(download.results, download.limits);
        WriteResults(results, download, verdicts, formats);
        WriteStatistics(statistics, download, verdicts, formats);
        written += download.results.size();
        for (const Sheet* sheet : {&results, &statistics})
            if (sheet->refused() != LXW_NO_ERROR)
                return failed(QString::fromUtf8(lxw_strerror(sheet->refused())));
        if (!carryOn(written)) return std::nullopt;
    }
    results.finish();
    statistics.finish();
    if (const lxw_error error = workbook_close(book.release()); error != LXW_NO_ERROR)
        return failed(QString::fromUtf8(lxw_strerror(error)));
    if (!carryOn(written)) return std::nullopt;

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
