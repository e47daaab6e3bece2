// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/CsvExport.h"

#include <QSaveFile>
#include <charconv>

#include "archive/ExportColumns.h"
#include "archive/SpreadsheetCell.h"
#include "archive/Statistics.h"
#include "files/SaveTarget.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

// Writes downloads as CSV, one row per result, either into memory or to a file. Both ways use
// Header and AppendRows, so their bytes agree for the same input and format. AppendRows puts
// together each row from the result's own numbers, the texts cached for its scale, and the two
// halves FieldsOf prepares once per download. Typed or received text goes through AppendText,
// while numbers are appended bare, so the format's separator must differ from its decimal mark.
void AppendQuoted(QByteArray& out, QByteArrayView field) {
    out += '"';
    for (const char c : field) {
        // A quote inside a quoted field is written twice: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendField(QByteArray& out, QByteArrayView field, char separator) {
    // The separator in use decides: with ";" between fields, a comma in a description needs no
    // quotes.
    const bool quoted = field.contains(separator) || field.contains('"') || field.contains('\r') ||
                        field.contains('\n');
    if (quoted)
        AppendQuoted(out, field);
    else
        out += field;
}

// A text as typed or as the tester sent it: one that a spreadsheet would
// run as a formula goes in quoted, after an apostrophe, and reads as text.
void AppendText(QByteArray& out, QByteArrayView field, char separator) {
    const std::string_view cell(field.data(), static_cast<size_t>(field.size()));
    if (ReadsAsFormula(cell))
        AppendQuoted(out, TextCell(cell));
    else
        AppendField(out, field, separator);
}

void AppendNumber(QByteArray& out, long long number) {
    char digits[24];
    // The buffer holds a 64-bit number with its sign, at most 20 characters. to_chars adds no
    // terminator, so the length comes from the returned end pointer.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
}

// The download's own fields, built once for all its rows: those before the
// result's limits and its own mark, and those after them.
struct DownloadFields {
    QByteArray before;
    QByteArray after;
};

// Each half starts with a separator, and the second ends the line, so AppendRows must not add its
// own around them. The order of fields here has to match ResultColumnNames.
DownloadFields FieldsOf(const Download& download, char separator, char decimalMark) {
    const DownloadTexts texts = TextsOf(download);
    DownloadFields fields;
    for (const QString& field :
         {download.localTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), texts.description,
          texts.operatorName, texts.inspectionDate, texts.object}) {
        fields.before += separator;
        AppendText(fields.before, field.toUtf8(), separator);
    }
    for (const QByteArray& field :
         {texts.verdict.toUtf8(), download.uuid.toUtf8(),
          download.protocolNumber ? DesignationOf(*download.protocolNumber).toUtf8()
                                  : QByteArray()}) {
        fields.after += separator;
        AppendText(fields.after, field, separator);
    }
    for (const QString& field : ConditionTexts(download.conditions)) {
        fields.after += separator;
        AppendText(fields.after, field.toUtf8(), separator);
    }
    fields.after += separator;
    // The temperature is a number and skips AppendText; the apostrophe put before formula-like
    // text would turn it into text.
    fields.after += ExportLimitText(download.conditions.temperature, decimalMark);
    fields.after += "\r\n";
    return fields;
}

QByteArray Header(const CsvFormat& format) {
    QByteArray names;
    for (const QString& name : ResultColumnNames()) {
        // The mark for UTF-8 is added after the loop. Inside names it would make this test true at
        // once and put a separator before the first column.
        if (!names.isEmpty()) names += format.separator;
        AppendField(names, name.toUtf8(), format.separator);
    }
    return "\xEF\xBB\xBF" + names + "\r\n";
}

void AppendRows(QByteArray& out, const Download& download, const CsvFormat& format) {
    const DownloadFields fields = FieldsOf(download, format.separator, format.decimalMark);
    // Judged once over the whole download, since a rule on the mean needs the scale's other
    // readings; the rows then look up their mark by index.
    const Verdicts verdicts = Judge(download.results, download.limits, download.conditions.acceptance);
    const std::string* lastName = nullptr;
    QByteArray scale;
    QByteArray limits;
    for (std::size_t index = 0; index < download.results.size(); ++index) {
        const StoredResult& result = download.results[index];
        // Scale text and limits are rebuilt when the name changes from the row before, so a run of
        // one scale costs one conversion. Mixed scales still come out right, just with more
        // rebuilding. The null start makes the first row build them even for an empty name.
        if (!lastName || *lastName != result.scaleName) {
            scale.clear();
            AppendText(scale, text::FromCp1251(result.scaleName).toUtf8(), format.separator);
            const Tolerance tolerance = ToleranceOf(download.limits, result.scaleName);
            limits = format.separator + ExportLimitText(tolerance.lower, format.decimalMark) +
                     format.separator + ExportLimitText(tolerance.upper, format.decimalMark);
            lastName = &result.scaleName;
        }
        AppendNumber(out, result.number);
        out += format.separator;
        out += scale;
        out += format.separator;
        // Value, raw reading and decimals belong together: a reading of 455 with decimals 1 gives
        // 45.5, 455 and 1.
        out += FixedPointText(result.reading, result.decimals, format.decimalMark);
        out += format.separator;
        AppendNumber(out, result.reading);
        out += format.separator;
        AppendNumber(out, result.decimals);
        out += fields.before;
        out += limits;
        out += format.separator;
        out += ReadingVerdictText(verdicts, index).toUtf8();
        out += fields.after;
    }
}

}  // namespace

CsvFormat CsvFormatFor(const QLocale& locale) {
    // The comma is taken by the decimals here, so the fields need another separator.
    if (locale.decimalPoint() == QLatin1String(",")) return {';', ','};
    return {',', '.'};
}

QByteArray CsvText(const std::vector<Download>& downloads, const CsvFormat& format) {
    QByteArray text = Header(format);
    for (const Download& download : downloads) AppendRows(text, download, format);
    return text;
}

std::optional<ArchiveError> WriteCsv(const QString& path, const std::vector<Download>& downloads,
                                     const CsvFormat& format) {
    return WriteCsv(path, downloads, format, [](std::size_t) { return true; });
}

std::optional<ArchiveError> WriteCsv(const QString& path, const std::vector<Download>& downloads,
                                     const CsvFormat& format,
                                     const std::function<bool(std::size_t written)>& carryOn) {
    // A FIFO or a device is refused as the downloads' saves refuse it: a
    // replace would put a file in its place.
    if (const files::TargetState target = files::CheckSaveTarget(path); !target.Usable())
        return ArchiveError{Problem::CannotWrite, path, QString::fromLocal8Bit(target.reason)};
    QSaveFile file(path);
    // The error text is read when the lambda is called, so it describes the step that has just
    // failed.
    auto failed = [&] { return ArchiveError{Problem::CannotWrite, path, file.errorString()}; };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    // One download at a time, so a large export never holds its whole text.
    QByteArray chunk = Header(format);
    // Counts results, not downloads: two downloads of 3 and 2 results report 3, then 5.
    std::size_t written = 0;
    for (const Download& download : downloads) {
        AppendRows(chunk, download, format);
        // A short write counts as a failure too. Returning before commit leaves the earlier file
        // in place.
        if (file.write(chunk) != chunk.size()) return failed();
        chunk.clear();
        written += download.results.size();
        // Stopped: QSaveFile, never committed, leaves no file behind.
        if (!carryOn(written)) return std::nullopt;
    }
    // After a download the chunk is empty and this write does nothing; with no downloads it still
    // holds the header, so the file gets its column names. The target is replaced only by commit,
    // whose failure is reported as well.
    if (file.write(chunk) != chunk.size() || !file.commit()) return failed();
    return std::nullopt;
}

}  // namespace archive
