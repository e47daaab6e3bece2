// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monotonic time that silence on the line is measured in. The program
// uses the system's steady clock; tests and the fuzz target move a clock of
// their own, so a download that takes seconds on a line runs in microseconds.
#include <chrono>

namespace instrument {

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

class SteadyClock : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace instrument
