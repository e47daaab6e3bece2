// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' side of the inspection archive: every download that got the
// instrument's reply is stored; the archive window, the reports rebuilt
// from it, statistics, charts and CSV export open from here. A failure of
// the archive costs no report: the operator is told what and why, and the
// next download tries again.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/ArchiveWorker.h"
#include "archive/Download.h"
#include "archive/ScaleExchange.h"
#include "archive/Uploader.h"
#include "instrument/Durations.h"
#include "ui/SharedPrinter.h"
#include "ui/UserDialogs.h"
#include "ui/archive/ArchiveUiSeam.h"
#include "ui/archive/ArchiveWindow.h"

class QWidget;

namespace ui {

class InspectionArchive {
public:
    // With the lab's server named (VIRAN3K_ARCHIVE_SERVER), stored downloads
    // are also sent there in the background, and the archive window lists
    // every station's; the first failure to reach it is told once a run.
    // durations: how long the lab's server is waited for and tried again.
    InspectionArchive(UserDialogs& dialogs, SharedPrinter& printer, const QString& path,
                      const std::optional<QString>& server,
                      const instrument::Durations& durations = {});
    ~InspectionArchive();

    // Stores the download on the archive's worker thread; then, on the
    // window thread, stored(true) once it is in the archive, or the
    // operator told why not and stored(false).
    void Store(const archive::Download& download, std::function<void(bool)> stored);
    // Journals a scale exchanged with the tester, on the same worker; a
    // failure is told when it comes, after whatever the exchange told.
    void JournalScaleExchange(const archive::ScaleExchange& exchange);
    // A download handed to Store or an exchange to journal has not been answered yet.
    bool Storing() const { return storesAwaited_ > 0; }

    // "Архив измерений"
    void OpenArchiveWindow();
    // "Журнал": the archive's changes and the scales exchanged, newest first.
    void OpenJournalWindow();
    // "Проверки прибора": the checks on the reference blocks, the
    // instrument of that serial number chosen (empty: every one).
    void OpenChecksWindow(const std::string& serial);
    // "Протокол контроля твёрдости" of a stored download: the download read
    // on from's thread, then the lab's details and the method asked (and
    // kept), the protocol's number issued in that archive (on from's thread
    // again), then a PDF file written or the protocol printed. Returns at
    // once; owner owns from (the archive window, or Answers() for Worker()),
    // and nothing more is done once it has gone.
    void IssueProtocol(archive::ArchiveWorker& from, QObject* owner, archive::DownloadId id);
    // The download the last Store kept, for its protocol.
    std::optional<archive::DownloadId> LastStored() const { return lastStored_; }
    // That download as the archive holds it: with its id and its own limits.
    const std::optional<archive::Download>& LastStoredDownload() const {
        return lastStoredDownload_;
    }
    // "Статистика": per scale, with each download's limits and charts;
    // limits typed there are set in this station's archive when changeable.
    void ShowStatistics(std::vector<archive::Download> downloads, bool limitsChangeable);
    // One row per result, in the format of the user's locale; the file is
    // written on the archive's worker, a failure told when it answers.
    void ExportCsv(std::vector<archive::Download> downloads);
    // The worker of this station's archive, which stores every download
    // (the main window reads the archive's objects on it too), and where
    // its answers arrive.
    archive::ArchiveWorker& Worker() { return *storing_; }
    QObject& Answers() { return answers_; }

    // The windows it opened, for closing them with the main window.
    void CloseWindows();

    archive::ArchiveStore& Archive() { return store_; }
    archive::ui::ArchiveWindow* ArchiveWindow() const { return archiveWindow_; }
    const archive::ui::ArchiveUiSeam& Seam() const { return seam_; }

    // How the lab's server is doing, in a sentence, each time that changes:
    // away (and why), or back again. Never a box: the server being away
    // costs the inspector nothing, the downloads wait on this station.
    void NoteServerTo(std::function<void(const QString&)> note) { noteServer_ = std::move(note); }

private:
    void OpenStatistics(std::vector<archive::Download> downloads, bool limitsChangeable,
                        std::optional<std::vector<archive::ScaleCheck>> checks);
    void OpenReport(const archive::Download& download);
    void SaveReport(const archive::Download& download);
    void PrintReport(const archive::Download& download);
    void PrintOrWriteProtocol(archive::ArchiveWorker& from, const QPointer<QObject>& owner,
                              archive::DownloadId id, const archive::Download& download);
    // Reads the downloads on from's thread; then, on the window thread,
    // then(downloads) unless owner (from's) has gone or the read failed (told).
    void Load(archive::ArchiveWorker& from, QObject* owner, std::vector<archive::DownloadId> ids,
              std::function<void(std::vector<archive::Download>)> then);
    void ShareThroughServer(const QString& server);
    void NoteServerStatus();
    // A damaged archive this window's store set aside is told once, whichever
    // call found it.
    void TellSetAside();
    void Keep(QWidget* window);

    UserDialogs& dialogs_;
    const instrument::Durations durations_;
    SharedPrinter& printer_;
    archive::ArchiveStore store_;
    archive::ui::ArchiveUiSeam seam_;
    QPointer<archive::ui::ArchiveWindow> archiveWindow_;
    std::unique_ptr<archive::Uploader> uploader_;
    std::vector<QPointer<QWidget>> windows_;
    std::optional<archive::DownloadId> lastStored_;
    std::optional<archive::Download> lastStoredDownload_;
    // Where the storing worker's answers arrive; it outlives the worker.
    QObject answers_;
    int storesAwaited_ = 0;
    std::function<void(const QString&)> noteServer_;
    // Whether the server was last found away, so that its return is told.
    bool serverAway_ = false;
    // Goes first: every download handed to it is stored before it ends.
    std::unique_ptr<archive::ArchiveWorker> storing_;
};

}  // namespace ui
