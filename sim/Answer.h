#pragma once
// What the instrument sends back for one command byte: pure, so that every
// fault's effect on the bytes can be checked without a line.
#include <cstdint>
#include <vector>

#include "sim/Faults.h"
#include "sim/Memory.h"

namespace sim {

// The instrument's commands and the reply byte that accepts each. The
// instrument keeps its own table rather than the program's, so that a wrong
// byte on either side shows in the tests.
inline constexpr uint8_t ResultsCommand = 'Q';
inline constexpr uint8_t ResultsReply = '[';
inline constexpr uint8_t ReadScalesCommand = 0x15;
inline constexpr uint8_t ReadScalesReply = 0x1F;
inline constexpr uint8_t WriteScaleCommand = ')';
inline constexpr uint8_t WriteScaleReply = '3';

inline constexpr bool IsCommand(uint8_t byte) {
    return byte == ResultsCommand || byte == ReadScalesCommand || byte == WriteScaleCommand;
}

struct Answer {
    // The reply byte followed by the data; empty when nothing is sent.
    std::vector<uint8_t> bytes;
    // After sending, take one 76-byte scale from the program.
    bool takesScale = false;
    // After sending (and once the program has read it), close the line.
    bool hangsUp = false;
};

// A byte that is no command gets no answer. Of the faults, noReply,
// echoCommand and wrongReply decide in that order and leave no data; the
// others shape the data that follows a sound reply.
Answer AnswerFor(uint8_t command, const Memory& memory, const Faults& faults);

}  // namespace sim
