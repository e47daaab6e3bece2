// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>

#include "archive/ScaleExchange.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Conversation.h"
#include "cli/SharedArchive.h"
#include "files/SaveTarget.h"
#include "files/WholeFile.h"
#include "scales/InstrumentScaleFiles.h"
#include "scales/ScaleFileInput.h"
#include "scales/ScaleFileRecord.h"
#include "text/ConvertError.h"
#include "text/Cp1251.h"

namespace cli {

namespace {

// Reads the tester's scales into files, or sends the scale of one file to the tester. RunScales
// checks the words and the port and hands over to ReadScales or WriteScale, which open their own
// line and hold the conversation. Both journal the exchange in the archive even when it failed,
// but a failure of the exchange itself decides the exit status before a failure to journal does.
// System error texts are taken to be in the local 8-bit encoding.
QString Reason(const std::string& reason) {
    return QString::fromLocal8Bit(reason.c_str());
}

// The port as the user gave it, as the journal keeps it.
QString Shown(const PortChoice& port) {
    return QString::fromStdString(port.shown);
}

// A scale file from the tester, written as the window writes it; an existing
// file only with --force.
bool SaveScaleFile(const Console& console, const scales::ScaleFileToWrite& file, bool force) {
    const files::TargetState target = files::CheckSaveTarget(file.path);
    // A read-only file counts as existing too, so without --force the user hears that the file
    // exists, and with --force that it is read-only.
    const bool exists = target.kind == files::TargetKind::Replaceable ||
                        target.kind == files::TargetKind::NotReplaceable;
    if (exists && !force) {
        Say(console,
            QCoreApplication::translate(
                "viran3k-cli", "Файл %1 уже существует; чтобы заменить его, добавьте --force.")
                .arg(file.path));
        return false;
    }
    if (target.kind == files::TargetKind::NotReplaceable) {
        Say(console, QCoreApplication::translate("viran3k-cli",
                                                 "Файл %1 существует и доступен только для чтения.")
                         .arg(file.path));
        return false;
    }
    // A target that cannot be used for some other reason is turned into a failed write carrying
    // the same error, so the one message below serves both cases.
    const files::WriteResult written = target.Usable()
                                           ? files::WriteWholeFile(file.path, file.text)
                                           : files::WriteResult{false, target.error, target.reason};
    if (!written) {
        Say(console, QCoreApplication::translate("viran3k-cli", "Не удалось записать файл %1: %2")
                         .arg(file.path, Reason(written.reason)));
        return false;
    }
    Say(console, QCoreApplication::translate("viran3k-cli", "Записан файл %1").arg(file.path));
    return true;
}

// The port and options are already checked by the caller. Files are written only after the
// conversation has ended, from the scales held in memory, so a cut transfer still saves those that
// arrived.
ExitCode ReadScales(const QCommandLineParser& parser, const PortChoice& port,
                    const Console& console) {
    const QString folder = parser.value("dir");
    Line line(console.durations);
    instrument::Watch watch;
    instrument::ScalesDownload received;
    Converse(console, watch, QCoreApplication::translate("viran3k-cli", "Получено шкал: %1"),
             [&] { received = line.Instrument().ReadScales(port.name, &watch); });
    // The exchange's own end is said first; a failure to journal never hides it.
    const auto failure = ExchangeFailure(console, port, received.start);
    // The outcome is only remembered here. It reaches the exit status in the last line, when
    // nothing else went wrong.
    const bool journaled = JournalExchange(console, archive::ReadScales(Shown(port), received));
    if (failure) return *failure;
    ExitCode exit = Success;
    // The files go where a results file in that folder would have sent them.
    const QString inFolder = QDir(folder).filePath(QStringLiteral("results.txt"));
    // One file that cannot be saved does not stop the others: of three scales whose second file
    // exists, two are written without --force and the status becomes 6.
    for (const scales::ScaleFileToWrite& file :
         scales::InstrumentScaleFiles(received.scales, inFolder))
        if (!SaveScaleFile(console, file, parser.isSet("force"))) exit = ArchiveOrFileFailure;
    const QString got = QString::number(received.scales.size());
    // Cancelling and reaching the cap have sentences of their own, so they are tested before the
    // general check for a cut transfer.
    if (received.end == instrument::DataEnd::Cancelled)
        Say(console,
            QCoreApplication::translate("viran3k-cli", "Чтение шкал прервано. Получено шкал: %1.")
                .arg(got));
    else if (received.end == instrument::DataEnd::Cap)
        Say(console, QCoreApplication::translate(
                         "viran3k-cli",
                         "Прибор передаёт больше шкал, чем может хранить. Чтение остановлено, "
                         "получено шкал: %1.")
                         .arg(got));
    else if (archive::CutShort(received))
        Say(console, QCoreApplication::translate("viran3k-cli",
                                                 "Передача шкал оборвалась. Получено шкал: %1.")
                         .arg(got));
    if (exit == Success && archive::CutShort(received)) exit = CutShort;
    // The condition is the whole "and" expression. With all files saved and nothing cut, a failed
    // journal gives 6; after a cut transfer the status stays 5 even if the journal failed as well.
    return exit == Success && !journaled ? ArchiveOrFileFailure : exit;
}

ExitCode WriteScale(const QString& path, const PortChoice& port, const Console& console) {
    // The file is read before the line is built, so an unreadable one never disturbs the tester
    // and leaves no journal entry.
    const std::optional<std::string> fileText = scales::ReadScaleFileText(path);
    if (!fileText) {
        Say(console,
            QCoreApplication::translate("viran3k-cli", "Не удается открыть файл %1").arg(path));
        return ArchiveOrFileFailure;
    }
    Line line(console.durations);
    instrument::ScaleWrite write;
    // Filled from inside WriteScale. It stays empty when the record was never composed, and the
    // journal then gets no record.
    std::vector<instrument::TScaleRecord> sent;
    try {
        // Composed only once the tester has answered, as the editor does.
        write = line.Instrument().WriteScale(port.name, [&fileText, &sent] {
            // The text is turned into a record here and may be refused with an exception, which
            // leaves the list empty. Otherwise the list holds the very record handed to the
            // instrument.
            sent.push_back(scales::ScaleFileRecord(*fileText));
            return sent.back();
        });
    } catch (const text::UserError& refusal) {
        // The exception came out of WriteScale, so its result was never assigned and must not be
        // used here. The refusal text is in Windows-1251.
        Say(console, QCoreApplication::translate("viran3k-cli", "Шкала из файла %1 не записана: %2")
                         .arg(path, text::FromCp1251(refusal.what())));
        // The result is not looked at, since the status is the same whether or not the journal
        // took the entry.
        JournalExchange(console, archive::RefusedScale(Shown(port)));
        return ArchiveOrFileFailure;
    }
    const auto failure = ExchangeFailure(console, port, write.start);
    // A failed record write is mentioned only if the exchange did start; otherwise its failure has
    // already been told.
    if (!failure && write.recordWriteFailed) Say(console, QStringLiteral("INVALID_WriteFile!"));
    const bool journaled =
        JournalExchange(console, archive::WrittenScale(Shown(port), write, sent));
    if (failure) return *failure;
    // A record that could not be written gives the same status as a port that could not be opened,
    // 3, and comes before any journal failure.
    if (write.recordWriteFailed) return PortUnavailable;
    return journaled ? Success : ArchiveOrFileFailure;
}

}  // namespace

ExitCode RunScales(const QStringList& arguments, const Console& console) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "viran3k-cli",
        "read: считывает все шкалы прибора в файлы ИМЯ.sc; write ФАЙЛ.sc: записывает шкалу "
        "в прибор."));
    parser.addPositionalArgument(
        "read|write", QCoreApplication::translate("viran3k-cli", "Что сделать со шкалами."));
    parser.addOptions({
        PortOption(),
        {"dir",
         QCoreApplication::translate("viran3k-cli",
                                     "Папка для файлов шкал (по умолчанию текущая)."),
         "DIR", "."},
        {"force", QCoreApplication::translate("viran3k-cli", "Заменять существующие файлы шкал.")},
    });
    ExitCode exit = Success;
    if (!Parse(parser, arguments, console, exit)) return exit;
    const QStringList words = parser.positionalArguments();
    // The port is checked before the words, so a bad port is reported even when the action is
    // wrong too.
    const auto port = ChosenPort(parser, console);
    if (!port) return BadCommandLine;
    // The list must be exactly this one word; "read" with anything after it falls through to the
    // usage message.
    if (words == QStringList{"read"}) return ReadScales(parser, *port, console);
    // The size is tested first because indexing a shorter list would be out of range. --dir and
    // --force are accepted with write but have no effect on it.
    if (words.size() == 2 && words[0] == "write") return WriteScale(words[1], *port, console);
    Say(console, QCoreApplication::translate(
                     "viran3k-cli",
                     "Нужно: viran3k-cli scales read [--dir DIR] [--force] или viran3k-cli "
                     "scales write ФАЙЛ.sc"));
    return BadCommandLine;
}

}  // namespace cli
