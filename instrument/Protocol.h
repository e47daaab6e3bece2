// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program and the ВИРАН-3к say to each other. Every conversation
// opens with one command byte from the program and one reply byte from the
// instrument; then fixed-size records follow, and the instrument never says
// it has finished: it falls silent.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "instrument/LineSettings.h"

namespace instrument {

// The instrument's line: 19200 baud, 8 data bits, no parity, one stop bit.
inline constexpr LineSettings InstrumentLine{19200, 8, Parity::None, 1};

struct Command {
    uint8_t command;
    uint8_t reply;
};

// The command table.
inline constexpr Command ResultsCommand{'Q', '['};       // then a count and 7-byte results
inline constexpr Command ReadScalesCommand{0x15, 0x1F};  // then 76-byte scales
inline constexpr Command WriteScaleCommand{')', '3'};    // then the program sends one scale

// The reply, and the end of the data, are awaited this long after the last
// byte: over 250 character times at 19200 baud, longer than any pause the
// instrument makes between records.
inline constexpr std::chrono::milliseconds DefaultQuietWindow{500};

// A write of n bytes may take 100 ms per byte and 10 ms more.
inline constexpr std::chrono::milliseconds WriteLimitFor(size_t bytes) {
    return std::chrono::milliseconds(100 * static_cast<int64_t>(bytes) + 10);
}

// Far above anything an instrument holds: a line that goes on sending past
// these is not an instrument's memory being read, and the download stops.
inline constexpr size_t ResultsCap = 100000;
inline constexpr size_t ScalesCap = 10000;

}  // namespace instrument
