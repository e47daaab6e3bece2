// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Answer.h"

#include <algorithm>
#include <limits>

namespace sim {

namespace {

void Append(std::vector<uint8_t>& out, const auto& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

Answer ByteAlone(uint8_t byte) {
    Answer answer;
    answer.head = {byte};
    return answer;
}

// The name lies at the start of both measurement and scale records, so one helper serves both.
void PutName(uint8_t* record, const Faults& faults) {
    if (faults.nameOverride)
        std::copy(faults.nameOverride->begin(), faults.nameOverride->end(), record);
}

void PutResults(Answer& answer, const Memory& memory, const Faults& faults) {
    const auto count = static_cast<uint32_t>(
        faults.countOverride.value_or(static_cast<int32_t>(memory.results.size())));
    // Sends the count low byte first: 300 goes out as 2C 01 00 00, and an override of -1 as four
    // FF bytes.
    for (int shift = 0; shift < 32; shift += 8)
        answer.head.push_back(static_cast<uint8_t>(count >> shift));
    if (faults.countBytes) {
        // The 1 is the reply byte already in the head. With countBytes 2 the head ends after three
        // bytes, and no records follow.
        answer.head.resize(1 + std::min<std::size_t>(*faults.countBytes, 4));
        return;
    }
    answer.recordSize = MeasurementSize;
    for (const Measurement& measurement : memory.results) {
        auto record = Encode(measurement);
        if (faults.decimalsOverride) record[6] = *faults.decimalsOverride;
        PutName(record.data(), faults);
        Append(answer.records, record);
    }
}

void PutScales(Answer& answer, const Memory& memory, const Faults& faults) {
    answer.recordSize = ScaleSize;
    // Taken by value, so an overridden name changes the copy sent and not the memory.
    for (ScaleImage scale : memory.scales) {
        PutName(scale.data(), faults);
        Append(answer.records, scale);
    }
}

}  // namespace

Answer AnswerFor(uint8_t command, const Memory& memory, const Faults& faults) {
    // The checks run in order of precedence: silence beats an echo, and an echo beats a wrong
    // reply.
    if (!IsCommand(command) || faults.noReply) return {};
    if (faults.echoCommand) return ByteAlone(command);
    if (faults.wrongReply) return ByteAlone(*faults.wrongReply);

    Answer answer;
    switch (command) {
        case ResultsCommand:
            answer.head = {ResultsReply};
            PutResults(answer, memory, faults);
            break;
        case ReadScalesCommand:
            answer.head = {ReadScalesReply};
            PutScales(answer, memory, faults);
            break;
        default:
            answer.head = {WriteScaleReply};
            answer.takesScale = true;
            break;
    }
    answer.endless = faults.endless && !answer.records.empty();
    answer.dataLimit = faults.silenceAfter;
    if (faults.hangUpAfter) {
        // The smaller limit wins: silence after 10 and hang-up after 4 give 4. With silence after
        // 3 the line hangs up after 3.
        answer.dataLimit =
            std::min(*faults.hangUpAfter, answer.dataLimit.value_or(*faults.hangUpAfter));
        answer.hangsUp = true;
        answer.takesScale = false;
    }
    return answer;
}

// At least one record per piece, since with 0 Next would hand out empty pieces without advancing.
AnswerPieces::AnswerPieces(const Answer& answer, std::size_t recordsPerPiece)
    : answer_(answer), recordsPerPiece_(std::max<std::size_t>(recordsPerPiece, 1)) {}

std::optional<AnswerPieces::Piece> AnswerPieces::Next() {
    // Each piece is capped by the room left, so dataGiven_ cannot pass the limit and the unsigned
    // subtraction cannot wrap.
    const std::size_t room = answer_.dataLimit ? *answer_.dataLimit - dataGiven_
                                               : std::numeric_limits<std::size_t>::max();
    if (!headGiven_) {
        headGiven_ = true;
        if (answer_.head.empty()) return std::nullopt;
        // The reply byte is not counted as data: a limit of 0 still sends it, and a limit of 2
        // adds two count bytes.
        const std::size_t data = std::min(answer_.head.size() - 1, room);
        dataGiven_ += data;
        return Piece{{answer_.head.data(), 1 + data}};
    }
    if (room == 0 || answer_.records.empty()) return std::nullopt;
    if (recordAt_ == answer_.records.size()) {
        if (!answer_.endless) return std::nullopt;
        // An endless answer starts over at its first record.
        recordAt_ = 0;
    }
    const std::size_t left = answer_.records.size() - recordAt_;
    const std::size_t whole = std::min(left, recordsPerPiece_ * answer_.recordSize);
    // The limit may cut a record in the middle. The second member tells whether an earlier piece
    // already carried records.
    const Piece piece{{answer_.records.data() + recordAt_, std::min(whole, room)}, recordGiven_};
    // Advances by the uncut size; after a cut no room is left, so the skipped bytes are never
    // missed.
    recordAt_ += whole;
    dataGiven_ += piece.bytes.size();
    recordGiven_ = true;
    return piece;
}

}  // namespace sim
