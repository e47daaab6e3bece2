#pragma once
// Sending the instrument's bytes at the speed of its serial line.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// Writes `bytes` to the non-blocking `fd` as `pacing` says. A full line is
// retried in short slices (a wake-up from poll alone can be missed on a
// pseudo-terminal). False when `stop` was raised, the line stayed full for
// `stallLimit` or failed; what was written by then stays written.
bool Transmit(int fd, const std::vector<uint8_t>& bytes, const Pacing& pacing, const StopSignal& stop,
              std::chrono::milliseconds stallLimit = std::chrono::seconds(5));

}  // namespace sim
