#pragma once
// Ways the simulated instrument can misbehave, switched on from tests or
// the command line. Each conversation takes the switches as they stand
// when its command byte arrives.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace sim {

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

    bool operator==(const Faults&) const = default;
};

}  // namespace sim
