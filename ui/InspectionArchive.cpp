// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/InspectionArchive.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QWidget>

#include "archive/CheckText.h"
#include "archive/CsvExport.h"
#include "archive/FromInstrument.h"
#include "archive/FrozenProtocol.h"
#include "archive/ServerAddress.h"
#include "documents/Logo.h"
#include "documents/ProtocolDocument.h"
#include "documents/ProtocolFileName.h"
#include "documents/ProtocolSettings.h"
#include "settings/UserSettings.h"
#include "typeset/ReportLayout.h"
#include "ui/ArchivedReportWindow.h"
#include "ui/Guard.h"
#include "ui/PrintJob.h"
#include "ui/ResultsFileSave.h"
#include "ui/archive/ArchiveWindow.h"
#include "ui/archive/ChecksWindow.h"
#include "ui/archive/CsvExportCommand.h"
#include "ui/archive/JournalWindow.h"
#include "ui/archive/ReasonDialog.h"
#include "ui/archive/StatisticsWindow.h"

namespace ui {

namespace {

// Connects the operator's commands to the measurement archive. Slow archive work is posted to an
// ArchiveWorker as a pair of functions: the first runs on the worker with its own store, the
// second gets the result back on the window thread through answers_. Commands from the archive
// window first go through Load, which reads the downloads and drops the answer if the window has
// gone. Windows, questions and error boxes share one seam_, which the constructor fills before
// anything can use it. Opened windows are remembered through weak pointers, so they can be closed
// before the store and the worker are destroyed.
QString ArchiveCaption() {
    return QCoreApplication::translate("InspectionArchive", "Архив измерений");
}

// "CSV (*.csv);;Все файлы (*)" -> "CSV|*.csv|Все файлы|*", the form the
// program's file dialogs take.
QString DialogFilter(const QString& qtFilter) {
    // The first group is greedy, so the split falls at the last " (": "Text (old) (*.txt)" gives
    // "Text (old)" and "*.txt".
    static const QRegularExpression entry(QStringLiteral("^(.*) \\((.*)\\)$"));
    QStringList parts;
    for (const QString& item : qtFilter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(item.trimmed());
        // An entry without a parenthesised pattern goes in twice, as name and as pattern. Each
        // entry thus adds exactly two parts, and the name|pattern pairing of the following entries
        // stays in step.
        parts << (match.hasMatch() ? match.captured(1) : item)
              << (match.hasMatch() ? match.captured(2) : item);
    }
    return parts.join(QLatin1Char('|'));
}

}  // namespace

// Relies on the declaration order of the members: store_ is constructed before storing_, whose
// factory copies the station out of it. The worker's store is therefore a second one on the same
// path, under the same station as store_.
InspectionArchive::InspectionArchive(UserDialogs& dialogs, SharedPrinter& printer,
                                     const QString& path, const std::optional<QString>& server,
                                     const instrument::Durations& durations)
    : dialogs_(dialogs),
      durations_(durations),
      printer_(printer),
      store_(path),
      storing_(std::make_unique<archive::ArchiveWorker>([path, station = store_.station()] {
          return std::make_unique<archive::ArchiveStore>(path,
                                                         archive::StoreOptions{.station = station});
      })) {
    // Any answer other than Yes counts as a refusal.
    seam_.confirm = [this](const QString& question) {
        return dialogs_.ShowBox({Box::Owner::MainWindow, question, ArchiveCaption(),
                                 Box::Buttons::YesNo, true}) == Answer::Yes;
    };
    seam_.chooseSaveFile = [this](const QString& caption, const QString& suggested,
                                  const QString& filter) {
        FileDialog dialog(FileDialog::Kind::Save, DialogFilter(filter));
        dialog.title = caption;
        dialog.fileName = suggested;
        return dialogs_.ChooseFile(dialog);
    };
    seam_.showError = [this](const QString& message) { dialogs_.Tell(message, ArchiveCaption()); };
    // archiveWindow_ is read when the question is asked, not here, where it is still null. With no
    // archive window open the dialog gets a null parent.
    seam_.askReason = [this](archive::ui::ReasonFor what, const QString& question) {
        return archive::ui::AskReason(what, question, archiveWindow_);
    };
    // Has to follow the seam's setup: a server address that does not parse is reported through
    // seam_.showError.
    if (server) ShareThroughServer(*server);
}

// An address that cannot be parsed is told to the operator and leaves uploader_ null. The archive
// then works as if no server had been named, which is why other methods test uploader_ before
// using it.
void InspectionArchive::ShareThroughServer(const QString& server) {
    const auto address = archive::ServerAddress::Parse(server);
    if (!address.ok()) return seam_.showError(address.error().Message());
    uploader_ = std::make_unique<archive::Uploader>(
        store_.path(), address.value(),
        archive::UploaderOptions{.firstRetry = durations_.firstServerRetry,
                                 .longestRetry = durations_.longestServerRetry});
    // Told on the windows' thread, whenever it comes; the uploader says it
    // once a run.
    QObject::connect(
        uploader_.get(), &archive::Uploader::statusChanged, uploader_.get(),
        [this] { NoteServerStatus(); }, Qt::QueuedConnection);
    // The uploader is the context object as well as the sender, so messages still queued when it
    // is destroyed are discarded with it.
    QObject::connect(
        uploader_.get(), &archive::Uploader::firstRefusal, uploader_.get(),
        [this](const QString& message) { seam_.showError(message); }, Qt::QueuedConnection);
    QObject::connect(
        uploader_.get(), &archive::Uploader::archiveSetAside, uploader_.get(),
        [this](const QString& message) { seam_.showError(message); }, Qt::QueuedConnection);
    // Started after the connections are made, so that no early signal is missed.
    uploader_->start();
}

// Reads the present status instead of one carried by the signal, because the call arrives queued
// and the status may have moved on. Unreachable with an error gives the "away" note; reachable
// after such a note gives the "back" note. A server that is reachable from the start, or
// unreachable with no error recorded, gives none.
void InspectionArchive::NoteServerStatus() {
    const archive::UploadStatus status = uploader_->status();
    QString note;
    if (!status.reachable && !status.lastError.isEmpty()) {
        // Set even if no listener is registered yet, so a listener added later still hears of the
        // return.
        serverAway_ = true;
        note = QCoreApplication::translate("InspectionArchive",
                                           "Сервер архива лаборатории недоступен: %1\nИзмерения "
                                           "хранятся на этой станции и уйдут на сервер, когда он "
                                           "ответит.")
                   .arg(status.lastError);
    } else if (status.reachable && serverAway_) {
        serverAway_ = false;
        note = QCoreApplication::translate("InspectionArchive",
                                           "Сервер архива лаборатории снова доступен.");
    } else {
        return;
    }
    if (noteServer_) noteServer_(note);
}

InspectionArchive::~InspectionArchive() {
    // Done in the body, while the store, the seam and the worker that were handed to the windows
    // still exist; the members are destroyed only after it.
    CloseWindows();
}

// The worker stores the download and reads it back; the answer updates the members and then calls
// stored exactly once, with true or false. Both functions capture what they need by value, so the
// caller's download need not outlive the call.
void InspectionArchive::Store(const archive::Download& download, std::function<void(bool)> stored) {
    struct Answer {
        archive::Outcome<archive::DownloadId> id;
        std::optional<archive::SetAside> setAside;
        archive::Download stored;  // with its id and the limits it got
    };
    // Cleared at once, so that the previous download is not taken for this one while the write is
    // pending or after it has failed. lastStored_ keeps the earlier id until a new one arrives.
    lastStoredDownload_.reset();
    // A count, not a flag, because requests can overlap: with two downloads and one scale exchange
    // pending it is 3, and Storing() stays true until the third answer.
    ++storesAwaited_;
    storing_->post<Answer>(
        &answers_, archive::ArchiveWorker::Kind::Write,
        [download](archive::ArchiveStore& store) {
            auto id = store.store(download);
            // Read back because the archive's copy carries the id and limits that the caller's
            // lacks. When storing failed there is no id to load by, and the error is passed on in
            // its place.
            auto stored = id.ok() ? store.load(id.value()) : id.error();
            // If only the reading back failed, the download counts as stored all the same, and the
            // copy given in is returned instead.
            return Answer{std::move(id), store.takeSetAside(),
                          stored.ok() ? std::move(stored.value()) : download};
        },
        [this, stored = std::move(stored)](const Answer& answer) {
            // Lowered before any box is shown or callback run, so Storing() no longer counts this
            // request when they ask.
            --storesAwaited_;
            if (answer.setAside) seam_.showError(answer.setAside->Message());
            if (!answer.id.ok()) {
                dialogs_.Tell(
                    QCoreApplication::translate("InspectionArchive",
                                                "Результаты не сохранены в архиве измерений:\n%1")
                        .arg(answer.id.error().Message()),
                    ArchiveCaption());
                return stored(false);
            }
            // Both members are set before stored(true), so the callback can already use
            // LastStored() and LastStoredDownload().
            lastStored_ = answer.id.value();
            lastStoredDownload_ = answer.stored;
            // Wakes the uploader for the new download; without a server there is none to wake.
            if (uploader_) uploader_->nudge();
            if (archiveWindow_) archiveWindow_->reload();
            stored(true);
        });
}

// Shares the counter with Store, so Storing() covers journal entries too. Success is silent.
void InspectionArchive::JournalScaleExchange(const archive::ScaleExchange& exchange) {
    ++storesAwaited_;
    storing_->post<archive::Outcome<archive::Done>>(
        &answers_, archive::ArchiveWorker::Kind::Write,
        [exchange](archive::ArchiveStore& store) {
            return store.journalScaleExchange(exchange.kind, exchange.port, exchange.outcome,
                                              exchange.records);
        },
        [this](const archive::Outcome<archive::Done>& journaled) {
            --storesAwaited_;
            if (!journaled.ok())
                dialogs_.Tell(QCoreApplication::translate(
                                  "InspectionArchive",
                                  "Обмен шкалами с прибором не записан в журнал архива:\n%1")
                                  .arg(journaled.error().Message()),
                              ArchiveCaption());
        });
}

void InspectionArchive::TellSetAside() {
    // Concerns store_, the window side's own store. What the worker's store set aside comes back
    // in the answer to Store.
    if (const auto setAside = store_.takeSetAside()) seam_.showError(setAside->Message());
}

void InspectionArchive::OpenArchiveWindow() {
    // One archive window at a time: a second call brings the open one forward. The pointer is weak
    // and turns null once the window is deleted, after which a new one is built.
    if (archiveWindow_) {
        archiveWindow_->raise();
        archiveWindow_->activateWindow();
        return;
    }
    archive::ui::ArchiveActions actions;
    // The list shows this station's archive or the lab's server: each command
    // reads the downloads on the worker of the archive they were listed from,
    // and its answer is dropped if the window has gone meanwhile.
    auto one = [this](void (InspectionArchive::*show)(const archive::Download&)) {
        // archiveWindow_ is looked up when the command runs; at this point the window that will
        // own the command does not exist. The member pointer is captured by value, since the
        // enclosing lambda is a local that ends with this method.
        return [this, show](archive::ArchiveWorker& from, archive::DownloadId id) {
            Load(from, archiveWindow_, {id},
                 [this, show](std::vector<archive::Download> loaded) { (this->*show)(loaded[0]); });
        };
    };
    actions.open = one(&InspectionArchive::OpenReport);
    actions.saveToFile = one(&InspectionArchive::SaveReport);
    actions.print = one(&InspectionArchive::PrintReport);
    actions.protocol = [this](archive::ArchiveWorker& from, archive::DownloadId id) {
        IssueProtocol(from, archiveWindow_, id);
    };
    actions.exportCsv = [this](archive::ArchiveWorker& from,
                               const std::vector<archive::DownloadId>& ids) {
        archive::ui::ExportDownloadsCsv(from, ids, seam_, QLocale(), archiveWindow_);
    };
    actions.statistics = [this](archive::ArchiveWorker& from,
                                const std::vector<archive::DownloadId>& ids) {
        // Limits are changed in the station's own archive only.
        const bool changeable = archiveWindow_ && !archiveWindow_->showsServer();
        // Whether limits may change is settled before the read, so switching the list to the other
        // archive meanwhile does not alter it for these downloads.
        Load(from, archiveWindow_, ids, [this, changeable](std::vector<archive::Download> loaded) {
            ShowStatistics(std::move(loaded), changeable);
        });
    };
    archiveWindow_ =
        new archive::ui::ArchiveWindow(store_, actions, seam_, durations_.serverPatience);
    TellSetAside();  // the list is the first look at the archive in some runs
    if (uploader_) archiveWindow_->shareThrough(*uploader_);
    archiveWindow_->setAttribute(Qt::WA_DeleteOnClose);
    Keep(archiveWindow_);
    archiveWindow_->show();
}

// Unlike the archive window, each call opens another one. It is given the path and station, not
// store_ itself.
void InspectionArchive::OpenJournalWindow() {
    auto* window = new archive::ui::JournalWindow(store_.path(), store_.station());
    // With the window as context, the connection ends when the window is deleted.
    QObject::connect(window, &archive::ui::JournalWindow::failed, window,
                     [this](const QString& message) { seam_.showError(message); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    Keep(window);
    window->show();
}

void InspectionArchive::OpenChecksWindow(const std::string& serial) {
    auto* window = new archive::ui::ChecksWindow(store_.path(), store_.station(), serial);
    QObject::connect(window, &archive::ui::ChecksWindow::failed, window,
                     [this](const QString& message) { seam_.showError(message); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    Keep(window);
    window->show();
}

// Decides whether the checks have to be read first. Several downloads, or one listed from the
// server, open the window at once without checks; a single one from the station's archive takes a
// trip to the worker before the window appears.
void InspectionArchive::ShowStatistics(std::vector<archive::Download> downloads,
                                       bool limitsChangeable) {
    // One download of the station's own archive states its means'
    // uncertainty, from the checks found for it there.
    if (downloads.size() != 1 || !limitsChangeable)
        return OpenStatistics(std::move(downloads), limitsChangeable, std::nullopt);
    // The settings are read here on the window thread; the worker gets just the number of days.
    const int period = documents::LoadProtocolDetails(*settings::UserSettings()).checkPeriodDays;
    // The answer is tied to answers_ and not to the archive window, so the statistics open even if
    // that window was closed during the read.
    storing_->post<archive::Outcome<std::vector<archive::ScaleCheck>>>(
        &answers_, archive::ArchiveWorker::Kind::Read,
        [download = downloads.front(), period](archive::ArchiveStore& store) {
            return store.checksFor(download, period);
        },
        [this, downloads](archive::Outcome<std::vector<archive::ScaleCheck>> checks) {
            Guarded(dialogs_, [&] {
                // Checks that could not be read do not stop the statistics: the window opens
                // without them and no error is shown.
                OpenStatistics(
                    downloads, true,
                    checks.ok() ? std::optional(std::move(checks.value())) : std::nullopt);
            });
        });
}

void InspectionArchive::OpenStatistics(std::vector<archive::Download> downloads,
                                       bool limitsChangeable,
                                       std::optional<std::vector<archive::ScaleCheck>> checks) {
    // A null worker goes with limits that may not be changed, so such a window has no archive to
    // write them to.
    auto* window = new archive::ui::StatisticsWindow(
        std::move(downloads), limitsChangeable ? storing_.get() : nullptr, seam_,
        documents::LoadPlausibleRanges(*settings::UserSettings()), std::move(checks));
    // The list shows each download's verdict, which new limits change.
    QObject::connect(window, &archive::ui::StatisticsWindow::limitsChanged, window, [this] {
        if (archiveWindow_) archiveWindow_->reload();
    });
    window->setAttribute(Qt::WA_DeleteOnClose);
    Keep(window);
    window->show();
}

void InspectionArchive::ExportCsv(std::vector<archive::Download> downloads) {
    // The filter is in Qt's form here; the seam's function converts it through DialogFilter.
    const std::optional<QString> path = seam_.chooseSaveFile(
        QCoreApplication::translate("InspectionArchive", "Экспорт CSV"),
        QStringLiteral("results.csv"),
        QCoreApplication::translate("InspectionArchive", "CSV (*.csv);;Все файлы (*)"));
    if (!path) return;
    // A write: the file is finished even when the program closes meanwhile.
    storing_->post<std::optional<archive::ArchiveError>>(
        &answers_, archive::ArchiveWorker::Kind::Write,
        [path = *path, downloads = std::move(downloads), format = archive::CsvFormatFor(QLocale())](
            archive::ArchiveStore&) { return archive::WriteCsv(path, downloads, format); },
        [this](const std::optional<archive::ArchiveError>& error) {
            if (error) seam_.showError(error->Message());
        });
}

// The common path of the commands on stored downloads. from is used at once, to post the read; a
// callback that needs it again may rely on it, because then runs only while owner, which keeps
// from alive, still exists.
void InspectionArchive::Load(archive::ArchiveWorker& from, QObject* owner,
                             std::vector<archive::DownloadId> ids,
                             std::function<void(std::vector<archive::Download>)> then) {
    from.post<archive::Outcome<std::vector<archive::Download>>>(
        &answers_, archive::ArchiveWorker::Kind::Read,
        [ids = std::move(ids)](archive::ArchiveStore& store) {
            return archive::LoadDownloads(store, ids);
        },
        [this, owner = QPointer<QObject>(owner),
         then = std::move(then)](archive::Outcome<std::vector<archive::Download>> loaded) {
            // A null owner passed in looks the same as one that has gone: then is not called and
            // no error is told.
            if (!owner) return;
            // then opens windows and dialogs and may throw; the guard turns that into an error box
            // before it reaches the event loop.
            Guarded(dialogs_, [&] {
                if (!loaded.ok()) return seam_.showError(loaded.error().Message());
                then(std::move(loaded.value()));
            });
        });
}

void InspectionArchive::OpenReport(const archive::Download& download) {
    auto* window = new ArchivedReportWindow(download);
    Keep(window);
    window->show();
}

// The bytes the main window's save writes for that report: its lines as the
// report memo displays them.
void InspectionArchive::SaveReport(const archive::Download& download) {
    // Written directly in the "name|pattern" form, as this dialog does not pass through the seam.
    FileDialog dialog(
        FileDialog::Kind::Save,
        QCoreApplication::translate("InspectionArchive", "Результат|*.txt|Все файлы|*.*"));
    dialog.title = QCoreApplication::translate("InspectionArchive", "Сохранить результаты");
    if (!dialogs_.Execute(dialog)) return;
    SaveResultsFile(dialogs_, dialog.fileName,
                    typeset::ReportDisplayLines(archive::ReportOf(download).lines));
}

void InspectionArchive::PrintReport(const archive::Download& download) {
    // No printer, or a declined choice, ends the command before the report is rebuilt.
    modules::Printer* printer = printer_.Get(dialogs_);
    if (!printer || !dialogs_.ChoosePrinter(*printer)) return;
    const results::Report report = archive::ReportOf(download);
    const results::ReportEdits edits = archive::EditsOf(download);
    PrintResults(dialogs_, *printer, {report.table, report.summary, edits});
}

void InspectionArchive::IssueProtocol(archive::ArchiveWorker& from, QObject* owner,
                                      archive::DownloadId id) {
    // Capturing from by reference is sound because Load skips this callback once owner has gone.
    // owner becomes a weak pointer in the call, as the dialogs that follow can outlast it.
    Load(from, owner, {id}, [this, &from, id, owner](std::vector<archive::Download> loaded) {
        PrintOrWriteProtocol(from, owner, id, loaded[0]);
    });
}

// Runs in three stages: the operator's choices on the window thread, the issue of the number and
// the writing of any PDF on from's thread, then messages or printing back on the window thread.
// From the first stage on, path holds a value for a PDF and is empty for a printer, and the later
// stages tell the two apart by it.
void InspectionArchive::PrintOrWriteProtocol(archive::ArchiveWorker& from,
                                             const QPointer<QObject>& owner, archive::DownloadId id,
                                             const archive::Download& download) {
    const auto settings = settings::UserSettings();
    documents::ProtocolDetails details =
        documents::DetailsFor(documents::LoadProtocolDetails(*settings), download);
    const auto output = dialogs_.AskProtocol(details);
    if (!output) return;
    // Kept as soon as the details are accepted, even if the file or printer choice below is then
    // cancelled.
    documents::SaveProtocolDetails(*settings, details);

    std::optional<QString> path;
    modules::Printer* printer = nullptr;
    if (*output == ProtocolOutput::Pdf) {
        path =
            seam_.chooseSaveFile(QObject::tr("Сохранить протокол"),
                                 documents::ProtocolFileName(download), QObject::tr("PDF (*.pdf)"));
        if (!path) return;
        // "a.PDF" stays as it is, "report" becomes "report.pdf" and "report.txt" becomes
        // "report.txt.pdf".
        if (!path->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) *path += ".pdf";
    } else if (printer = printer_.Get(dialogs_); !printer || !dialogs_.ChoosePrinter(*printer)) {
        return;
    }
    // The number is issued, and the file written, on the archive's worker;
    // a printer is fed from the window thread when the number has come.
    struct Issued {
        // A failed write shows up twice, as the issue's error and in fileError; the separate text
        // lets the message name the file.
        archive::Outcome<archive::ProtocolIssue> issue;
        std::optional<QString> fileError;
        QString logo;
        std::optional<documents::LogoLeftOut> logoLeftOut;
    };
    // Taken once, so the frozen text and the issued number carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    // from is a plain reference that lives no longer than owner, so this test must stay after the
    // last dialog and before the post.
    if (!owner) return;  // the archive window went while the operator chose
    from.post<Issued>(
        &answers_, archive::ArchiveWorker::Kind::Write,
        [id, download, now, path, details,
         program = documents::ProgramText()](archive::ArchiveStore& store) {
            // What a new revision would say, with the checks its scales rely
            // on; a reprint says what its revision froze.
            auto checks = store.checksFor(download, details.checkPeriodDays);
            // Without the checks the frozen text cannot be built, so no number is asked for.
            if (!checks.ok()) return Issued{checks.error(), std::nullopt, {}, std::nullopt};
            const QString frozen =
                archive::FrozenText(archive::FreezeFor(download, details.lab, details.method, now,
                                                       program, details.plausible, checks.value()));
            const QString& prefix = details.lab.protocolPrefix;
            // The number, and its journal line, are kept only once the file
            // is written, and only when the lab's rule on checks allows it.
            std::optional<QString> fileError;
            // Handed to issueProtocol to make the outcome of the delivery decide the issue: an
            // empty result accepts it, an error rejects it.
            const auto deliver =
                [&](const archive::ProtocolIssue& issue) -> std::optional<archive::ArchiveError> {
                // Comes before the writing, so a refused protocol leaves no file behind.
                if (auto refused = archive::RefusalWithoutValidCheck(
                        details.onlyWithValidCheck, checks.value(), issue, store.path()))
                    return refused;
                // For a printer there is nothing to write here, so the issue is accepted before a
                // page is printed.
                if (!path) return std::nullopt;
                fileError = documents::WriteIssuedProtocolPdf(*path, download, issue);
                if (!fileError) return std::nullopt;
                return archive::ArchiveError{archive::Problem::CannotWrite, *path, *fileError};
            };
            auto issue = store.issueProtocol(id, now, prefix, frozen, deliver);
            // A reprint shows the logo its revision named.
            QString logo;
            std::optional<documents::LogoLeftOut> logoLeftOut;
            // Looked up just for a PDF that was written; when printing, logo and logoLeftOut stay
            // empty.
            if (path && !fileError && issue.ok()) {
                logo = archive::LogoOf(issue.value());
                logoLeftOut = documents::LogoLeftOutOf(logo);
            }
            return Issued{std::move(issue), fileError, logo, logoLeftOut};
        },
        [this, download, path, printer](const Issued& issued) {
            // Tied to answers_, so the outcome is told even if the archive window closed while the
            // protocol was being issued.
            Guarded(dialogs_, [&] {
                // Tested before the issue itself, which has failed too in this case, so that the
                // operator sees the file's path and the reason.
                if (path && issued.fileError)
                    return seam_.showError(
                        QObject::tr("%1: протокол не записан (%2)").arg(*path, *issued.fileError));
                if (!issued.issue.ok()) return seam_.showError(issued.issue.error().Message());
                // Reached once a number has been issued, for both outputs and before any printing.
                documents::KeepIssuedPrefix(*settings::UserSettings(), issued.issue.value().number);
                if (path) {
                    // A missing logo does not undo the protocol: the file and its number stand,
                    // and the operator is told the reason.
                    if (issued.logoLeftOut)
                        seam_.showError(
                            QObject::tr("%1: протокол записан без логотипа лаборатории %2 (%3).")
                                .arg(*path, issued.logo,
                                     documents::ReasonText(*issued.logoLeftOut)));
                    return;
                }
                const auto revision = archive::RevisionOf(download, issued.issue.value());
                // A revision that cannot be rebuilt and a failed print give the same message. The
                // number was issued earlier, on the worker, and is not withdrawn here.
                if (!revision || !PrintProtocol(*printer, revision->Inputs()))
                    seam_.showError(
                        QObject::tr("Не удалось напечатать протокол. Проверьте принтер."));
            });
        });
}

void InspectionArchive::Keep(QWidget* window) {
    // Entries of deleted windows are dropped on each addition, so the list does not grow over a
    // long run: with three kept and two since deleted, the next call leaves two.
    std::erase_if(windows_, [](const QPointer<QWidget>& kept) { return kept.isNull(); });
    windows_.emplace_back(window);
}

void InspectionArchive::CloseWindows() {
    // The pointers are weak, so a window the operator closed and Qt has deleted is skipped.
    for (const QPointer<QWidget>& window : windows_)
        if (window) window->close();
    windows_.clear();
}

}  // namespace ui
