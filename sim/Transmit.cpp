#include "sim/Transmit.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace sim {

namespace {

constexpr uint64_t NanosPerSecond = 1'000'000'000;
constexpr auto RetrySlice = std::chrono::milliseconds(1);

// Writes all of [data, data + size), waiting out a full line.
bool WriteAll(int fd, const uint8_t* data, std::size_t size, const StopSignal& stop,
              std::chrono::milliseconds stallLimit) {
    auto stalledUntil = Clock::now() + stallLimit;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            stalledUntil = Clock::now() + stallLimit;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (Clock::now() >= stalledUntil) return false;
        if (!stop.SleepUntil(Clock::now() + RetrySlice)) return false;
    }
    return true;
}

}  // namespace

std::chrono::nanoseconds SendTime(std::size_t k, unsigned rate) {
    if (rate == 0) return std::chrono::nanoseconds(0);
    const uint64_t scaled = uint64_t{k} * NanosPerSecond;
    return std::chrono::nanoseconds((scaled + rate - 1) / rate);
}

std::size_t BytesDue(std::chrono::nanoseconds elapsed, unsigned rate, std::size_t total) {
    if (rate == 0 || rate > MaxRate) return total;
    if (elapsed.count() < 0) return std::min<std::size_t>(1, total);
    const auto ns = static_cast<uint64_t>(elapsed.count());
    const uint64_t passed = ns / NanosPerSecond * rate + ns % NanosPerSecond * rate / NanosPerSecond;
    return static_cast<std::size_t>(std::min<uint64_t>(passed + 1, total));
}

bool Transmit(int fd, const std::vector<uint8_t>& bytes, const Pacing& pacing, const StopSignal& stop,
              std::chrono::milliseconds stallLimit) {
    if (pacing.bytePauseMs > 0) {
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            if (k > 0 && !stop.SleepUntil(Clock::now() + std::chrono::milliseconds(pacing.bytePauseMs))) return false;
            if (!WriteAll(fd, &bytes[k], 1, stop, stallLimit)) return false;
        }
        return true;
    }
    const unsigned rate = pacing.rate > MaxRate ? 0 : pacing.rate;
    const auto start = Clock::now();
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t due = BytesDue(Clock::now() - start, rate, bytes.size());
        if (due > sent) {
            if (!WriteAll(fd, bytes.data() + sent, due - sent, stop, stallLimit)) return false;
            sent = due;
        } else if (!stop.SleepUntil(start + SendTime(sent, rate))) {
            return false;
        }
    }
    return true;
}

}  // namespace sim
