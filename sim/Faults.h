// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ways the simulated instrument can misbehave, switched on from tests or
// the command line. Each conversation takes the switches as they stand
// when its command byte arrives.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace sim {

// What the stale fault puts on the line: none of the reply bytes, so that a
// program that takes it for a reply shows it.
inline constexpr uint8_t StaleByte = 'x';

struct Faults {
    // Answer nothing at all: no reply byte, no data.
    bool noReply = false;
    // Send the command byte back instead of the reply, and nothing more.
    bool echoCommand = false;
    // Send this byte instead of the reply, and nothing more.
    std::optional<uint8_t> wrongReply;
    // Wait this long before the reply byte.
    unsigned replyDelayMs = 0;
    // Send every byte on its own, this long after the previous one.
    unsigned bytePauseMs = 0;
    // Results: send this count instead of the number of records held.
    std::optional<int32_t> countOverride;
    // Results: send only the first k (0..3) count bytes, then fall silent.
    std::optional<unsigned> countBytes;
    // Fall silent after this many data bytes (the bytes after the reply;
    // for the results these include the four count bytes).
    std::optional<std::size_t> silenceAfter;
    // Hang up after this many data bytes, or at the end of the data if it is
    // shorter: the line closes once the program has read what was sent, and
    // the instrument is gone until it is started again.
    std::optional<std::size_t> hangUpAfter;
    // Results: put this byte in the decimals position of every record.
    std::optional<uint8_t> decimalsOverride;
    // Put these 4 bytes in the name field of every record sent, result or
    // scale (the scales held keep their names).
    std::optional<std::array<uint8_t, 4>> nameOverride;
    // Pause this long before every record after the first: each 7-byte
    // result, each 76-byte scale. The count bytes and the first record follow
    // the reply at the line's pace.
    unsigned recordPauseMs = 0;
    // After the records held, send them again and again, for as long as the
    // program listens: the answer ends when it lets go of the port, sends
    // anything (its next command), leaves the line full for 5 seconds, at
    // silenceAfter or hangUpAfter, or when the instrument stops. Nothing is
    // held for it but the records, so it can run for ever. With no records
    // there is nothing to repeat.
    bool endless = false;
    // Put this many StaleByte on the line for the program to find unread
    // before its next reply: when the instrument starts, and after every
    // conversation once the program has let go of the port (at once, when it
    // did not hold it). Not sooner, or a program still waiting for the line
    // to fall silent would take them for part of the answer.
    std::size_t staleBytes = 0;

    bool operator==(const Faults&) const = default;
};

}  // namespace sim
