// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive list for a table view, newest first, fetched a page at a time
// as the view scrolls, so opening an archive of a hundred thousand downloads
// costs one page. Texts are decoded from Windows-1251 here, for display.
// It lists one archive at a time: the station's own or the lab's server.
// Given a worker, it reads the pages on the worker's thread: a page arrives
// later, the model is busy() meanwhile, and a page asked for before the
// filter or the archive changed is thrown away when it comes.
#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/ArchiveWorker.h"

namespace archive {

class DownloadListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Time,
        Description,
        Operator,
        InspectionDate,
        ResultCount,
        Scales,
        Station,
        Upload,    // "на сервере" / "ожидает", empty while no server is set
        Protocol,  // the number of the protocol issued, if any
        Object,    // the object's designation
        Verdict,   // by the download's own limits
        ColumnCount
    };
    static constexpr int PageSize = 200;
    // A cell's data under this role: whether its download is deleted, for
    // the view to mark the line.
    static constexpr int DeletedRole = Qt::UserRole + 1;

    explicit DownloadListModel(ArchiveStore& store, QObject* parent = nullptr);

    // Forgets the rows; the view fetches the first page of the new filter.
    void setFilter(const ListFilter& filter);
    void reload();
    const ListFilter& filter() const { return filter_; }

    // Lists another archive from its first page on; through worker, which
    // opens the same archive, when one is given.
    void setStore(ArchiveStore& store, ArchiveWorker* worker = nullptr);
    ArchiveStore& store() const { return *store_; }
    // Whether the upload column tells anything: only when a server is set.
    void setUploadShown(bool shown);
    // These downloads of the listed archive have reached the server.
    void markUploaded(const QList<qint64>& ids);

    std::optional<DownloadId> idAt(int row) const;
    // The line's download is deleted (listed only when the filter asks for those).
    bool deletedAt(int row) const;
    // The line's download's uuid, which the journal names it by; empty when none.
    QString uuidAt(int row) const;
    // The station the line's download was made on; empty when none.
    QString stationAt(int row) const;
    // The last failure to read a page; the model then stops fetching until reload.
    const std::optional<ArchiveError>& lastError() const { return lastError_; }
    // A page is being read on the worker.
    bool busy() const { return busy_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void loadFailed(const archive::ArchiveError& error);
    // A page read on the worker has arrived, or none is awaited any more.
    void busyChanged(bool busy);
    // The first page of the archive and filter now set has arrived from the worker.
    void firstPageArrived();
    // The worker's store set a damaged archive aside while reading a page.
    void archiveSetAside(const QString& message);

private:
    void addPage(const std::vector<DownloadSummary>& summaries);
    void failPage(const ArchiveError& error);
    void setBusy(bool busy);

    struct Row {
        DownloadId id;
        ListPosition position;
        bool uploaded;
        bool deleted;
        QString uuid;
        QString cells[ColumnCount];  // Upload's is unused: it follows uploaded
    };

    ArchiveStore* store_;
    ArchiveWorker* worker_ = nullptr;
    // Counts resets: a page answers the reset it was asked in, or nothing.
    unsigned generation_ = 0;
    bool busy_ = false;
    bool uploadShown_ = false;
    ListFilter filter_;
    std::vector<Row> rows_;
    bool exhausted_ = false;
    std::optional<ArchiveError> lastError_;
};

}  // namespace archive
