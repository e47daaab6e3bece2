// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/InspectionArchive.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QWidget>

#include "archive/CsvExport.h"
#include "archive/FromInstrument.h"
#include "archive/ServerAddress.h"
#include "documents/ProtocolDocument.h"
#include "documents/ProtocolSettings.h"
#include "typeset/ReportLayout.h"
#include "ui/ArchivedReportWindow.h"
#include "ui/PrintJob.h"
#include "ui/ResultsFileSave.h"
#include "ui/archive/ArchiveCommands.h"
#include "ui/archive/ArchiveWindow.h"
#include "ui/archive/DeletionReasonDialog.h"
#include "ui/archive/JournalWindow.h"
#include "ui/archive/StatisticsWindow.h"

namespace ui {

namespace {

QString ArchiveCaption() {
    return QCoreApplication::translate("InspectionArchive", "Архив измерений");
}

// "CSV (*.csv);;Все файлы (*)" -> "CSV|*.csv|Все файлы|*", the form the
// program's file dialogs take.
QString DialogFilter(const QString& qtFilter) {
    static const QRegularExpression entry(QStringLiteral("^(.*) \\((.*)\\)$"));
    QStringList parts;
    for (const QString& item : qtFilter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(item.trimmed());
        parts << (match.hasMatch() ? match.captured(1) : item)
              << (match.hasMatch() ? match.captured(2) : item);
    }
    return parts.join(QLatin1Char('|'));
}

}  // namespace

InspectionArchive::InspectionArchive(UserDialogs& dialogs, QPrinter& printer, const QString& path,
                                     const std::optional<QString>& server)
    : dialogs_(dialogs),
      printer_(printer),
      store_(path),
      storing_(std::make_unique<archive::ArchiveWorker>([path, station = store_.station()] {
          return std::make_unique<archive::ArchiveStore>(path,
                                                         archive::StoreOptions{.station = station});
      })) {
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
    seam_.askReason = [this](const QString& question) {
        return archive::ui::AskDeletionReason(question, archiveWindow_);
    };
    if (server) ShareThroughServer(*server);
}

void InspectionArchive::ShareThroughServer(const QString& server) {
    const auto address = archive::ServerAddress::Parse(server);
    if (!address.ok()) return seam_.showError(address.error().Message());
    uploader_ = std::make_unique<archive::Uploader>(store_.path(), address.value());
    // Told on the windows' thread, whenever it comes; the uploader says it
    // once a run.
    QObject::connect(
        uploader_.get(), &archive::Uploader::firstFailure, uploader_.get(),
        [this](const QString& message) { seam_.showError(message); }, Qt::QueuedConnection);
    QObject::connect(
        uploader_.get(), &archive::Uploader::archiveSetAside, uploader_.get(),
        [this](const QString& message) { seam_.showError(message); }, Qt::QueuedConnection);
}

InspectionArchive::~InspectionArchive() {
    CloseWindows();
}

void InspectionArchive::Store(const archive::Download& download, std::function<void(bool)> stored) {
    struct Answer {
        archive::Outcome<archive::DownloadId> id;
        std::optional<archive::SetAside> setAside;
    };
    ++storesAwaited_;
    storing_->post<Answer>(
        &answers_, archive::ArchiveWorker::Kind::Write,
        [download](archive::ArchiveStore& store) {
            auto id = store.store(download);
            return Answer{std::move(id), store.takeSetAside()};
        },
        [this, stored = std::move(stored)](const Answer& answer) {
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
            lastStored_ = answer.id.value();
            if (uploader_) uploader_->nudge();
            if (archiveWindow_) archiveWindow_->reload();
            stored(true);
        });
}

void InspectionArchive::TellSetAside() {
    if (const auto setAside = store_.takeSetAside()) seam_.showError(setAside->Message());
}

void InspectionArchive::OpenArchiveWindow() {
    if (archiveWindow_) {
        archiveWindow_->raise();
        archiveWindow_->activateWindow();
        return;
    }
    archive::ui::ArchiveActions actions;
    // The list shows this station's archive or the lab's server: each command
    // reads the download from the archive it was listed from.
    actions.open = [this](archive::ArchiveStore& from, archive::DownloadId id) {
        OpenReport(from, id);
    };
    actions.saveToFile = [this](archive::ArchiveStore& from, archive::DownloadId id) {
        SaveReport(from, id);
    };
    actions.print = [this](archive::ArchiveStore& from, archive::DownloadId id) {
        PrintReport(from, id);
    };
    actions.protocol = [this](archive::ArchiveStore& from, archive::DownloadId id) {
        IssueProtocol(from, id);
    };
    actions.exportCsv = [this](archive::ArchiveStore& from,
                               const std::vector<archive::DownloadId>& ids) {
        archive::ui::ExportDownloadsCsv(from, ids, seam_, QLocale());
    };
    actions.statistics = [this](archive::ArchiveStore& from,
                                const std::vector<archive::DownloadId>& ids) {
        const auto loaded = archive::LoadDownloads(from, ids);
        if (!loaded.ok()) return seam_.showError(loaded.error().Message());
        ShowStatistics(loaded.value());
    };
    archiveWindow_ = new archive::ui::ArchiveWindow(store_, actions, seam_);
    TellSetAside();  // the list is the first look at the archive in some runs
    if (uploader_) archiveWindow_->shareThrough(*uploader_);
    archiveWindow_->setAttribute(Qt::WA_DeleteOnClose);
    Keep(archiveWindow_);
    archiveWindow_->show();
}

void InspectionArchive::OpenJournalWindow() {
    auto* window = new archive::ui::JournalWindow(store_.path(), store_.station());
    QObject::connect(window, &archive::ui::JournalWindow::failed, window,
                     [this](const QString& message) { seam_.showError(message); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    Keep(window);
    window->show();
}

void InspectionArchive::ShowStatistics(std::vector<archive::Download> downloads) {
    auto* window = new archive::ui::StatisticsWindow(std::move(downloads), store_, seam_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    Keep(window);
    window->show();
}

void InspectionArchive::ExportCsv(const std::vector<archive::Download>& downloads) {
    const std::optional<QString> path = seam_.chooseSaveFile(
        QCoreApplication::translate("InspectionArchive", "Экспорт CSV"),
        QStringLiteral("results.csv"),
        QCoreApplication::translate("InspectionArchive", "CSV (*.csv);;Все файлы (*)"));
    if (!path) return;
    if (const auto error = archive::WriteCsv(*path, downloads, archive::CsvFormatFor(QLocale())))
        seam_.showError(error->Message());
}

std::optional<archive::Download> InspectionArchive::Load(archive::ArchiveStore& from,
                                                         archive::DownloadId id) {
    auto loaded = from.load(id);
    if (!loaded.ok()) {
        seam_.showError(loaded.error().Message());
        return std::nullopt;
    }
    return loaded.value();
}

void InspectionArchive::OpenReport(archive::ArchiveStore& from, archive::DownloadId id) {
    if (const auto download = Load(from, id)) {
        auto* window = new ArchivedReportWindow(*download);
        Keep(window);
        window->show();
    }
}

// The bytes the main window's save writes for that report: its lines as the
// report memo displays them.
void InspectionArchive::SaveReport(archive::ArchiveStore& from, archive::DownloadId id) {
    const auto download = Load(from, id);
    if (!download) return;
    FileDialog dialog(
        FileDialog::Kind::Save,
        QCoreApplication::translate("InspectionArchive", "Результат|*.txt|Все файлы|*.*"));
    dialog.title = QCoreApplication::translate("InspectionArchive", "Сохранить результаты");
    if (!dialogs_.Execute(dialog)) return;
    SaveResultsFile(dialogs_, dialog.fileName,
                    typeset::ReportDisplayLines(archive::ReportOf(*download).lines));
}

void InspectionArchive::PrintReport(archive::ArchiveStore& from, archive::DownloadId id) {
    const auto download = Load(from, id);
    if (!download || !dialogs_.ChoosePrinter(printer_)) return;
    const results::Report report = archive::ReportOf(*download);
    const results::ReportEdits edits = archive::EditsOf(*download);
    PrintResults(dialogs_, printer_, {report.table, report.summary, edits});
}

bool InspectionArchive::IssueProtocol(archive::ArchiveStore& from, archive::DownloadId id) {
    const auto download = Load(from, id);
    if (!download) return false;
    const auto settings = documents::UserSettings();
    documents::ProtocolDetails details = documents::LoadProtocolDetails(*settings);
    const auto output = dialogs_.AskProtocol(details);
    if (!output) return false;
    documents::SaveProtocolDetails(*settings, details);

    std::optional<QString> path;
    if (*output == ProtocolOutput::Pdf) {
        path = seam_.chooseSaveFile(QObject::tr("Сохранить протокол"), QObject::tr("Протокол.pdf"),
                                    QObject::tr("PDF (*.pdf)"));
        if (!path) return false;
        if (!path->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) *path += ".pdf";
    } else if (!dialogs_.ChoosePrinter(printer_)) {
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const auto issue = from.issueProtocol(id, now);
    if (!issue.ok()) return seam_.showError(issue.error().Message()), false;
    const archive::ProtocolInputs inputs{
        *download, details.lab,      details.method,          issue.value(),
        now,       download->limits, documents::ProgramText()};
    if (path) {
        if (const auto error = documents::WriteProtocolPdf(*path, inputs)) {
            seam_.showError(QObject::tr("%1: протокол не записан (%2)").arg(*path, *error));
            return false;
        }
        return true;
    }
    if (!PrintProtocol(printer_, inputs)) {
        seam_.showError(QObject::tr("Не удалось напечатать протокол. Проверьте принтер."));
        return false;
    }
    return true;
}

void InspectionArchive::Keep(QWidget* window) {
    std::erase_if(windows_, [](const QPointer<QWidget>& kept) { return kept.isNull(); });
    windows_.emplace_back(window);
}

void InspectionArchive::CloseWindows() {
    for (const QPointer<QWidget>& window : windows_)
        if (window) window->close();
    windows_.clear();
}

}  // namespace ui
