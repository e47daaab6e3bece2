// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Архив измерений": the list of stored downloads, searched by text and
// narrowed to a period, an object, a scale and a verdict, with the commands
// on the selected ones. Reading them is a callback; the changes the archive
// journals (deleting with a reason, restoring, a download's object and
// limits) the window makes itself, on its worker, and it opens the journal.
// Nothing it offers removes a stored download for good.
//
// With the lab's server set (shareThrough), it lists every station's
// downloads from the server while the server can be reached, and this
// station's own archive otherwise, saying which one it shows; a column
// tells whether each download has reached the server, another its station,
// and the list can be narrowed to one station.
//
// The list is read on worker threads, one for each archive, so the window
// never waits on the archive file or the server: a search is made a
// quarter of a second after the last key, and a server that says nothing
// for a while is left for this station's own archive until it answers.
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "archive/ArchiveWorker.h"
#include "archive/DownloadListModel.h"
#include "archive/Uploader.h"
#include "instrument/Durations.h"
#include "ui/archive/ArchiveUiSeam.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace archive::ui {

class ObjectChooser;

// from: the worker of the archive the window lists when the command is
// given, the station's own or the lab's server; the ids are that archive's
// own. The commands read the downloads there, never on the window thread.
struct ArchiveActions {
    std::function<void(ArchiveWorker& from, DownloadId)> open;  // double click or Enter on a line
    std::function<void(ArchiveWorker& from, DownloadId)> saveToFile;
    std::function<void(ArchiveWorker& from, DownloadId)> print;
    std::function<void(ArchiveWorker& from, DownloadId)> protocol;  // "Протокол…"
    std::function<void(ArchiveWorker& from, const std::vector<DownloadId>&)> exportCsv;
    std::function<void(ArchiveWorker& from, const std::vector<DownloadId>&)> statistics;
};

class ArchiveWindow : public QWidget {
    Q_OBJECT

public:
    // serverPatience: how long a page of the lab's list may take before this
    // station's own list is shown instead.
    ArchiveWindow(ArchiveStore& store, ArchiveActions actions, ArchiveUiSeam seam,
                  std::chrono::milliseconds serverPatience = instrument::Durations{}.serverPatience,
                  QWidget* parent = nullptr);
    ~ArchiveWindow() override;

    // Shows the lab's archive from now on. The uploader tells whether the
    // server was reached and which downloads went up; it must outlive the
    // window.
    void shareThrough(Uploader& uploader);

    // Reads the list again, after the archive changed; with a server set,
    // from the server if it can be reached, from this station's archive if not.
    void reload();
    std::vector<DownloadId> selectedIds() const;
    // The selected downloads as the list names them, one a line: time,
    // description, object and protocol.
    QString selectedNames() const;
    // Whether any selected download has a protocol.
    bool selectedHaveProtocol() const;
    // Deletes or restores the selected downloads, asking why.
    void deleteOrRestoreSelected(bool deleting);
    // The archive listed now, which the ids belong to.
    ArchiveStore& shownStore() const { return model_.store(); }
    // The worker that reads the archive listed now.
    ArchiveWorker& shownWorker() const;
    bool showsServer() const;

    // The parts, for the program's keyboard handling and for tests.
    DownloadListModel& model() { return model_; }
    QTableView* table() const { return table_; }
    QLineEdit* searchBox() const { return search_; }
    QCheckBox* periodBox() const { return period_; }
    QDateEdit* fromDate() const { return from_; }
    QDateEdit* toDate() const { return to_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* protocolButton() const { return protocol_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* statisticsButton() const { return statistics_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* restoreButton() const { return restore_; }
    QPushButton* batchButton() const { return batch_; }
    QPushButton* journalButton() const { return journal_; }
    ObjectChooser* objectFilter() const { return object_; }
    QComboBox* scaleBox() const { return scale_; }
    QComboBox* verdictBox() const { return verdict_; }
    QCheckBox* deletedBox() const { return deleted_; }
    QComboBox* stationBox() const { return station_; }
    QLabel* sourceLabel() const { return source_; }
    // Nothing asked of the archive is still awaited: no search waiting for
    // the last key, no page, no list of stations or objects, no change.
    bool settled() const;

    // "Удалить": asks why, then takes the selected downloads out of the list.
    void deleteSelected();
    // "Восстановить": the selected deleted downloads back in the list.
    void restoreSelected();
    // "Объект и допуски…" of the selected download.
    void editSelected();
    // On the server's list, the station's own archive issues the protocol
    // of its own download, under the id the download has there.
    void issueProtocolOfSelected();
    // "Журнал", narrowed to the selected download when there is one.
    void openJournal();

private:
    void applyFilter();
    void onListBusy(bool busy);
    void onFirstPage();
    void showStations(const Outcome<std::vector<QString>>& names);
    void updateButtons();
    void openRow(int row);
    void listLocal(const QString& why);
    void fillStations();
    void onUploadStatus();
    void noteScales(const QModelIndex& parent, int first, int last);
    // Runs change on this station's archive; then tells a failure and lists again.
    void change(std::function<Outcome<Done>(ArchiveStore&)> change);

    ArchiveStore& local_;
    Uploader* uploader_ = nullptr;
    std::unique_ptr<ArchiveStore> server_;
    std::unique_ptr<ArchiveWorker> localWorker_;
    std::unique_ptr<ArchiveWorker> serverWorker_;
    QTimer* searchDelay_;     // the search waits for the last key
    QTimer* serverPatience_;  // how long the server may take over a page
    bool reloading_ = false;
    bool serverWasReachable_ = false;
    // The list turned back to the server after it had been away: its first
    // page says the server is back.
    bool serverCameBack_ = false;
    int stationsAwaited_ = 0;
    int changesAwaited_ = 0;
    DownloadListModel model_;
    ArchiveActions actions_;
    ArchiveUiSeam seam_;
    QTableView* table_;
    QLineEdit* search_;
    QCheckBox* period_;
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* station_;
    ObjectChooser* object_;
    QComboBox* scale_;
    QComboBox* verdict_;
    QCheckBox* deleted_;
    QLabel* source_;
    QPushButton* save_;
    QPushButton* print_;
    QPushButton* protocol_;
    QPushButton* export_;
    QPushButton* statistics_;
    QPushButton* batch_;
    QPushButton* journal_;
    QPushButton* restore_;
    QPushButton* delete_;
};

}  // namespace archive::ui
