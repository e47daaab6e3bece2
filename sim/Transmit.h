// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sending the instrument's bytes at the speed of its serial line.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "sim/StopSignal.h"

namespace sim {

struct Pacing {
    // Bytes per second; 0 sends everything at once. Byte k goes out k/rate
    // seconds after the first, measured from the start and not byte by byte,
    // so that scheduling delays do not add up over a long download.
    unsigned rate = 0;
    // When non-zero: every byte on its own, this long after the previous one
    // (the rate is then not used).
    unsigned bytePauseMs = 0;
};

// Highest rate that the pacing arithmetic handles; faster is "unpaced".
constexpr unsigned MaxRate = 1'000'000;

// When byte k (from 0) is due, counted from the first byte.
std::chrono::nanoseconds SendTime(std::size_t k, unsigned rate);
// How many of `total` bytes are due `elapsed` after the first one.
std::size_t BytesDue(std::chrono::nanoseconds elapsed, unsigned rate, std::size_t total);

// Writes one answer to the non-blocking `fd` as `pacing` says, in as many
// pieces as it comes in, keeping one schedule across them. A full line is
// retried in short slices (a wake-up from poll alone can be missed on a
// pseudo-terminal). What was written stays written whatever ends it.
class Transmitter {
public:
    enum class Result { Sent, Stopped, LineFull, LineFailed, Interrupted };

    // LineFull once the line has stayed full for `stallLimit`.
    Transmitter(int fd, const Pacing& pacing, const StopSignal& stop,
                std::chrono::milliseconds stallLimit = std::chrono::seconds(5));

    // Asked whenever the transmitter waits (for its next byte's time, for
    // room on the line, through a pause); true ends the sending.
    void SetInterruption(std::function<bool()> interrupted) {
        interrupted_ = std::move(interrupted);
    }

    Result Send(std::span<const uint8_t> bytes);
    // Waits `pause`; the schedule then starts afresh, its next byte at once.
    Result Pause(std::chrono::milliseconds pause);

private:
    Result WriteAll(const uint8_t* data, std::size_t size);
    Result WaitUntil(Clock::time_point deadline);

    int fd_;
    Pacing pacing_;
    const StopSignal& stop_;
    std::chrono::milliseconds stallLimit_;
    std::function<bool()> interrupted_;
    bool started_ = false;
    Clock::time_point start_;
    std::size_t scheduled_ = 0;  // bytes sent since start_
};

}  // namespace sim
