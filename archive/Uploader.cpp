/*
 * Carries what waits in the station's archive to the server on one background thread. A round
 * counts the waiting downloads, opens the server, sends downloads in batches, then journal
 * entries, and last brings the protocol mark up to the server's number. Whether the round ended in
 * an error decides if the thread then sleeps until nudged or for a growing delay. The flags, the
 * status and the pointer to the server connection are shared under one mutex; it is not held
 * across a round, and signals are emitted with it released, so a receiver may ask for the status.
 */
#include "archive/Uploader.h"

#include <QCoreApplication>
#include <algorithm>

#include "archive/ProtocolMark.h"

namespace archive {

Uploader::Uploader(QString archivePath, ServerAddress server, UploaderOptions options,
                   QObject* parent)
    : QObject(parent),
      archivePath_(std::move(archivePath)),
      address_(std::move(server)),
      options_(std::move(options)) {
    status_.serverConfigured = true;
}

void Uploader::start() {
    // A second call while the thread exists does nothing. After stop() a new thread would find
    // stopping_ still set and end without a round.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

// The thread uses this object's members, so it has to be joined before they are destroyed.
Uploader::~Uploader() {
    stop();
}

void Uploader::nudge() {
    {
        // Setting the flag under the lock keeps a nudge from slipping in between the thread's
        // check and its sleep.
        const std::lock_guard lock(mutex_);
        nudged_ = true;
    }
    wake_.notify_all();
}

void Uploader::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // The flag and the abort share one lock with run(): either the connection is already
        // published and is broken off here, or run() sees the flag when it publishes it.
        if (server_) server_->abort();
    }
    wake_.notify_all();
    // The lock is released by now, as run() needs it to finish. A thread cannot join itself, so a
    // call from the uploader's own thread only leaves the flag set.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

UploadStatus Uploader::status() const {
    const std::lock_guard lock(mutex_);
    return status_;
}

bool Uploader::stopping() const {
    const std::lock_guard lock(mutex_);
    return stopping_;
}

void Uploader::run() {
    // Its own connections to the station's archive and the server, made,
    // used and closed on this thread.
    ArchiveStore local(archivePath_, {.station = options_.station});
    ArchiveStore server(address_, {.station = options_.station});
    auto retry = options_.firstRetry;
    std::unique_lock lock(mutex_);
    server_ = &server;
    // A stop that came before the connection existed breaks it off now.
    if (stopping_) server.abort();
    while (!stopping_) {
        // Cleared before the round, not after: a nudge that comes during it stays set, and the
        // wait below returns at once for another round.
        nudged_ = false;
        lock.unlock();
        const auto failure = uploadWaiting(local, server);
        if (const auto setAside = local.takeSetAside()) emit archiveSetAside(setAside->Message());
        // An upload broken off by stop() also ends in an error, which is not reported as a
        // failure.
        if (failure && !stopping()) reportFailure(*failure);
        lock.lock();
        if (!failure) {
            retry = options_.firstRetry;
            wake_.wait(lock, [this] { return nudged_ || stopping_; });
        } else {
            // A nudge does not cut the wait short: a server that is down
            // is not asked again after every download.
            wake_.wait_for(lock, retry, [this] { return stopping_; });
            // With 1 s and 60 s the waits are 1, 2, 4, 8, 16, 32 and then 60, since 64 is capped.
            retry = std::min(retry * 2, options_.longestRetry);
        }
    }
    // Cleared under the lock before the store is destroyed, so stop() cannot reach a dead
    // connection.
    server_ = nullptr;
}

std::optional<ArchiveError> Uploader::uploadWaiting(ArchiveStore& local, ArchiveStore& server) {
    auto count = local.waitingCount();
    if (!count.ok()) return count.error();
    {
        const std::lock_guard lock(mutex_);
        status_.pending = count.value();
    }
    emit statusChanged();
    // Reaching the server is checked even with nothing to send, so the
    // status says whether the lab's archive can be listed.
    if (auto opened = server.open(); !opened.ok()) return opened.error();
    {
        const std::lock_guard lock(mutex_);
        status_.reachable = true;
    }
    for (;;) {
        // Downloads noted or set aside no longer wait, so each pass gets the next ones: with a
        // batch of 50, 120 waiting go as 50, 50 and 20, and an empty list ends the loop.
        auto ids = local.waiting(options_.batch);
        if (!ids.ok()) return ids.error();
        if (ids.value().empty()) break;
        // Received by the server but not yet noted here. The early returns below note these first,
        // so a failure later in the batch does not send them again.
        QList<qint64> sent;
        for (const DownloadId id : ids.value()) {
            if (stopping()) return noteUploaded(local, sent);
            auto download = local.load(id);
            // Deleted since it was found waiting: nothing to send.
            if (!download.ok() && download.error().problem == Problem::NotFound) continue;
            // If the noting fails too, its error is the one returned.
            if (!download.ok()) return noteUploaded(local, sent).value_or(download.error());
            if (auto received = server.receive(download.value(), QDateTime::currentDateTimeUtc());
                !received.ok()) {
                const ArchiveError error = received.error();
                // A refusal concerns this download alone, so the round goes on; another error ends
                // the round and leaves the download waiting.
                if (error.problem == Problem::Refused) {
                    if (auto notSetAside = setAsideRefused(error, [&](const QString& reason) {
                            return local.setAsideRefused(id, reason);
                        }))
                        return noteUploaded(local, sent).value_or(*notSetAside);
                    const std::lock_guard lock(mutex_);
                    // Downloads stored after the count can be sent in the same round, so the
                    // figure is held at 0: counted 2, sent 3.
                    status_.pending = std::max<int64_t>(0, status_.pending - 1);
                    continue;
                }
                return noteUploaded(local, sent).value_or(error);
            }
            sent.push_back(id);
        }
        if (auto error = noteUploaded(local, sent)) return error;
    }
    if (auto error = uploadJournal(local, server)) return error;
    // A reinstalled station, or one whose archive file was lost with its
    // mark, goes on after the protocol numbers the server holds of it.
    const auto last = server.lastSequenceOf(server.station());
    if (!last.ok()) return last.error();
    // The mark is only ever raised: a server number of 15 lifts a mark of 12, while 9 leaves it
    // alone.
    if (last.value() > ReadProtocolMark(archivePath_))
        if (auto notMarked = WriteProtocolMark(archivePath_, last.value()))
            return ArchiveError{Problem::CannotWrite, ProtocolMarkPath(archivePath_), *notMarked};
    {
        const std::lock_guard lock(mutex_);
        status_.lastError.clear();
        status_.lastSuccess = QDateTime::currentDateTimeUtc();
    }
    emit statusChanged();
    return std::nullopt;
}

// After the downloads, so an entry never reaches the server before the
// download it tells about; each entry once, by its uuid, as downloads go.
std::optional<ArchiveError> Uploader::uploadJournal(ArchiveStore& local, ArchiveStore& server) {
    for (;;) {
        auto entries = local.waitingJournal(options_.batch);
        if (!entries.ok()) return entries.error();
        if (entries.value().empty()) return std::nullopt;
        std::vector<qint64> sent;
        std::optional<ArchiveError> failure;
        for (const JournalEntry& entry : entries.value()) {
            if (stopping()) break;
            if (auto received = server.receiveJournal(entry, QDateTime::currentDateTimeUtc());
                !received.ok()) {
                if (received.error().problem == Problem::Refused) {
                    failure = setAsideRefused(received.error(), [&](const QString& reason) {
                        return local.setAsideRefusedJournal(entry.id, reason);
                    });
                    if (!failure) continue;
                } else {
                    failure = received.error();
                }
                // Leaves the loop instead of returning, so the entries already received are marked
                // first.
                break;
            }
            sent.push_back(entry.id);
        }
        if (!sent.empty()) {
            if (auto marked = local.markJournalUploaded(sent, QDateTime::currentDateTimeUtc());
                !marked.ok())
                return marked.error();
        }
        // After a stop the unsent entries still wait, and without this check the outer loop would
        // fetch them again endlessly.
        if (failure || stopping()) return failure;
    }
}

// Noting it locally after the server's commit: if the program ends in
// between, the next run sends it again and the server keeps its first copy.
std::optional<ArchiveError> Uploader::noteUploaded(ArchiveStore& local, const QList<qint64>& ids) {
    if (ids.isEmpty()) return std::nullopt;
    if (auto marked = local.markUploaded({ids.begin(), ids.end()}, QDateTime::currentDateTimeUtc());
        !marked.ok())
        return marked.error();
    {
        const std::lock_guard lock(mutex_);
        status_.pending = std::max<int64_t>(0, status_.pending - ids.size());
    }
    emit uploaded(ids);
    emit statusChanged();
    return std::nullopt;
}

std::optional<ArchiveError> Uploader::setAsideRefused(
    const ArchiveError& refusal, const std::function<Outcome<Done>(const QString&)>& setAside) {
    // Set aside before it is counted or announced. Were a failure here ignored, the same record
    // would be fetched and refused again. The pending count is left to the caller, as journal
    // entries are not part of it.
    if (auto kept = setAside(refusal.Message()); !kept.ok()) return kept.error();
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        ++status_.refused;
        first = !refusedBefore_;
        refusedBefore_ = true;
    }
    if (first)
        emit firstRefusal(QCoreApplication::translate(
                              "Uploader",
                              "Сервер архива не принял запись этой станции. Она оставлена в "
                              "архиве станции и больше не отправляется; остальные измерения "
                              "отправляются.\n%1")
                              .arg(refusal.Message()));
    emit statusChanged();
    return std::nullopt;
}

void Uploader::reportFailure(const ArchiveError& error) {
    const QString message =
        QCoreApplication::translate(
            "Uploader",
            "Измерения сохраняются на этой станции и будут отправлены на сервер, "
            "когда связь восстановится.\n%1")
            .arg(error.Message());
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        // Other failures, such as one in the station's own archive, say nothing about the
        // connection and leave this as it was.
        if (error.problem == Problem::Unreachable) status_.reachable = false;
        status_.lastError = error.Message();
        first = !failedBefore_;
        failedBefore_ = true;
    }
    if (first) emit firstFailure(message);
    emit statusChanged();
}

}  // namespace archive
