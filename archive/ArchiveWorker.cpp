// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveWorker.h"

#include <algorithm>

namespace archive {

// The thread starts here and uses the mutex, the queue and the flags at once, so thread_ must stay
// the last member declared.
ArchiveWorker::ArchiveWorker(Opener open)
    : thread_([this, open = std::move(open)] { loop(open); }) {}

ArchiveWorker::~ArchiveWorker() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        std::erase_if(jobs_, [](const Job& job) { return job.kind == Kind::Read; });
        // A read stuck on a silent server would hold the program's exit.
        if (running_ && runningKind_ == Kind::Read && jobs_.empty() && store_) store_->abort();
    }
    wake_.notify_all();
    // Returns only after loop has run the writes still queued.
    thread_.join();
}

void ArchiveWorker::enqueue(Kind kind, std::function<void(ArchiveStore&)> run) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({kind, std::move(run)});
    }
    wake_.notify_all();
}

int ArchiveWorker::pending() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size()) + (running_ ? 1 : 0);
}

void ArchiveWorker::loop(const Opener& open) {
    // Opened without the lock, so posting a job does not wait for the archive to open.
    const std::unique_ptr<ArchiveStore> store = open();
    {
        const std::lock_guard lock(mutex_);
        store_ = store.get();
    }
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
            // Closing alone does not end the loop; it ends when the queue is empty too.
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            running_ = true;
            runningKind_ = job.kind;
        }
        // Runs unlocked, so other threads can post meanwhile.
        job.run(*store);
        const std::lock_guard lock(mutex_);
        running_ = false;
    }
    // Cleared under the lock before the store is destroyed, so the destructor cannot abort a store
    // that is gone.
    const std::lock_guard lock(mutex_);
    store_ = nullptr;
}

}  // namespace archive
