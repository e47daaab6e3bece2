// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets the instrument's service thread sleep and wait for input while
// staying stoppable at once from another thread.
#include <chrono>

namespace sim {

using Clock = std::chrono::steady_clock;

class StopSignal {
public:
    StopSignal();  // throws std::system_error
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void Raise();
    void Reset();
    bool Raised() const;

    enum class Wait { Ready, TimedOut, Stopped };
    // Waits until `fd` has input, `deadline` passes or the signal is raised.
    Wait ForInput(int fd, Clock::time_point deadline) const;
    // False when the signal was raised first.
    bool SleepUntil(Clock::time_point deadline) const;

private:
    int event_ = -1;
};

}  // namespace sim
