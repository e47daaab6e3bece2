#pragma once
// Sends the station's downloads to the lab's server, local first: a
// download is stored in the station's own archive before anything else,
// and this uploader takes it from there to the server on a thread of its
// own, oldest first, each in one server transaction with its results. A
// download the server already holds (by its uuid) is not added again, so
// an upload cut off after the server's commit, or two programs uploading
// from one archive, never make a duplicate.
//
// When the server cannot be reached the uploader waits before the next
// attempt, 1 s at first and twice as long after each failure up to 60 s;
// storing and reporting never wait for it. It says so once per run
// (firstFailure), and status() tells anyone who asks how it is going.
//
// A download or journal entry the server refuses for good (a rule of the
// server's, not the server being away) is set aside in the station's
// archive with the server's reason, said once per run (firstRefusal), and
// the ones after it go up as usual.
//
// Construct it on the thread the receivers of its signals live on (the
// window's), connect its signals, then start() it. Its signals are emitted
// on its own thread, so connect them to receivers on other threads (the
// default, queued).
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "archive/ArchiveStore.h"
#include "archive/ServerAddress.h"
#include "instrument/Durations.h"

namespace archive {

struct UploadStatus {
    bool serverConfigured = false;
    bool reachable = false;  // the last attempt reached the server
    QString lastError;       // the last failure, in the inspector's words; empty after a success
    int64_t pending = 0;     // downloads waiting to go up, as last counted
    int64_t refused = 0;     // downloads and entries the server refused for good this run
    std::optional<QDateTime> lastSuccess;  // when the server last held everything there was
};

struct UploaderOptions {
    std::chrono::milliseconds firstRetry = instrument::Durations{}.firstServerRetry;
    std::chrono::milliseconds longestRetry = instrument::Durations{}.longestServerRetry;
    // Downloads noted as uploaded in the station's archive in one go.
    int batch = 50;
    // The station this archive belongs to; empty: the environment's.
    QString station{};
};

class Uploader : public QObject {
    Q_OBJECT

public:
    Uploader(QString archivePath, ServerAddress server, UploaderOptions options = {},
             QObject* parent = nullptr);
    // Stops as stop() does.
    ~Uploader() override;

    // Begins the first round at once. Connect to the signals first: that
    // round may fail, and say so, before the next statement runs.
    void start();

    // From any thread: something new waits (call after each store). The
    // uploader looks at once, or when its wait after a failure ends.
    void nudge();
    // From any thread; more than once is harmless. Breaks off a call to the
    // server that is under way, so it returns within moments even when the
    // server has stopped answering; what was not committed there stays
    // waiting in the station's archive for the next run.
    void stop();

    UploadStatus status() const;
    const ServerAddress& server() const { return address_; }

signals:
    // The first failure of this run only, with what it means for the
    // inspector; later failures go to status().
    void firstFailure(const QString& message);
    // These downloads of the station's archive (its ids) are now on the server.
    void uploaded(const QList<qint64>& ids);
    // The first download or entry of this run the server refused for good,
    // with what it means for the inspector; it is set aside, not sent again.
    void firstRefusal(const QString& message);
    void statusChanged();
    // The station's archive was found damaged and set aside by this
    // uploader (ArchiveStore::takeSetAside), with what the inspector is told.
    void archiveSetAside(const QString& message);

private:
    void run();
    // Sends everything that waits; the error that stopped it, if one did.
    std::optional<ArchiveError> uploadWaiting(ArchiveStore& local, ArchiveStore& server);
    std::optional<ArchiveError> uploadJournal(ArchiveStore& local, ArchiveStore& server);
    std::optional<ArchiveError> noteUploaded(ArchiveStore& local, const QList<qint64>& ids);
    void reportFailure(const ArchiveError& error);
    // Sets aside what the server refused with setAside and says so; the
    // error that kept it from being set aside, if one did.
    std::optional<ArchiveError> setAsideRefused(
        const ArchiveError& refusal, const std::function<Outcome<Done>(const QString&)>& setAside);
    bool stopping() const;

    const QString archivePath_;
    const ServerAddress address_;
    const UploaderOptions options_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool nudged_ = false;
    bool failedBefore_ = false;
    bool refusedBefore_ = false;
    UploadStatus status_;
    // The thread's connection to the server while it has one, for stop().
    ArchiveStore* server_ = nullptr;

    std::thread thread_;
};

}  // namespace archive
