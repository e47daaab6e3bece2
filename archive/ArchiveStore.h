// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive of downloads: one SQLite file, written so that a download is
// either whole in it or absent, whatever happens to the program or the disk.
//
// Every operation returns its result or an ArchiveError; none throws. After
// a failure the connection is closed and the next call opens the file
// afresh, so fixing the file (freeing the disk, making it writable) is
// enough for the next store to succeed.
//
// A store owns its own named connection: several stores may share one file,
// from one thread each. All calls on one store come from the thread that
// made its first call.
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "archive/ArchiveError.h"
#include "archive/Download.h"
#include "archive/Tolerance.h"

namespace archive {

// The archive file: the environment's VIRAN3K_ARCHIVE when it is set and
// not empty, otherwise viran3k/archive.sqlite in the user's data folder
// (~/.local/share/viran3k/archive.sqlite).
QString ArchivePath(const QString& environmentValue);
QString ArchivePathFromEnvironment();

struct ListFilter {
    QString text;                   // found in description or operator, any case; empty: all
    std::optional<QDateTime> from;  // downloads at or after this instant
    std::optional<QDateTime> to;    // downloads before this instant
};

// Where a page of the list ended; the next page starts after it.
struct ListPosition {
    qint64 utcMs = 0;
    DownloadId id = 0;
};

// One line of the archive list, without the raw bytes and the results.
struct DownloadSummary {
    DownloadId id = 0;
    QDateTime localTime;
    QDateTime utcTime;
    std::string description;  // Windows-1251, as typed
    std::string operatorName;
    std::string inspectionDate;
    int32_t resultCount = 0;
    std::string scales;  // the distinct scale names in order of first use, joined by ", "

    ListPosition position() const { return {utcTime.toMSecsSinceEpoch(), id}; }
};

struct StoreOptions {
    // How long a call waits for another program's write to finish.
    int busyTimeoutMs = 5000;
};

class ArchiveStore {
public:
    explicit ArchiveStore(QString path, StoreOptions options = {});
    ~ArchiveStore();
    ArchiveStore(const ArchiveStore&) = delete;
    ArchiveStore& operator=(const ArchiveStore&) = delete;

    const QString& path() const { return path_; }

    // Opens the file (creating it and its folder if need be) and brings its
    // layout up to date. Every other call does this itself when needed.
    Outcome<Done> open();

    // Adds the download with its results in one transaction; its id is
    // ignored and the new one returned.
    Outcome<DownloadId> store(const Download& download);
    // Adds several downloads in one transaction: all of them or none.
    Outcome<std::vector<DownloadId>> storeAll(const std::vector<Download>& downloads);

    // Newest first; after: the position of the last line of the previous page.
    Outcome<std::vector<DownloadSummary>> list(const ListFilter& filter,
                                               std::optional<ListPosition> after, int limit);
    Outcome<Download> load(DownloadId id);
    // Removes the download with its results.
    Outcome<Done> remove(DownloadId id);

    // Limits by scale name (Windows-1251). Setting a tolerance without
    // limits forgets the scale's entry.
    Outcome<ToleranceTable> tolerances();
    Outcome<Done> setTolerance(const std::string& scaleName, const Tolerance& tolerance);

private:
    std::optional<ArchiveError> connect();
    std::optional<ArchiveError> configure();
    std::optional<ArchiveError> migrate();
    std::optional<ArchiveError> insert(const Download& download, DownloadId& id);
    ArchiveError refuse(Problem problem, const QString& detail);
    ArchiveError fail(const QSqlError& error, Problem fallback = Problem::Other);
    void disconnect();

    QString path_;
    StoreOptions options_;
    QString connectionName_;
    QSqlDatabase db_;
    bool reopen_ = false;
};

// The downloads with these ids, in the order given; the first that fails
// fails the whole.
Outcome<std::vector<Download>> LoadDownloads(ArchiveStore& store,
                                             const std::vector<DownloadId>& ids);

}  // namespace archive
