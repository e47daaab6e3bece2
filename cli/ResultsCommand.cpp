// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateTime>

#include "archive/ArchiveStore.h"
#include "archive/DownloadShortfall.h"
#include "archive/FromInstrument.h"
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
    const QString got = announced >= 0 ? QCoreApplication::translate("viran3k-cli", "%1 из %2")
                                             .arg(download.results.size())
                                             .arg(announced)
                                       : QString::number(download.results.size());
    switch (download.end) {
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
            [[fallthrough]];
        case archive::DownloadEnd::HangUp:
        case archive::DownloadEnd::SilentMidRecord:
            return Say(console, QCoreApplication::translate(
                                    "viran3k-cli",
                                    "Передача результатов оборвалась. Получено результатов: %1.")
                                    .arg(got));
    }
}

}  // namespace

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
    });
    ExitCode exit = Success;
    if (!Parse(parser, arguments, console, exit)) return exit;
    if (!parser.positionalArguments().isEmpty()) {
        Say(console, QCoreApplication::translate("viran3k-cli", "Лишние аргументы: %1")
                         .arg(parser.positionalArguments().join(' ')));
        return BadCommandLine;
    }
    const auto format = FormatOption(parser, console);
    const auto encoding = EncodingOption(parser, console, Encoding::Cp1251);
    const auto port = ChosenPort(parser, console);
    const auto description = Cp1251Option(parser, "description", console);
    const auto operatorName = Cp1251Option(parser, "operator", console);
    const auto date = Cp1251Option(parser, "date", console);
    const auto object = Cp1251Option(parser, "object", console);
    if (!format || !encoding || !port || !description || !operatorName || !date || !object)
        return BadCommandLine;

    // A near-duplicate is refused before the tester is asked, naming the
    // object it reads like.
    if (!object->empty() && !parser.isSet("no-archive")) {
        archive::ArchiveStore store(archive::ArchivePathFromEnvironment());
        const auto similar = store.similarObject(*object);
        if (const auto setAside = store.takeSetAside()) Say(console, setAside->Message());
        if (similar.ok() && similar.value()) {
            Say(console, QCoreApplication::translate(
                             "viran3k-cli",
                             "Объект «%1» похож на объект архива «%2». Укажите обозначение "
                             "объекта архива или заведите новый объект в окне программы.")
                             .arg(text::FromCp1251(*object),
                                  text::FromCp1251(similar.value()->designation)));
            return SimilarObject;
        }
    }

    Line line(console.durations);
    instrument::Watch watch;
    instrument::ResultsDownload received;
    Converse(console, watch,
             QCoreApplication::translate("viran3k-cli", "Получено результатов: %1 из %2"),
             [&] { received = line.Instrument().ReadResults(port->name, &watch); });
    if (const auto failure = ExchangeFailure(console, *port, received.start)) return *failure;

    archive::Download download =
        archive::FromInstrument(received, {QDateTime::currentDateTime(),
                                           QDateTime::currentDateTimeUtc(),
                                           port->shown,
                                           port->device,
                                           {*description, *operatorName, *date}});
    if (!object->empty()) download.object = archive::TestObject{*object, {}};
    // Stored before a byte is written, so that an output nobody reads any
    // more never costs the download.
    bool stored = true;
    if (!parser.isSet("no-archive")) {
        // What is written is what the archive holds: its id, object and limits.
        const auto kept = StoreDownload(console, download);
        stored = kept.has_value();
        if (kept) download = *kept;
    }
    exit = Emit(console, OutputOption(parser), DownloadIn(download, *format, *encoding));
    if (!stored) exit = ArchiveOrFileFailure;
    TellCut(console, download, watch.announced.load());
    if (exit == Success && archive::FellShort(download)) exit = CutShort;
    return exit;
}

}  // namespace cli
