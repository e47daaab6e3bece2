// SPDX-License-Identifier: GPL-3.0-or-later
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "archive/ArchiveStore.h"
#include "archive/CheckText.h"
#include "archive/CsvExport.h"
#include "archive/FrozenProtocol.h"
#include "archive/Statistics.h"
#include "archive/StatisticsText.h"
#include "archive/WorkbookExport.h"
#include "cli/ArchiveArguments.h"
#include "cli/ArchiveChanges.h"
#include "cli/ArchiveChecks.h"
#include "cli/ArchiveFilter.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "documents/Logo.h"
#include "documents/ProtocolDocument.h"
#include "documents/ProtocolSettings.h"
#include "settings/UserSettings.h"
#include "text/Cp1251.h"
#include "text/VisibleText.h"

namespace cli {

namespace {

// A page of the list at a time, so that a large archive is never asked for
// at once.
constexpr int ListPage = 1000;

// Whether the store set a damaged archive aside, said: what it found since
// came from the fresh archive in its place, so nothing is to be written
// from it as if it were the station's.
bool SetAsideTold(archive::ArchiveStore& store, const Console& console) {
    // The notice is taken from the store, so a later call need not find it again. A caller that
    // gets true must therefore return a failure itself and not count on RunArchive's closing call
    // to do so.
    const auto setAside = store.takeSetAside();
    if (setAside) Say(console, setAside->Message());
    return setAside.has_value();
}

// Collects the whole filtered list, asking for each page after the position of the last entry of
// the one before. A page that fails gives its error alone; the entries collected until then are
// dropped.
archive::Outcome<std::vector<archive::DownloadSummary>> ListAll(archive::ArchiveStore& store,
                                                                const archive::ListFilter& filter) {
    std::vector<archive::DownloadSummary> all;
    std::optional<archive::ListPosition> after;
    for (;;) {
        auto page = store.list(filter, after, ListPage);
        if (!page.ok()) return page.error();
        all.insert(all.end(), page.value().begin(), page.value().end());
        // A short page is the last. With 2,500 downloads the pages hold 1000, 1000 and 500; with
        // exactly 2,000 a third, empty page ends the loop. An empty page returns here, so back()
        // below has an entry to read.
        if (page.value().size() < static_cast<size_t>(ListPage)) return all;
        after = page.value().back().position();
    }
}

// The table is put together in Windows-1251, as the stored texts are, and converted once as a
// whole by Encoded; that is why the translated header goes through ToCp1251 first. Adding UTF-8
// text to a row would mix two encodings in one string.
std::string ListText(const std::vector<archive::DownloadSummary>& downloads, Encoding encoding) {
    std::string text =
        text::ToCp1251(QCoreApplication::translate(
            "viran3k-cli", "Номер\tВремя\tРезультатов\tШкалы\tОписание\tОператор\tДата контроля")) +
        "\r\n";
    for (const archive::DownloadSummary& d : downloads)
        text += std::to_string(d.id) + '\t' + TextTime(d.localTime).toStdString() + '\t' +
                std::to_string(d.resultCount) + '\t' + text::VisibleName(d.scales) + '\t' +
                text::VisibleName(d.description) + '\t' + text::VisibleName(d.operatorName) + '\t' +
                text::VisibleName(d.inspectionDate) + "\r\n";
    return Encoded(text, encoding);
}

// The stored texts are decoded one by one, since JSON is written in UTF-8; --encoding has no say
// here. Station, object, verdict and the deleted mark are given in this form only, not in the text
// table.
std::string ListJson(const std::vector<archive::DownloadSummary>& downloads) {
    QJsonArray list;
    for (const archive::DownloadSummary& d : downloads)
        list.append(QJsonObject{{"id", d.id},
                                {"time", JsonTime(d.localTime)},
                                {"utc", JsonTime(d.utcTime)},
                                {"count", d.resultCount},
                                {"scales", text::FromCp1251(d.scales)},
                                {"description", text::FromCp1251(d.description)},
                                {"operator", text::FromCp1251(d.operatorName)},
                                {"date", text::FromCp1251(d.inspectionDate)},
                                {"station", d.station},
                                {"object", text::FromCp1251(d.object)},
                                {"verdict", VerdictWord(d.verdict)},
                                {"deleted", d.deleted}});
    return QJsonDocument(list).toJson(QJsonDocument::Indented).toStdString();
}

ExitCode List(archive::ArchiveStore& store, const archive::ListFilter& filter, Format format,
              Encoding encoding, const std::optional<QString>& output, const Console& console) {
    // Refused before the archive is read, as the command line alone decides it.
    if (format == Format::Csv) {
        Say(console,
            QCoreApplication::translate(
                "viran3k-cli", "Список выводится как text или json; CSV даёт archive export."));
        return BadCommandLine;
    }
    const auto listed = ListAll(store, filter);
    if (!listed.ok()) return Failed(console, listed.error());
    // Asked after the listing, since reading is what may find the damage, and before Emit, so that
    // an existing output file is not replaced by the list of a fresh archive.
    if (SetAsideTold(store, console)) return ArchiveOrFileFailure;
    return Emit(
        console, output,
        format == Format::Json ? ListJson(listed.value()) : ListText(listed.value(), encoding));
}

// Whether export writes a workbook: --format xlsx, or without --format a
// name ending in ".xlsx"; --format csv writes CSV whatever the name. Said
// and nothing for any other format.
std::optional<bool> WorkbookOption(const QCommandLineParser& parser,
                                   const std::optional<QString>& output, const Console& console) {
    // Without --format and without --output this is false, not none: the command line is not
    // refused here, and Export then asks for the file itself.
    if (!parser.isSet(QStringLiteral("format"))) return output && archive::NamesWorkbook(*output);
    const QString name = parser.value(QStringLiteral("format"));
    // The format's name is compared exactly, so "XLSX" is refused, although a file name may end in
    // ".XLSX".
    if (name == QLatin1String("xlsx")) return true;
    if (name == QLatin1String("csv")) return false;
    Say(console, QCoreApplication::translate(
                     "viran3k-cli", "Неизвестный формат «%1» для export: нужен csv или xlsx.")
                     .arg(name));
    return std::nullopt;
}

ExitCode Export(archive::ArchiveStore& store, const archive::ListFilter& filter,
                const std::optional<QString>& output, bool workbook, const Console& console) {
    // A file is required: a workbook or CSV does not go to standard output as the other
    // subcommands' text does.
    if (!output) {
        Say(console,
            QCoreApplication::translate(
                "viran3k-cli", "Укажите файл: archive export --output ФАЙЛ.csv|ФАЙЛ.xlsx"));
        return BadCommandLine;
    }
    // The list serves to turn the filter into ids; the results themselves are loaded by those ids
    // below, all in memory before the file is begun.
    const auto listed = ListAll(store, filter);
    if (!listed.ok()) return Failed(console, listed.error());
    std::vector<archive::DownloadId> ids;
    // Oldest first, as the downloads were made.
    for (auto d = listed.value().rbegin(); d != listed.value().rend(); ++d) ids.push_back(d->id);
    const auto loaded = archive::LoadDownloads(store, ids);
    if (!loaded.ok()) return Failed(console, loaded.error());
    // Must stay between the last read and the first write: later, the file named by --output could
    // already hold the fresh archive's contents.
    if (SetAsideTold(store, console)) return ArchiveOrFileFailure;
    // Only the CSV takes its format from the user's locale. Either writer's error goes through
    // Failed, which names its exit status.
    if (const auto failed =
            workbook ? archive::WriteWorkbook(*output, loaded.value())
                     : archive::WriteCsv(*output, loaded.value(), archive::CsvFormatFor(QLocale())))
        return Failed(console, *failed);
    return Success;
}

// Two ways out: JSON is made from the downloads themselves, while any other format, CSV included,
// gives the table over their pooled results.
ExitCode Statistics(archive::ArchiveStore& store, const std::vector<archive::DownloadId>& ids,
                    Format format, Encoding encoding, const std::optional<QString>& output,
                    const Console& console) {
    const auto loaded = archive::LoadDownloads(store, ids);
    if (!loaded.ok()) return Failed(console, loaded.error());
    if (format == Format::Json) {
        // The uncertainty of a mean comes from one download's own check.
        std::optional<std::vector<archive::ScaleCheck>> checks;
        // With several downloads checks stays empty and a null pointer is passed on below. An
        // empty list found for a single download is still passed as a list, so the two cases
        // remain distinct.
        if (loaded.value().size() == 1) {
            auto found = store.checksFor(
                loaded.value().front(),
                documents::LoadProtocolDetails(*settings::UserSettings()).checkPeriodDays);
            if (!found.ok()) return Failed(console, found.error());
            checks = std::move(found.value());
        }
        // The pointer is into the local checks, good for the length of this call.
        return Emit(console, output, StatisticsJsonOf(loaded.value(), checks ? &*checks : nullptr));
    }
    // Pooled before computing: three downloads of 10 results on one scale give one row over 30
    // values, not a mean of three means.
    std::vector<archive::StoredResult> results;
    for (const archive::Download& download : loaded.value())
        results.insert(results.end(), download.results.begin(), download.results.end());
    // Each download judged by its own limits, as the statistics window does.
    const archive::LimitsOfDownloads limits = archive::LimitsAcross(loaded.value());
    const std::string table = archive::StatisticsText(archive::ComputeStatistics(results),
                                                      archive::JudgeEach(loaded.value()).perScale,
                                                      limits.shared, '.', limits.differing);
    return Emit(console, output, Encoded(table, encoding));
}

// The protocol of one stored download as a PDF, with the lab's details and
// the method as the windows keep them; its number as the archive window's
// "Протокол…" gives it (a reissue keeps it).
ExitCode Protocol(archive::ArchiveStore& store, archive::DownloadId id,
                  const std::optional<QString>& output, const Console& console) {
    if (!output) {
        Say(console, QCoreApplication::translate(
                         "viran3k-cli", "Укажите файл: archive protocol НОМЕР --output ФАЙЛ.pdf"));
        return BadCommandLine;
    }
    // Nothing is issued until the download, its checks and the frozen text are at hand; a failure
    // up to there returns with no number asked for.
    const auto download = store.load(id);
    if (!download.ok()) return Failed(console, download.error());
    const documents::ProtocolDetails details = documents::DetailsFor(
        documents::LoadProtocolDetails(*settings::UserSettings()), download.value());
    // Taken once, so that the frozen text and the issue bear the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Set inside the callback below and read after it: it tells a PDF that could not be written
    // from the store's own failures.
    std::optional<QString> fileError;
    auto checks = store.checksFor(download.value(), details.checkPeriodDays);
    if (!checks.ok()) return Failed(console, checks.error());
    // Frozen before the issue, so the number is not in this text; the callback gets it with the
    // issue.
    const QString frozen = archive::FrozenText(
        archive::FreezeFor(download.value(), details.lab, details.method, now,
                           documents::ProgramText(), details.plausible, checks.value()));
    // The store calls back with the issue it has prepared, and the callback answers with an error
    // or with none. The PDF is written in there because its content, the number included, is that
    // of the issue and not of the details read above.
    const auto issue = store.issueProtocol(
        id, now, details.lab.protocolPrefix, frozen,
        [&](const archive::ProtocolIssue& issued) -> std::optional<archive::ArchiveError> {
            // Comes before the PDF is written, so a refusal for want of a valid check leaves the
            // output file as it was.
            if (auto refused = archive::RefusalWithoutValidCheck(details.onlyWithValidCheck,
                                                                 checks.value(), issued, *output))
                return refused;
            fileError = documents::WriteIssuedProtocolPdf(*output, download.value(), issued);
            if (!fileError) return std::nullopt;
            // The store gets the file's error too, so that it learns the protocol was not written.
            return archive::ArchiveError{archive::Problem::CannotWrite, *output, *fileError};
        });
    // Asked before issue.ok(), for a message that names the protocol and the file. The status is
    // the one Failed would give for CannotWrite.
    if (fileError) {
        Say(console, QCoreApplication::translate("viran3k-cli", "%1: протокол не записан (%2)")
                         .arg(*output, *fileError));
        return ArchiveOrFileFailure;
    }
    if (!issue.ok()) return Failed(console, issue.error());
    // Reached only with a number issued and its PDF written, so a failed attempt does not touch
    // the kept prefix.
    documents::KeepIssuedPrefix(*settings::UserSettings(), issue.value().number);
    // The logo is the one in the issue, which need not be the one in the settings now.
    const QString logo = archive::LogoOf(issue.value());
    // A logo left out is told but is no failure: the protocol is written and numbered, and the
    // status stays Success.
    if (const auto leftOut = documents::LogoLeftOutOf(logo))
        Say(console, QCoreApplication::translate(
                         "viran3k-cli", "%1: протокол записан без логотипа лаборатории %2 (%3).")
                         .arg(*output, logo, documents::ReasonText(*leftOut)));
    return Success;
}

// The subcommand in `words`, on the archive.
ExitCode RunOn(archive::ArchiveStore& store, const QStringList& words, Format format, bool workbook,
               Encoding encoding, const archive::ListFilter& filter, const ChangeOptions& changes,
               const std::optional<QString>& output, const Console& console) {
    // value(0) is an empty string when no subcommand is given, which matches nothing and ends at
    // the usage text.
    const QString command = words.value(0);
    // The count of words is part of each match: "list 5" is not taken as a list with the 5
    // ignored, but goes on to RunChange and, if not taken there, to the usage text.
    if (command == "list" && words.size() == 1)
        return List(store, filter, format, encoding, output, console);
    if (command == "export" && words.size() == 1)
        return Export(store, filter, output, workbook, console);
    if (command == "show" && words.size() == 2) {
        const auto ids = Ids(words.mid(1), console);
        if (!ids) return BadCommandLine;
        const auto loaded = store.load(ids->front());
        if (!loaded.ok()) return Failed(console, loaded.error());
        return Emit(console, output, DownloadIn(loaded.value(), format, encoding));
    }
    // Takes one or more ids; "stats" alone falls through to the usage text.
    if (command == "stats" && words.size() >= 2) {
        const auto ids = Ids(words.mid(1), console);
        if (!ids) return BadCommandLine;
        return Statistics(store, *ids, format, encoding, output, console);
    }
    if (command == "checks" && words.size() == 1) return ListChecks(store, format, output, console);
    if (command == "protocol" && words.size() == 2) {
        const auto ids = Ids(words.mid(1), console);
        if (!ids) return BadCommandLine;
        return Protocol(store, ids->front(), output, console);
    }
    // None means the words are no change or journal; a change that failed comes back as a status
    // and ends here, without the usage text after it.
    if (const auto changed = RunChange(store, words, changes, format, encoding, output, console))
        return *changed;
    Say(console,
        QCoreApplication::translate(
            "viran3k-cli",
            "Нужно: viran3k-cli archive list | show НОМЕР | export --output ФАЙЛ.csv|ФАЙЛ.xlsx | "
            "stats НОМЕР… | protocol НОМЕР --output ФАЙЛ.pdf | delete НОМЕР --reason ПРИЧИНА | "
            "restore НОМЕР --reason ПРИЧИНА | limits НОМЕР --scale ШКАЛА … | "
            "object НОМЕР --object ОБОЗНАЧЕНИЕ | journal [НОМЕР] | checks"));
    return BadCommandLine;
}

}  // namespace

ExitCode RunArchive(const QStringList& arguments, const Console& console) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "viran3k-cli",
        "Архив измерений этой станции: list — список, show НОМЕР — отчёт, export — CSV или книга "
        "Excel (.xlsx), "
        "stats НОМЕР… — статистика по шкалам, protocol НОМЕР — протокол контроля в PDF, "
        "delete и restore НОМЕР — удалить из списка и вернуть, limits НОМЕР — допуски "
        "измерения, object НОМЕР — его объект контроля, journal [НОМЕР] — журнал изменений, "
        "checks — проверки приборов по мерам."));
    parser.addPositionalArgument(
        "list|show|export|stats|protocol|delete|restore|limits|object|journal|checks",
        QCoreApplication::translate("viran3k-cli", "Что сделать с архивом."));
    parser.addOptions({
        {"since",
         QCoreApplication::translate(
             "viran3k-cli", "Измерения с этого дня или времени (ГГГГ-ММ-ДД [ЧЧ:ММ[:СС]])."),
         "DATE"},
        {"until",
         QCoreApplication::translate("viran3k-cli", "Измерения по этот день или до этого времени."),
         "DATE"},
        {"search",
         QCoreApplication::translate("viran3k-cli", "Текст в описании или имени оператора."),
         "TEXT"},
        {"object",
         QCoreApplication::translate(
             "viran3k-cli",
             "Измерения этого объекта контроля (обозначение); пустое — без объекта."),
         "DESIGNATION"},
        {"verdict",
         QCoreApplication::translate(
             "viran3k-cli",
             "Измерения с этим заключением по их собственным допускам: "
             "within — в допуске, outside — вне допуска, none — без допусков."),
         "VERDICT"},
        {"deleted", QCoreApplication::translate("viran3k-cli", "Включая удалённые измерения.")},
        {"format",
         QCoreApplication::translate(
             "viran3k-cli",
             "Вид вывода: text, csv или json; для export — csv или xlsx (без него — по имени "
             "файла)."),
         "FORMAT"},
        {"encoding",
         QCoreApplication::translate("viran3k-cli", "Кодировка текста: cp1251 или utf-8."),
         "ENCODING"},
        {"output",
         QCoreApplication::translate("viran3k-cli", "Записать в файл, а не на стандартный вывод."),
         "FILE"},
    });
    // --object is declared above and serves both the filter and the object change, so it must not
    // be added here again: the parser refuses an option name it already has.
    AddChangeOptions(parser);
    ExitCode exit = Success;
    // When Parse answers false the command ends with the status it left in exit.
    if (!Parse(parser, arguments, console, exit)) return exit;
    const QStringList words = parser.positionalArguments();
    const QString command = words.value(0);
    // export writes files of its own kinds.
    const bool exporting = command == "export";
    // For export --format is left to WorkbookOption, as xlsx is no Format. Text only fills the
    // place and is not read by Export.
    const auto format =
        exporting ? std::optional<Format>(Format::Text) : FormatOption(parser, console);
    // A report is the results file; lists and tables are read on the terminal.
    const auto encoding =
        EncodingOption(parser, console, command == "show" ? Encoding::Cp1251 : Encoding::Utf8);
    const auto filter = FilterOption(parser, console);
    const std::optional<QString> output = OutputOption(parser);
    // Other subcommands get false rather than none, because none means a refused option in the
    // test below.
    const auto workbook =
        exporting ? WorkbookOption(parser, output, console) : std::optional<bool>(false);
    // Tests whether each option could be read, not its value: a workbook of false passes. All are
    // read before this point, so several wrong ones can be told in one run.
    if (!format || !workbook || !encoding || !filter) return BadCommandLine;
    // Made only once the options are accepted, so a mistyped one does not reach the archive.
    archive::ArchiveStore store(archive::ArchivePathFromEnvironment());
    // The filter's object is handed over twice: list and export select by it, while the object
    // subcommand stores it as the new designation.
    const ExitCode done = RunOn(store, words, *format, *workbook, *encoding, *filter,
                                ChangeOptionsOf(parser, filter->object), output, console);
    // Met by any other subcommand, or on a failure: said too, never a success.
    return SetAsideTold(store, console) ? ArchiveOrFileFailure : done;
}

}  // namespace cli
