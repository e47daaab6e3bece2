// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/DescriptorIo.h"

#include <poll.h>

#include <cerrno>

namespace instrument {

// Sorts the results of calls that do not wait into progress, nothing yet or failure, and puts the
// waiting in poll() instead. errno must still be that of the read when ReadOutcome is called.
Transfer ReadOutcome(ssize_t n) {
    if (n > 0) return {static_cast<size_t>(n), 0};
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return {};
    // 0 is a hang-up: the other side is gone.
    return {0, n == 0 ? EIO : errno};
}

Transfer WriteWithin(int fd, const uint8_t* data, size_t size, std::chrono::milliseconds limit,
                     WriteSome writeSome) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    Transfer done;
    while (done.bytes < size) {
        const ssize_t n = writeSome(fd, data + done.bytes, size - done.bytes);
        if (n > 0) {
            done.bytes += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            // done.bytes keeps the count already written, so a failure can come with a partial
            // write.
            done.error = errno;
            return done;
        }
        // Tested only after an attempt that wrote nothing: a zero limit still gets one try, and
        // steady progress may outlast the limit.
        if (Clock::now() >= deadline) {
            done.error = ETIMEDOUT;
            return done;
        }
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 2);
    }
    return done;
}

bool WaitReadable(int fd, std::chrono::milliseconds timeout) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    return ready > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace instrument
