// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Transmit.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace sim {

namespace {

// Paces bytes onto a file descriptor. Send either puts a fixed pause between single bytes or
// follows a schedule, where BytesDue says how much may go out by now and SendTime when the next
// byte may. Both modes, and WriteAll on a full line, wait through WaitUntil, so a stop or an
// interruption is noticed in one place. start_ and scheduled_ carry the schedule from one Send to
// the next until Pause ends it.
constexpr uint64_t NanosPerSecond = 1'000'000'000;
constexpr auto RetrySlice = std::chrono::milliseconds(1);
// A long pause still looks at the program this often.
constexpr auto PauseSlice = std::chrono::milliseconds(10);

}  // namespace

std::chrono::nanoseconds SendTime(std::size_t k, unsigned rate) {
    if (rate == 0) return std::chrono::nanoseconds(0);
    const uint64_t scaled = uint64_t{k} * NanosPerSecond;
    // Rounded up so that BytesDue already counts byte k at this time: at rate 3, byte 1 is due at
    // 333333334 ns, while 333333333 ns would still give one byte.
    return std::chrono::nanoseconds((scaled + rate - 1) / rate);
}

std::size_t BytesDue(std::chrono::nanoseconds elapsed, unsigned rate, std::size_t total) {
    if (rate == 0 || rate > MaxRate) return total;
    if (elapsed.count() < 0) return std::min<std::size_t>(1, total);
    const auto ns = static_cast<uint64_t>(elapsed.count());
    // Whole seconds and the remainder are multiplied apart to stay within 64 bits; with rate at
    // most MaxRate the remainder's product is below 10^15. The 1 added below is byte 0, due at
    // once.
    const uint64_t passed =
        ns / NanosPerSecond * rate + ns % NanosPerSecond * rate / NanosPerSecond;
    return static_cast<std::size_t>(std::min<uint64_t>(passed + 1, total));
}

Transmitter::Transmitter(int fd, const Pacing& pacing, const StopSignal& stop,
                         std::chrono::milliseconds stallLimit)
    : fd_(fd), pacing_(pacing), stop_(stop), stallLimit_(stallLimit) {
    if (pacing_.rate > MaxRate) pacing_.rate = 0;
}

Transmitter::Result Transmitter::Send(std::span<const uint8_t> bytes) {
    if (pacing_.bytePauseMs > 0) {
        for (const uint8_t& byte : bytes) {
            if (started_) {
                const Result waited =
                    WaitUntil(Clock::now() + std::chrono::milliseconds(pacing_.bytePauseMs));
                if (waited != Result::Sent) return waited;
            }
            started_ = true;
            if (const Result written = WriteAll(&byte, 1); written != Result::Sent) return written;
        }
        return Result::Sent;
    }
    if (!started_) {
        started_ = true;
        start_ = Clock::now();
        scheduled_ = 0;
    }
    // Counted from start_ across calls: after 10 bytes, a further 5 give 15, while next points
    // into the new ones only.
    const std::size_t end = scheduled_ + bytes.size();
    const uint8_t* next = bytes.data();
    while (scheduled_ < end) {
        const std::size_t due = BytesDue(Clock::now() - start_, pacing_.rate, end);
        const Result result = due > scheduled_
                                  ? WriteAll(next, due - scheduled_)
                                  : WaitUntil(start_ + SendTime(scheduled_, pacing_.rate));
        if (result != Result::Sent) return result;
        if (due > scheduled_) {
            next += due - scheduled_;
            scheduled_ = due;
        }
    }
    return Result::Sent;
}

Transmitter::Result Transmitter::Pause(std::chrono::milliseconds pause) {
    // The next Send then takes a new start_, or with bytePauseMs writes its first byte without
    // waiting.
    started_ = false;
    return WaitUntil(Clock::now() + pause);
}

Transmitter::Result Transmitter::WriteAll(const uint8_t* data, std::size_t size) {
    auto stalledUntil = Clock::now() + stallLimit_;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            // Progress renews the limit, so only an unbroken stall of stallLimit_ ends in
            // LineFull.
            stalledUntil = Clock::now() + stallLimit_;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return Result::LineFailed;
        if (Clock::now() >= stalledUntil) return Result::LineFull;
        if (const Result waited = WaitUntil(Clock::now() + RetrySlice); waited != Result::Sent)
            return waited;
    }
    return Result::Sent;
}

Transmitter::Result Transmitter::WaitUntil(Clock::time_point deadline) {
    for (;;) {
        if (interrupted_ && interrupted_()) return Result::Interrupted;
        if (!stop_.SleepUntil(std::min(deadline, Clock::now() + PauseSlice)))
            return Result::Stopped;
        if (Clock::now() >= deadline) return Result::Sent;
    }
}

}  // namespace sim
