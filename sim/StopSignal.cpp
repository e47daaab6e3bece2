// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/StopSignal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace sim {

namespace {

// Uses an eventfd as a latch: after Raise it stays readable for any waiter until Reset reads the
// counter back to zero, however often it was raised. ForInput polls it beside the caller's
// descriptor, and SleepUntil is the same wait without one. Remaining is computed anew each round,
// so interruptions do not stretch the deadline.
timespec Remaining(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    if (left.count() <= 0) return {0, 0};
    return {static_cast<time_t>(left.count() / 1'000'000'000),
            static_cast<long>(left.count() % 1'000'000'000)};
}

}  // namespace

StopSignal::StopSignal() {
    event_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (event_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

StopSignal::~StopSignal() {
    ::close(event_);
}

void StopSignal::Raise() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(event_, &one, sizeof one);
}

void StopSignal::Reset() {
    uint64_t value = 0;
    // The descriptor is non-blocking, so a reset with nothing raised returns at once.
    [[maybe_unused]] const ssize_t n = ::read(event_, &value, sizeof value);
}

bool StopSignal::Raised() const {
    pollfd p{event_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

StopSignal::Wait StopSignal::ForInput(int fd, Clock::time_point deadline) const {
    for (;;) {
        pollfd p[2] = {{event_, POLLIN, 0}, {fd, POLLIN, 0}};
        const timespec timeout = Remaining(deadline);
        const int ready = ::ppoll(p, fd >= 0 ? 2 : 1, &timeout, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Wait::Stopped;  // nothing left to wait on
        // Tested before the input, so a stop wins when both are ready.
        if (p[0].revents != 0) return Wait::Stopped;
        // Any event counts, a hang-up or error included; the caller's read then finds out which.
        if (ready > 0 && p[1].revents != 0) return Wait::Ready;
        if (Clock::now() >= deadline) return Wait::TimedOut;
    }
}

bool StopSignal::SleepUntil(Clock::time_point deadline) const {
    return ForInput(-1, deadline) != Wait::Stopped;
}

}  // namespace sim
