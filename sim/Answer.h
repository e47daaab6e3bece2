// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the instrument sends back for one command byte: pure, so that every
// fault's effect on the bytes can be checked without a line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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

// An endless answer has no end to hold in memory, so an answer is kept as
// its parts and walked with AnswerPieces.
struct Answer {
    // The reply byte and what precedes the records (the results' count
    // bytes); empty when nothing is sent.
    std::vector<uint8_t> head;
    // The records back to back, recordSize bytes each.
    std::vector<uint8_t> records;
    std::size_t recordSize = 0;
    // After the records, the same records again and again.
    bool endless = false;
    // At most this many bytes after the reply byte are sent, whatever the
    // head and records hold.
    std::optional<std::size_t> dataLimit;
    // After sending, take one 76-byte scale from the program.
    bool takesScale = false;
    // After sending (and once the program has read it), close the line.
    bool hangsUp = false;
};

// A byte that is no command gets no answer. Of the faults, noReply,
// echoCommand and wrongReply decide in that order and leave no data; the
// others shape the data that follows a sound reply.
Answer AnswerFor(uint8_t command, const Memory& memory, const Faults& faults);

// Hands out an answer's bytes in the pieces they go out in: the head, then
// runs of up to `recordsPerPiece` whole records (the last one cut at the
// data limit). An endless answer with records never runs out.
class AnswerPieces {
public:
    AnswerPieces(const Answer& answer, std::size_t recordsPerPiece);

    struct Piece {
        std::span<const uint8_t> bytes;
        // The piece begins with a record that is not the first one sent.
        bool beginsLaterRecord = false;
    };
    std::optional<Piece> Next();

private:
    const Answer& answer_;
    std::size_t recordsPerPiece_;
    bool headGiven_ = false;
    std::size_t dataGiven_ = 0;  // bytes after the reply byte
    std::size_t recordAt_ = 0;   // offset in answer_.records of the next record
    bool recordGiven_ = false;
};

}  // namespace sim
