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
#include "archive/Uploader.h"
#include "ui/UserDialogs.h"
#include "ui/archive/ArchiveUiSeam.h"
#include "ui/archive/ArchiveWindow.h"

class QPrinter;
class QWidget;

namespace ui {

class InspectionArchive {
public:
    // With the lab's server named (VIRAN3K_ARCHIVE_SERVER), stored downloads
    // are also sent there in the background, and the archive window lists
    // every station's; the first failure to reach it is told once a run.
    InspectionArchive(UserDialogs& dialogs, QPrinter& printer, const QString& path,
                      const std::optional<QString>& server);
    ~InspectionArchive();

    // Stores the download on the archive's worker thread; then, on the
    // window thread, stored(true) once it is in the archive, or the
    // operator told why not and stored(false).
    void Store(const archive::Download& download, std::function<void(bool)> stored);
    // A download handed to Store has not been answered yet.
    bool Storing() const { return storesAwaited_ > 0; }

    // "Архив измерений"
    void OpenArchiveWindow();
    // "Журнал": the archive's changes and the scales exchanged, newest first.
    void OpenJournalWindow();
    // "Протокол контроля твёрдости" of a stored download: the lab's details
    // and the method asked (and kept), the protocol's number issued in that
    // archive, then a PDF file written or the protocol printed. True when
    // the protocol went out.
    bool IssueProtocol(archive::ArchiveStore& from, archive::DownloadId id);
    // The download the last Store kept, for its protocol.
    std::optional<archive::DownloadId> LastStored() const { return lastStored_; }
    // "Статистика": per scale, with tolerances and charts.
    void ShowStatistics(std::vector<archive::Download> downloads);
    // One row per result, in the format of the user's locale.
    void ExportCsv(const std::vector<archive::Download>& downloads);

    // The windows it opened, for closing them with the main window.
    void CloseWindows();

    archive::ArchiveStore& Archive() { return store_; }
    // The worker that stores downloads; the main window reads the archive's
    // objects on it too.
    archive::ArchiveWorker& Worker() { return *storing_; }
    archive::ui::ArchiveWindow* ArchiveWindow() const { return archiveWindow_; }
    const archive::ui::ArchiveUiSeam& Seam() const { return seam_; }

private:
    void OpenReport(archive::ArchiveStore& from, archive::DownloadId id);
    void SaveReport(archive::ArchiveStore& from, archive::DownloadId id);
    void PrintReport(archive::ArchiveStore& from, archive::DownloadId id);
    std::optional<archive::Download> Load(archive::ArchiveStore& from, archive::DownloadId id);
    void ShareThroughServer(const QString& server);
    // A damaged archive this window's store set aside is told once, whichever
    // call found it.
    void TellSetAside();
    void Keep(QWidget* window);

    UserDialogs& dialogs_;
    QPrinter& printer_;
    archive::ArchiveStore store_;
    archive::ui::ArchiveUiSeam seam_;
    QPointer<archive::ui::ArchiveWindow> archiveWindow_;
    std::unique_ptr<archive::Uploader> uploader_;
    std::vector<QPointer<QWidget>> windows_;
    std::optional<archive::DownloadId> lastStored_;
    // Where the storing worker's answers arrive; it outlives the worker.
    QObject answers_;
    int storesAwaited_ = 0;
    // Goes first: every download handed to it is stored before it ends.
    std::unique_ptr<archive::ArchiveWorker> storing_;
};

}  // namespace ui
