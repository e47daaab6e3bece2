// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thread of its own for the archive's calls, so that no window waits on
// the archive file or the lab's server. It opens its own store on that
// thread (a Qt SQL connection belongs to the thread that opened it) and
// runs the jobs posted to it one at a time, in order; each job's answer is
// handed to the thread of the object posted with it, unless that object has
// gone meanwhile.
//
// Destroying the worker waits for every write posted to it (a download
// being stored is never lost); reads not yet started are dropped, and a
// read under way on the server is broken off when no write waits behind it.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "archive/ArchiveStore.h"

namespace archive {

class ArchiveWorker {
public:
    // Makes the worker's store, on the worker's thread.
    using Opener = std::function<std::unique_ptr<ArchiveStore>()>;
    enum class Kind { Read, Write };

    explicit ArchiveWorker(Opener open);
    ~ArchiveWorker();
    ArchiveWorker(const ArchiveWorker&) = delete;
    ArchiveWorker& operator=(const ArchiveWorker&) = delete;

    // Runs job with the worker's store; then answer with what it returned,
    // on receiver's thread.
    template <typename Result>
    void post(QObject* receiver, Kind kind, std::function<Result(ArchiveStore&)> job,
              std::function<void(Result)> answer) {
        QPointer<QObject> to(receiver);
        enqueue(kind, [to, job = std::move(job), answer = std::move(answer)](ArchiveStore& store) {
            auto result = std::make_shared<Result>(job(store));
            if (to)
                QMetaObject::invokeMethod(
                    to.data(), [answer, result] { answer(std::move(*result)); },
                    Qt::QueuedConnection);
        });
    }

    // Jobs posted and not yet answered, the one under way included.
    int pending() const;

private:
    struct Job {
        Kind kind;
        std::function<void(ArchiveStore&)> run;
    };
    void enqueue(Kind kind, std::function<void(ArchiveStore&)> run);
    void loop(const Opener& open);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool running_ = false;  // a job is under way
    Kind runningKind_ = Kind::Read;
    bool closing_ = false;
    ArchiveStore* store_ = nullptr;  // the worker thread's, while it lives
    std::thread thread_;
};

}  // namespace archive
