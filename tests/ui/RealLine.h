// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own way to the instrument, its diagnostic lines on
// standard output.
#include <chrono>
#include <cstdio>

#include "instrument/Durations.h"
#include "ui/SerialConnection.h"

// The simulated instrument sends each answer at once, well within a short
// quiet window, so a conversation ends soon after its last byte; the window
// still leaves room for a loaded machine with sanitizers.
inline constexpr instrument::Durations ShortDurations{.quietWindow =
                                                          std::chrono::milliseconds(150)};

struct RealLine : ui::SerialConnection {
    explicit RealLine(instrument::Durations durations = ShortDurations)
        : ui::SerialConnection(stdout, durations) {}
};
