// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DownloadOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cstdlib>

#include "archive/BatchVerdict.h"
#include "archive/CsvExport.h"
#include "archive/DownloadShortfall.h"
#include "archive/FromInstrument.h"
#include "archive/Statistics.h"
#include "archive/UncertaintyText.h"
#include "cli/ArchiveFilter.h"
#include "instrument/ResultRecord.h"
#include "results/ResultsFile.h"
#include "text/Cp1251.h"
#include "text/VisibleText.h"
#include "typeset/ReportLayout.h"

namespace cli {

namespace {

// Turns stored downloads into what a command writes: text lines, CSV rows or a JSON document.
// DownloadIn picks the form for a single download, while StatisticsJsonOf pools the readings of
// several. Texts are held in Windows-1251, so the JSON builders convert each one as they insert
// it, and the text form stays in Windows-1251 until Encoded at the very end. The small helpers
// turn an absent limit, object or figure into JSON null, which keeps the key present. The
// functions share no state and only read the downloads given to them.
QString EndName(const archive::Download& download) {
    switch (download.end) {
        case archive::DownloadEnd::Complete:
            // Quiet after whole records, but not all the records announced.
            return archive::FewerThanAnnounced(download) ? QStringLiteral("fewer-than-announced")
                                                         : QStringLiteral("complete");
        case archive::DownloadEnd::SilentMidRecord:
            return QStringLiteral("silent-mid-record");
        case archive::DownloadEnd::HangUp:
            return QStringLiteral("hang-up");
        case archive::DownloadEnd::Cancelled:
            return QStringLiteral("cancelled");
        case archive::DownloadEnd::CapReached:
            return QStringLiteral("cap");
        case archive::DownloadEnd::Unknown:
            // Leaves the switch for the return below, which also serves a value that is no
            // enumerator.
            break;
    }
    return QStringLiteral("unknown");
}

// An absent limit stays visible as null instead of dropping its key: a lower limit of 1.5 with no
// upper one gives "lower": 1.5, "upper": null.
QJsonValue Limit(const std::optional<double>& limit) {
    return limit ? QJsonValue(*limit) : QJsonValue(QJsonValue::Null);
}

// Keyed by scale name, so the order of the table is not kept: QJsonObject sorts its keys. An empty
// table gives an empty object, not null.
QJsonObject LimitsJson(const archive::ToleranceTable& limits) {
    QJsonObject scales;
    for (const auto& [scale, tolerance] : limits)
        scales.insert(text::FromCp1251(scale), QJsonObject{{"lower", Limit(tolerance.lower)},
                                                           {"upper", Limit(tolerance.upper)}});
    return scales;
}

QJsonValue ObjectJson(const std::optional<archive::TestObject>& object) {
    // Null means that no object was set. An object known by its designation alone is still
    // written, with "name" as an empty string.
    if (!object) return QJsonValue::Null;
    return QJsonObject{{"designation", text::FromCp1251(object->designation)},
                       {"name", text::FromCp1251(object->name)}};
}

// The figure goes out as a JSON string, since a JSON number would lose the trailing zeros that
// show its precision.
QJsonValue Figure(const std::optional<double>& value, int decimals) {
    if (!value) return QJsonValue::Null;
    return QString::fromStdString(archive::FormatScaleValue(*value, decimals));
}

QJsonArray StatisticsJson(const std::vector<archive::ScaleStatistics>& statistics) {
    QJsonArray scales;
    for (const archive::ScaleStatistics& s : statistics) {
        const int decimals = s.key.decimals;
        // The deviation is asked for with one decimal more than the scale has, so a scale with 2
        // decimals gets 3. The variation is a percentage and gets 1 whatever the scale. The count
        // is cast because QJsonValue has no constructor for unsigned integers.
        scales.append(QJsonObject{
            {"name", text::FromCp1251(s.key.name)},
            {"decimals", decimals},
            {"count", static_cast<qint64>(s.count)},
            {"mean", QString::fromStdString(archive::MeanText(s))},
            {"minimum", Figure(s.minimum, decimals)},
            {"maximum", Figure(s.maximum, decimals)},
            {"range", Figure(s.range, decimals)},
            {"standardDeviation", Figure(s.standardDeviation, decimals + 1)},
            {"variationPercent", Figure(s.variationPercent, 1)},
        });
    }
    return scales;
}

// A limit of a scale in the statistics over several downloads: the number,
// null when there is none, "differing" when the downloads' limits differ.
QJsonValue SharedLimit(const std::optional<double>& limit, bool differs) {
    // The flag is looked at first, so a limit that is present is still not shown when the
    // downloads disagree.
    return differs ? QJsonValue(QStringLiteral("differing")) : Limit(limit);
}

}  // namespace

QString JsonTime(const QDateTime& time) {
    // Qt writes no offset for a plain local time in ISO format, so the time is first pinned to the
    // offset it has now: 10:05 at three hours ahead becomes 2026-03-14T10:05:00+03:00. An offset
    // of zero makes it a UTC time, hence "Z".
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QString TextTime(const QDateTime& time) {
    const int offset = time.offsetFromUtc();
    // The sign is written separately, so the division works on a positive number: -12600 seconds
    // give 210 minutes, then 3 and 30, shown as -03:30. Dividing the negative value would put a
    // second minus before the minutes.
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss ")) +
           QLatin1Char(offset < 0 ? '-' : '+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The match is exact and case-sensitive: "CSV" names no format. The caller must handle the empty
// result.
std::optional<Format> FormatNamed(const QString& name) {
    if (name == QLatin1String("text")) return Format::Text;
    if (name == QLatin1String("csv")) return Format::Csv;
    if (name == QLatin1String("json")) return Format::Json;
    return std::nullopt;
}

std::optional<Encoding> EncodingNamed(const QString& name) {
    if (name == QLatin1String("cp1251")) return Encoding::Cp1251;
    if (name == QLatin1String("utf-8")) return Encoding::Utf8;
    return std::nullopt;
}

std::string Encoded(const std::string& cp1251, Encoding encoding) {
    // Stored bytes pass through untouched. The other encoding goes by way of QString, so this must
    // be applied once only, to text that is still Windows-1251.
    if (encoding == Encoding::Cp1251) return cp1251;
    return text::FromCp1251(cp1251).toUtf8().toStdString();
}

std::string DownloadText(const archive::Download& download, Encoding encoding) {
    const results::Report report = archive::ReportOf(download);
    std::vector<std::string> lines = typeset::ReportDisplayLines(report.lines);
    // The description and the operator come as stored: on a terminal their
    // control bytes are shown as the scale names' are, never sent.
    for (std::string& line : lines) line = text::VisibleName(line);
    // The order matters: control bytes are made visible line by line before the lines are joined,
    // or the line ends added here would be altered too, and the conversion comes last because the
    // lines are Windows-1251 up to this point.
    return Encoded(results::ResultsFileContent(lines), encoding);
}

std::string DownloadCsv(const archive::Download& download) {
    // QLocale() is the default locale of the process at the time of the call, so the same download
    // can come out with other separators on another machine.
    return archive::CsvText({download}, archive::CsvFormatFor(QLocale())).toStdString();
}

namespace {

const char* ReasonCode(archive::NoUncertainty reason) {
    switch (reason) {
        case archive::NoUncertainty::TooFewReadings:
            return "too-few-readings";
        case archive::NoUncertainty::NoCheck:
            return "no-check";
        case archive::NoUncertainty::TooFewCheckReadings:
            return "too-few-check-readings";
    }
    return "";
}

// The mean's expanded uncertainty from the download's check in the scale,
// or why there is none.
void InsertUncertainty(QJsonObject& scale, const archive::ScaleStatistics& statistics,
                       const std::vector<archive::ScaleCheck>* checks) {
    if (!checks) {
        scale.insert("uncertainty", QJsonValue::Null);
        scale.insert("uncertaintyReason", "several-downloads");
        return;
    }
    const archive::ScaleCheck* check = archive::CheckOf(*checks, statistics.key.name);
    const auto worked = archive::UncertaintyOfMean(statistics, check);
    if (const auto* reason = std::get_if<archive::NoUncertainty>(&worked)) {
        scale.insert("uncertainty", QJsonValue::Null);
        scale.insert("uncertaintyReason", ReasonCode(*reason));
        return;
    }
    scale.insert("uncertainty",
                 QJsonObject{{"expanded", QString::fromStdString(archive::UncertaintyFigure(
                                              statistics, std::get<double>(worked)))},
                             {"k", 2},
                             {"check", check && check->checkId ? QJsonValue(*check->checkId)
                                                               : QJsonValue()}});
}

}  // namespace

std::string StatisticsJsonOf(const std::vector<archive::Download>& downloads,
                             const std::vector<archive::ScaleCheck>* checks) {
    std::vector<archive::StoredResult> results;
    QJsonArray ids;
    for (const archive::Download& download : downloads) {
        results.insert(results.end(), download.results.begin(), download.results.end());
        ids.append(download.id ? QJsonValue(*download.id) : QJsonValue(QJsonValue::Null));
    }
    // Each download judged by its own limits, as the text and the
    // statistics window judge them; the scales in the same order.
    const archive::LimitsOfDownloads limits = archive::LimitsAcross(downloads);
    const std::vector<archive::ScaleVerdict> verdicts = archive::JudgeEach(downloads).perScale;
    const std::vector<archive::ScaleStatistics> statistics = archive::ComputeStatistics(results);
    QJsonArray scales = StatisticsJson(statistics);
    for (qsizetype i = 0; i < scales.size(); ++i) {
        QJsonObject scale = scales[i].toObject();
        const std::string& name = statistics[static_cast<size_t>(i)].key.name;
        const archive::Tolerance tolerance = archive::ToleranceOf(limits.shared, name);
        const bool differs = limits.differing.contains(name);
        const auto index = static_cast<size_t>(i);
        const bool judged = index < verdicts.size() && verdicts[index].judged;
        scale.insert("lower", SharedLimit(tolerance.lower, differs));
        scale.insert("upper", SharedLimit(tolerance.upper, differs));
        scale.insert("outside", judged ? QJsonValue(static_cast<qint64>(verdicts[index].outside))
                                       : QJsonValue(QJsonValue::Null));
        InsertUncertainty(scale, statistics[index], checks);
        scales[i] = scale;
    }
    const QJsonObject document{{"downloads", ids}, {"statistics", scales}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

std::string DownloadJson(const archive::Download& download) {
    QJsonArray results;
    for (const archive::StoredResult& r : download.results)
        results.append(QJsonObject{{"number", r.number},
                                   {"name", text::FromCp1251(r.scaleName)},
                                   {"reading", r.reading},
                                   {"decimals", r.decimals},
                                   {"value", QString::fromStdString(r.valueText)}});
    const std::optional<int32_t> count = instrument::AnnouncedCount(std::string_view(
        download.rawBytes.constData(), static_cast<size_t>(download.rawBytes.size())));
    const QJsonObject document{
        {"id", download.id ? QJsonValue(*download.id) : QJsonValue(QJsonValue::Null)},
        {"uuid", download.uuid.isEmpty() ? QJsonValue(QJsonValue::Null) : download.uuid},
        {"time", JsonTime(download.localTime)},
        {"utc", JsonTime(download.utcTime)},
        {"port", QString::fromStdString(download.portName)},
        {"device", QString::fromStdString(download.devicePath)},
        {"description", text::FromCp1251(download.description)},
        {"operator", text::FromCp1251(download.operatorName)},
        {"date", text::FromCp1251(download.inspectionDate)},
        {"count", count ? QJsonValue(*count) : QJsonValue(QJsonValue::Null)},
        {"end", EndName(download)},
        {"object", ObjectJson(download.object)},
        {"conditions", archive::ConditionsJson(download.conditions)},
        {"limits", LimitsJson(download.limits)},
        {"verdict", VerdictWord(archive::VerdictOf(download))},
        {"results", results},
        {"statistics", StatisticsJson(archive::ComputeStatistics(download.results))},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

std::string DownloadIn(const archive::Download& download, Format format, Encoding encoding) {
    // The encoding matters to the text form alone; the other two do not receive it.
    switch (format) {
        case Format::Text:
            return DownloadText(download, encoding);
        case Format::Csv:
            return DownloadCsv(download);
        case Format::Json:
            return DownloadJson(download);
    }
    // Reached only by a value outside the three enumerators; the output is then empty.
    return {};
}

}  // namespace cli
