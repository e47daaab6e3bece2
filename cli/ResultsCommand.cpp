// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateTime>

#include "archive/ArchiveStore.h"
#include "archive/CheckText.h"
#include "archive/DownloadShortfall.h"
#include "archive/FromInstrument.h"
#include "cli/ArchiveArguments.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Conversation.h"
#include "cli/SharedArchive.h"
#include "text/Cp1251.h"

namespace cli {

namespace {

// How many results arrived of how many announced, when the tester's data
// did not end on its own.
void TellCut(const Console& console, const archive::Download& download, int64_t announced) {
    // A negative count means the tester's announcement never came. With 3 results and 10 announced
    // this reads "3 из 10"; with -1 it is just "3".
    const QString got = announced >= 0 ? QCoreApplication::translate("viran3k-cli", "%1 из %2")
                                             .arg(download.results.size())
                                             .arg(announced)
                                       : QString::number(download.results.size());
    switch (download.end) {
        // Nothing is known about how the download ended, so nothing is claimed.
        case archive::DownloadEnd::Unknown:
            return;
        case archive::DownloadEnd::Cancelled:
            return Say(console,
                       QCoreApplication::translate(
                           "viran3k-cli", "Чтение результатов прервано. Получено результатов: %1.")
                           .arg(got));
        case archive::DownloadEnd::CapReached:
            return Say(console, QCoreApplication::translate(
                                    "viran3k-cli",
                                    "Прибор передаёт больше результатов, чем может хранить. Чтение "
                                    "остановлено, получено результатов: %1.")
                                    .arg(got));
        case archive::DownloadEnd::Complete:
            // Quiet after whole records: cut only when records announced are missing.
            if (!archive::FewerThanAnnounced(download)) return;
            // Records are missing although the data stopped between whole ones, so the user gets
            // the same message as for a broken transfer.
            [[fallthrough]];
        case archive::DownloadEnd::HangUp:
        case archive::DownloadEnd::SilentMidRecord:
            return Say(console, QCoreApplication::translate(
                                    "viran3k-cli",
                                    "Передача результатов оборвалась. Получено результатов: %1.")
                                    .arg(got));
    }
}

// What the archive must know before the tester is asked: the object named
// is not a near-duplicate, the block of a check and the instrument exist.
// Said, with the status, when something is wrong.
struct Named {
    // Filled by LookUp only for what was asked for and found. RunResults later takes an empty
    // field to mean that the option was not given.
    std::optional<archive::ReferenceBlock> block;
    std::optional<archive::Instrument> instrument;
};
// Returns nullopt when the reading may go ahead, otherwise the exit status, with the reason
// already said. An empty object, check or serial skips its own step.
std::optional<ExitCode> LookUp(const std::string& object, const std::string& check,
                               const std::string& serial, Named& named, const Console& console) {
    // Lives only for the lookup and is gone before the tester is spoken to; StoreDownload opens a
    // store of its own afterwards.
    archive::ArchiveStore store(archive::ArchivePathFromEnvironment());
    // A set-aside archive is mentioned before the refusal, because it may be the cause: the block
    // or instrument asked for may have been in the damaged archive.
    const auto told = [&](const QString& message, ExitCode exit) {
        if (const auto setAside = store.takeSetAside()) Say(console, setAside->Message());
        Say(console, message);
        return exit;
    };
    if (!object.empty()) {
        // Only a similar object actually found refuses the command. A lookup that fails lets it go
        // on, unlike the two lookups below.
        const auto similar = store.similarObject(object);
        if (similar.ok() && similar.value())
            return told(
                QCoreApplication::translate(
                    "viran3k-cli",
                    "Объект «%1» похож на объект архива «%2». Укажите обозначение "
                    "объекта архива или заведите новый объект в окне программы.")
                    .arg(text::FromCp1251(object), text::FromCp1251(similar.value()->designation)),
                SimilarObject);
    }
    if (!check.empty()) {
        // Two different outcomes: an error means the archive could not be read, while success with
        // an empty value means it holds no such block, which counts as a mistake on the command
        // line.
        const auto block = store.block(check);
        if (!block.ok()) return Failed(console, block.error());
        if (!block.value())
            return told(QCoreApplication::translate("viran3k-cli", "В архиве нет меры «%1».")
                            .arg(text::FromCp1251(check)),
                        BadCommandLine);
        named.block = block.value();
    }
    if (!serial.empty()) {
        const auto instruments = store.instruments();
        if (!instruments.ok()) return Failed(console, instruments.error());
        // Serials are compared as Windows-1251 bytes, so case and spaces count. The loop does not
        // stop at a match; were two entries equal, the later one would be used.
        for (const archive::Instrument& each : instruments.value())
            if (each.serial == serial) named.instrument = each;
        if (!named.instrument)
            return told(QCoreApplication::translate(
                            "viran3k-cli",
                            "Прибор с заводским номером «%1» не зарегистрирован: viran3k-cli "
                            "instruments add --serial %1.")
                            .arg(text::FromCp1251(serial)),
                        BadCommandLine);
    }
    // Said but not refused, in contrast to RunRegistry: with what was asked for found, or nothing
    // asked for, the results can still be read.
    if (const auto setAside = store.takeSetAside()) Say(console, setAside->Message());
    return std::nullopt;
}

// The check's outcome, said; whether it passed.
bool TellCheck(const Console& console, const archive::ReferenceBlock& block,
               const archive::Download& download) {
    // The outcome is empty when there are no readings to judge. That gets its own sentence and
    // counts as not passed, so an empty download cannot pass a check.
    const auto outcome = archive::OutcomeOf(block, download.results);
    Say(console, outcome ? archive::CheckOutcomeText(block, *outcome)
                         : archive::CheckWithoutReadingsText(block));
    return outcome && outcome->passed;
}

}  // namespace

// Checks the options, looks names up in the archive, reads the tester, stores the download, writes
// it out, and then says what was cut short and how a check went. What can be refused from the
// options and the archive is refused before the tester is asked. Once the exchange has begun
// properly, a later trouble only changes the exit status, and the results that came are still
// written.
ExitCode RunResults(const QStringList& arguments, const Console& console) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "viran3k-cli",
        "Считывает результаты из прибора, выводит отчёт и сохраняет их в архиве измерений."));
    parser.addOptions({
        PortOption(),
        {"format",
         QCoreApplication::translate("viran3k-cli",
                                     "Вид вывода: text (файл результатов), csv или json."),
         "FORMAT", "text"},
        {"output",
         QCoreApplication::translate("viran3k-cli", "Записать в файл, а не на стандартный вывод."),
         "FILE"},
        {"encoding",
         QCoreApplication::translate("viran3k-cli",
                                     "Кодировка текста: cp1251 (по умолчанию) или utf-8."),
         "ENCODING"},
        {"description", QCoreApplication::translate("viran3k-cli", "Описание."), "TEXT"},
        {"operator", QCoreApplication::translate("viran3k-cli", "Оператор."), "TEXT"},
        {"date", QCoreApplication::translate("viran3k-cli", "Дата контроля."), "TEXT"},
        {"object",
         QCoreApplication::translate(
             "viran3k-cli",
             "Объект контроля (обозначение); новый объект добавляется в архив измерений."),
         "DESIGNATION"},
        {"no-archive",
         QCoreApplication::translate("viran3k-cli", "Не сохранять результаты в архиве измерений.")},
        {"check",
         QCoreApplication::translate(
             "viran3k-cli",
             "Проверка прибора по мере (её обозначение): результаты сохраняются как проверка, а не "
             "как измерение объекта; код выхода 10, если проверка не пройдена."),
         "ID"},
        {"instrument",
         QCoreApplication::translate("viran3k-cli",
                                     "Прибор, которым выполнены измерения (заводской номер "
                                     "зарегистрированного прибора)."),
         "SERIAL"},
    });
    ExitCode exit = Success;
    if (!Parse(parser, arguments, console, exit)) return exit;
    if (!parser.positionalArguments().isEmpty()) {
        Say(console, QCoreApplication::translate("viran3k-cli", "Лишние аргументы: %1")
                         .arg(parser.positionalArguments().join(' ')));
        return BadCommandLine;
    }
    // All options are read before any is tested, so one run can report several mistakes. The test
    // below is also what allows each of them to be dereferenced from there on.
    const auto format = FormatOption(parser, console);
    const auto encoding = EncodingOption(parser, console, Encoding::Cp1251);
    const auto port = ChosenPort(parser, console);
    const auto description = Cp1251Option(parser, "description", console);
    const auto operatorName = Cp1251Option(parser, "operator", console);
    const auto date = Cp1251Option(parser, "date", console);
    const auto object = Cp1251Option(parser, "object", console);
    const auto check = Cp1251Option(parser, "check", console);
    const auto serial = Cp1251Option(parser, "instrument", console);
    if (!format || !encoding || !port || !description || !operatorName || !date || !object ||
        !check || !serial)
        return BadCommandLine;
    // A check is kept in the archive under its block, so it can neither go unarchived nor belong
    // to an object.
    if (!check->empty() && (!object->empty() || parser.isSet("no-archive"))) {
        Say(console, QCoreApplication::translate(
                         "viran3k-cli",
                         "Проверка по мере хранится в архиве и не относится к объекту контроля: "
                         "--check не указывают вместе с --object или --no-archive."));
        return BadCommandLine;
    }
    // Refused before the tester is asked: a near-duplicate object, named
    // with the object it reads like, a block or instrument the archive lacks.
    Named named;
    // With --no-archive the lookup is still needed for --instrument, since the instrument's
    // details come from the register. The object is then passed as empty: nothing will be stored,
    // so a similar name does no harm. A check cannot occur in that case, having been refused
    // above.
    if (!parser.isSet("no-archive") || !serial->empty())
        if (const auto refused = LookUp(parser.isSet("no-archive") ? std::string() : *object,
                                        *check, *serial, named, console))
            return *refused;

    // The lambda below fills received and uses line and watch by reference, so all three are
    // declared outside it. watch is needed again at the end, for the announced count.
    Line line(console.durations);
    instrument::Watch watch;
    instrument::ResultsDownload received;
    Converse(console, watch,
             QCoreApplication::translate("viran3k-cli", "Получено результатов: %1 из %2"),
             [&] { received = line.Instrument().ReadResults(port->name, &watch); });
    // Ends the command only when the exchange failed at its start, with nothing stored or written.
    // A download that broke off later goes on as a partial one.
    if (const auto failure = ExchangeFailure(console, *port, received.start)) return *failure;

    // Filled by position. Both times are taken after the reading, so they tell when the download
    // ended, not when the measurements were made.
    archive::Download download =
        archive::FromInstrument(received, {QDateTime::currentDateTime(),
                                           QDateTime::currentDateTimeUtc(),
                                           port->shown,
                                           port->device,
                                           {*description, *operatorName, *date}});
    // Only the designation is known here, so the name stays empty until the stored copy replaces
    // this one.
    if (!object->empty()) download.object = archive::TestObject{*object, {}};
    // This id is what marks the download as a check of that block. The instrument is copied in
    // whole, not by its serial alone.
    if (named.block) download.checkBlock = named.block->id;
    if (named.instrument) download.conditions.instrument = *named.instrument;
    // Stored before a byte is written, so that an output nobody reads any
    // more never costs the download.
    bool stored = true;
    if (!parser.isSet("no-archive")) {
        // What is written is what the archive holds: its id, object and limits.
        const auto kept = StoreDownload(console, download);
        stored = kept.has_value();
        // When storing failed, download keeps what was received, and that is still written below.
        if (kept) download = *kept;
    }
    exit = Emit(console, OutputOption(parser), DownloadIn(download, *format, *encoding));
    // Outranks whatever Emit returned: a script must learn first that the archive does not hold
    // the results.
    if (!stored) exit = ArchiveOrFileFailure;
    TellCut(console, download, watch.announced.load());
    // From here on a status is set only over Success, so the graver one stays. A short download
    // whose check also fails exits with CutShort (5), not CheckFailed (10).
    if (exit == Success && archive::FellShort(download)) exit = CutShort;
    // TellCheck stands before the test of exit so that the check's outcome is said even when an
    // earlier status is kept; the other way round, && would skip it.
    if (named.block && !TellCheck(console, *named.block, download) && exit == Success)
        exit = CheckFailed;
    return exit;
}

}  // namespace cli
