// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/Session.h"

#include <algorithm>
#include <cerrno>

#include "instrument/Cancelling.h"

namespace instrument {

// Runs one conversation over line_: StartExchange must come first, opening the port and awaiting
// the reply, and ReceiveBlock or SendBytes then move the data. Successive blocks share lastByte_,
// so one quiet window spans them, and hungUp_ stays set once a read has failed. The destructor
// closes the port only if StartExchange opened it.
Session::~Session() {
    if (open_) line_.Close();
}

// The early returns keep the default outcome, PortFailure, except the one for a cancel.
ExchangeStart Session::StartExchange(const std::optional<std::string>& device, Command command) {
    ExchangeStart start;
    if (!device) return start;
    if (device->empty()) {
        line_.ReportUnknownPort();
        return start;
    }
    const int error = line_.OpenUnlessCancelled(*device, cancel_);
    if (error == ECANCELED) {
        // Stopped before the device answered anything: no port failure.
        start.outcome = ExchangeOutcome::NoConnection;
        start.cancelled = true;
        return start;
    }
    if (error != 0) {
        start.port = FailedOpen(*device, error);
        return start;
    }
    open_ = true;
    line_.Configure(InstrumentLine);
    // Comes before the command is written; any later, it could drop the reply itself.
    line_.DiscardInput();

    start.commandWriteFailed = line_.Write(&command.command, 1, WriteLimitFor(1)).Failed();
    // The quiet window starts after the write, so time spent sending is not taken from the wait
    // for the reply.
    lastByte_ = timing_.clock.Now();
    uint8_t reply = 0;
    const Block answer = ReceiveBlock(&reply, 1);
    start.outcome = answer.end == BlockEnd::Complete && reply == command.reply
                        ? ExchangeOutcome::Connected
                        : ExchangeOutcome::NoConnection;
    start.cancelled = answer.end == BlockEnd::Cancelled;
    return start;
}

Block Session::ReceiveBlock(uint8_t* buffer, size_t size) {
    Block block;
    while (block.received < size) {
        if (hungUp_) {
            block.end = BlockEnd::HangUp;
            return block;
        }
        if (Cancelled()) {
            block.end = BlockEnd::Cancelled;
            return block;
        }
        // Asks only for the bytes still missing, so the start of the next block is left for the
        // next call.
        const Transfer got = line_.Read(buffer + block.received, size - block.received);
        if (got.Failed()) {
            // Every later read would fail the same way: the data phase is over.
            hungUp_ = true;
            continue;
        }
        if (got.bytes > 0) {
            block.received += got.bytes;
            lastByte_ = timing_.clock.Now();
            continue;
        }
        const auto quietFor = timing_.clock.Now() - lastByte_;
        if (quietFor >= timing_.quietWindow) {
            block.end = BlockEnd::Silence;
            return block;
        }
        // Rounded up: with 0.4 ms left, rounding down would give a wait of 0 and the loop would
        // spin until the window ended.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(timing_.quietWindow - quietFor);
        // The wait is cut to CancelCheck at most, so that a cancel is noticed during a long
        // silence.
        line_.WaitForInput(std::min(left, CancelCheck));
    }
    return block;
}

bool Session::SendBytes(const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (line_.Write(bytes + i, 1, WriteLimitFor(1)).Failed()) return false;
    return true;
}

}  // namespace instrument
