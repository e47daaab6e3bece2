// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/HostResolution.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "instrument/Cancelling.h"

namespace instrument {

namespace {

// What the lookup's thread and its caller share; whichever lets go last
// frees the addresses not taken.
struct Lookup {
    std::string host;
    std::string port;
    std::mutex mutex;
    std::condition_variable finished;
    // Set under the mutex together with status and found; the waiting loop tests this flag, so a
    // spurious or early wake-up does no harm.
    bool done = false;
    int status = 0;
    addrinfo* found = nullptr;

    ~Lookup() {
        if (found) ::freeaddrinfo(found);
    }
};

void RunLookup(const std::shared_ptr<Lookup>& lookup) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // Runs without the mutex, so the caller can go on checking its deadline and cancel. host and
    // port need no lock: they are set before the thread starts and not changed afterwards.
    const int status = ::getaddrinfo(lookup->host.c_str(), lookup->port.c_str(), &hints, &found);
    {
        std::lock_guard lock(lookup->mutex);
        lookup->status = status;
        lookup->found = found;
        lookup->done = true;
    }
    lookup->finished.notify_one();
}

}  // namespace

Resolution ResolveWithin(const std::string& host, const std::string& port,
                         std::chrono::milliseconds limit, const std::atomic<bool>* cancel) {
    Resolution resolution;
    const auto lookup = std::make_shared<Lookup>();
    lookup->host = host;
    lookup->port = port;
    try {
        // The lambda holds its own shared_ptr, which keeps the Lookup alive after the caller has
        // given up.
        std::thread([lookup] { RunLookup(lookup); }).detach();
    } catch (const std::system_error&) {
        resolution.error = EAGAIN;
        return resolution;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Declared after lookup, so it is destroyed first: the mutex is released before the Lookup
    // that holds it can go.
    std::unique_lock lock(lookup->mutex);
    while (!lookup->done) {
        if (IsCancelled(cancel)) {
            resolution.error = ECANCELED;
            return resolution;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            resolution.error = ETIMEDOUT;
            return resolution;
        }
        // With 2000 ms left this sleeps at most 50 ms, with 20 ms left at most 20.
        lookup->finished.wait_for(
            lock, std::min<std::chrono::steady_clock::duration>(deadline - now, CancelCheck));
    }
    if (lookup->status != 0 || !lookup->found) {
        resolution.error = EHOSTUNREACH;
        return resolution;
    }
    resolution.addresses.reset(lookup->found);
    // The addresses now belong to resolution; without this, ~Lookup would free them a second time.
    lookup->found = nullptr;
    return resolution;
}

}  // namespace instrument
