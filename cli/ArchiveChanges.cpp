// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArchiveChanges.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

#include "archive/JournalText.h"
#include "archive/StatisticsText.h"
#include "archive/StoredColumns.h"
#include "cli/ArchiveArguments.h"
#include "text/Cp1251.h"
#include "text/VisibleText.h"

namespace cli {

namespace {

// Carries out later changes to a stored download and prints the journal of changes. The options
// are declared on the parser, read into one struct, and handed to RunChange, which picks the work
// by the subcommand. The limits and object changes check their options, then load the download,
// and only then ask the store to change it; delete and restore go straight to the store. The
// store's outcome becomes the exit status here, so a refused change is told the same way for all
// four.
ExitCode Done(const archive::Outcome<archive::Done>& done, const Console& console) {
    return done.ok() ? Success : Failed(console, done.error());
}

// A limit typed, with "." or ","; said and nothing when it is no number.
std::optional<std::optional<double>> Limit(const std::optional<QString>& typed,
                                           const Console& console) {
    // The outer optional is empty for an error already told, the inner one for an option not
    // given, so the caller can tell "--lower abc" from no --lower at all.
    if (!typed) return std::optional<double>();
    const auto limit = archive::ParseLimitText(*typed);
    // A parsed text without a number is refused too: passed on, it would look like an option not
    // given, and the limit would be left out without a word.
    if (!limit || !*limit)
        Say(console,
            QCoreApplication::translate("viran3k-cli", "«%1» — не число для допуска.").arg(*typed));
    if (!limit || !*limit) return std::nullopt;
    return limit;
}

// The store takes a download's whole table of limits, so one scale is changed by loading the
// table, editing that scale's entry and handing everything back.
ExitCode SetLimits(archive::ArchiveStore& store, archive::DownloadId id,
                   const ChangeOptions& options, const Console& console) {
    const bool typed = options.lower || options.upper;
    // The two flags are equal when limits and --clear are both given or both absent, and either is
    // refused. With --upper 60 alone, typed is true and clear false, which passes.
    if (options.scale.isEmpty() || typed == options.clear) {
        Say(console, QCoreApplication::translate(
                         "viran3k-cli",
                         "Нужно: archive limits НОМЕР --scale ШКАЛА (--lower X --upper Y | "
                         "--clear) [--reason ПРИЧИНА]"));
        return BadCommandLine;
    }
    // Both are read before either is checked, so two bad limits are told in one run.
    const auto lower = Limit(options.lower, console);
    const auto upper = Limit(options.upper, console);
    if (!lower || !upper) return BadCommandLine;
    // Compared only when both are given. Equal limits pass: 45 and 45 are accepted, 50 and 45 are
    // not.
    if (*lower && *upper && **lower > **upper) {
        Say(console, QCoreApplication::translate("viran3k-cli", "Нижний допуск больше верхнего."));
        return BadCommandLine;
    }
    const auto download = store.load(id);
    if (!download.ok()) return Failed(console, download.error());
    // The results hold their scale names in CP1251, so the typed name is converted first; the
    // comparison is then exact, letter case included.
    const std::string scale = text::ToCp1251(options.scale);
    const auto& results = download.value().results;
    if (std::none_of(results.begin(), results.end(), [&](const archive::StoredResult& result) {
            return result.scaleName == scale;
        })) {
        Say(console, QCoreApplication::translate("viran3k-cli", "В измерении %1 нет шкалы %2.")
                         .arg(id)
                         .arg(options.scale));
        return BadCommandLine;
    }
    // A copy, so the other scales keep their limits. The scale's pair is replaced whole: where 45
    // to 60 is stored, --lower 50 alone leaves a lower limit of 50 and no upper one.
    archive::ToleranceTable limits = download.value().limits;
    if (options.clear)
        limits.erase(scale);
    else
        limits[scale] = {*lower, *upper};
    return Done(store.setLimits(id, limits, options.reason), console);
}

ExitCode SetObject(archive::ArchiveStore& store, archive::DownloadId id,
                   const ChangeOptions& options, const Console& console) {
    if (!options.object) {
        Say(console, QCoreApplication::translate(
                         "viran3k-cli",
                         "Нужно: archive object НОМЕР --object ОБОЗНАЧЕНИЕ [--reason ПРИЧИНА]; "
                         "пустое обозначение — без объекта."));
        return BadCommandLine;
    }
    // The download first, so that an object the archive lacks is told as such.
    const auto download = store.load(id);
    if (!download.ok()) return Failed(console, download.error());
    // An empty designation stays none here, which asks the store for no object; an --object not
    // given at all was refused above.
    std::optional<std::string> designation;
    if (!options.object->empty()) designation = options.object;
    const auto set = store.setObject(id, designation, options.reason);
    // The download was found just above, so what is missing is taken to be the object. It is a
    // wrong argument then, not the NoSuchDownload that Failed would return.
    if (!set.ok() && set.error().problem == archive::Problem::NotFound) {
        Say(console,
            QCoreApplication::translate("viran3k-cli", "В архиве нет объекта контроля «%1».")
                .arg(text::FromCp1251(*options.object)));
        return BadCommandLine;
    }
    return Done(set, console);
}

// An entry without this side gets a JSON null, which a reader can tell from an object with no
// fields. Text that does not parse as a JSON object comes out as an empty object.
QJsonValue JsonSide(const QString& side) {
    if (side.isEmpty()) return QJsonValue();
    return QJsonDocument::fromJson(side.toUtf8()).object();
}

// Takes no encoding: the document is UTF-8, and the texts go into it without passing through
// CP1251.
std::string JournalJson(const std::vector<archive::JournalEntry>& entries) {
    QJsonArray list;
    for (const archive::JournalEntry& e : entries)
        list.append(QJsonObject{
            {"time", JsonTime(e.utcTime.toLocalTime())},
            {"who", e.who},
            {"station", e.station},
            {"kind", archive::JournalKindText(e.kind)},
            // The same in every language, for lab systems.
            {"kindCode", QString::fromLatin1(archive::columns::JournalKindCode(e.kind))},
            {"download", e.downloadUuid},
            {"downloadName", archive::JournalDownloadText(e)},
            {"change", archive::JournalChangeText(e)},
            {"before", JsonSide(e.before)},
            {"after", JsonSide(e.after)},
            {"reason", e.reason},
            {"port", e.port},
            {"outcome", e.outcome}});
    return QJsonDocument(list).toJson(QJsonDocument::Indented).toStdString();
}

// The table is put together in CP1251 and converted once at the end, so the header and every text
// cell must be CP1251 before they are joined. The last column is one text for the exchange, where
// the JSON has port and outcome apart.
std::string JournalText(const std::vector<archive::JournalEntry>& entries, Encoding encoding) {
    std::string text =
        text::ToCp1251(QCoreApplication::translate(
            "viran3k-cli", "Время\tКто\tСтанция\tЗапись\tИзмерение\tИзменение\tПричина\tОбмен")) +
        "\r\n";
    const auto cell = [](const QString& value) { return text::VisibleName(text::ToCp1251(value)); };
    for (const archive::JournalEntry& e : entries)
        text += TextTime(e.utcTime.toLocalTime()).toStdString() + '\t' + cell(e.who) + '\t' +
                cell(e.station) + '\t' + cell(archive::JournalKindText(e.kind)) + '\t' +
                cell(archive::JournalDownloadText(e)) + '\t' + cell(archive::JournalChangeText(e)) +
                '\t' + cell(e.reason) + '\t' + cell(archive::JournalExchangeText(e)) + "\r\n";
    return Encoded(text, encoding);
}

ExitCode Journal(archive::ArchiveStore& store, const QStringList& ids, Format format,
                 Encoding encoding, const std::optional<QString>& output, const Console& console) {
    // Refused before the archive is read.
    if (format == Format::Csv) {
        Say(console,
            QCoreApplication::translate("viran3k-cli", "Журнал выводится как text или json."));
        return BadCommandLine;
    }
    archive::JournalFilter filter;
    if (!ids.isEmpty()) {
        // RunChange lets at most one word through to here, so the first id is the only one.
        const auto id = Ids(ids, console);
        if (!id) return BadCommandLine;
        // The journal is filtered by uuid, not by number, so the download is loaded for its uuid.
        // A number the archive lacks is then told as such instead of giving an empty journal.
        const auto download = store.load(id->front());
        if (!download.ok()) return Failed(console, download.error());
        filter.downloadUuid = download.value().uuid;
    }
    // Asked for in one call with the largest count an int holds, not page by page as the list of
    // downloads is.
    const auto entries = store.journal(filter, std::numeric_limits<int>::max());
    if (!entries.ok()) return Failed(console, entries.error());
    return Emit(console, output,
                format == Format::Json ? JournalJson(entries.value())
                                       : JournalText(entries.value(), encoding));
}

}  // namespace

// --object is not among these: RunArchive declares it as a filter, and the parser takes an option
// name only once.
void AddChangeOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {"reason",
         QCoreApplication::translate(
             "viran3k-cli",
             "Причина изменения; нужна для удаления, восстановления и для изменения измерения, "
             "у которого есть протокол."),
         "TEXT"},
        {"scale", QCoreApplication::translate("viran3k-cli", "Шкала, как её называет прибор."),
         "NAME"},
        {"lower", QCoreApplication::translate("viran3k-cli", "Нижний допуск."), "X"},
        {"upper", QCoreApplication::translate("viran3k-cli", "Верхний допуск."), "Y"},
        {"clear", QCoreApplication::translate("viran3k-cli", "Снять допуски шкалы.")},
    });
}

ChangeOptions ChangeOptionsOf(const QCommandLineParser& parser,
                              const std::optional<std::string>& object) {
    ChangeOptions options;
    options.reason = parser.value(QStringLiteral("reason"));
    options.scale = parser.value(QStringLiteral("scale"));
    // Set only when given, because an absent limit and an empty one are treated differently: the
    // first is no limit on that side, the second is refused as no number.
    if (parser.isSet(QStringLiteral("lower")))
        options.lower = parser.value(QStringLiteral("lower"));
    if (parser.isSet(QStringLiteral("upper")))
        options.upper = parser.value(QStringLiteral("upper"));
    options.clear = parser.isSet(QStringLiteral("clear"));
    options.object = object;
    return options;
}

// None sends the caller on to its usage text. A known subcommand with a bad number or option has
// told its own error and returns a status instead.
std::optional<ExitCode> RunChange(archive::ArchiveStore& store, const QStringList& words,
                                  const ChangeOptions& options, Format format, Encoding encoding,
                                  const std::optional<QString>& output, const Console& console) {
    const QString command = words.value(0);
    // With more than one number, as in "journal 5 6", this does not match, and neither does the
    // check below, so the usage is shown.
    if (command == "journal" && words.size() <= 2)
        return Journal(store, words.mid(1), format, encoding, output, console);
    if (words.size() != 2 ||
        !QStringList{"delete", "restore", "limits", "object"}.contains(command))
        return std::nullopt;
    const auto ids = Ids(words.mid(1), console);
    if (!ids) return BadCommandLine;
    const archive::DownloadId id = ids->front();
    if (command == "delete") return Done(store.markDeleted(id, options.reason), console);
    if (command == "restore") return Done(store.restore(id, options.reason), console);
    if (command == "limits") return SetLimits(store, id, options, console);
    // Only "object" is left, as the list above admits four names and three have returned; a name
    // added there needs its own branch before this line.
    return SetObject(store, id, options, console);
}

}  // namespace cli
