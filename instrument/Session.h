// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One conversation with the instrument on one open port: send a command
// byte, await its reply byte, then receive fixed-size blocks until the line
// falls silent. Silence is time without a byte on a monotonic clock; the
// session sleeps on the port meanwhile. The port is closed when the session
// ends, on every path out of it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "instrument/Cancelling.h"
#include "instrument/Clock.h"
#include "instrument/LineObserver.h"
#include "instrument/ObservedLine.h"
#include "instrument/PortProbe.h"
#include "instrument/Protocol.h"

namespace instrument {

enum class ExchangeOutcome {
    PortFailure,   // no port selected, or it could not be opened
    NoConnection,  // the port is open, but the reply did not come
    Connected,     // the reply came; the data phase follows
};

struct ExchangeStart {
    ExchangeOutcome outcome = ExchangeOutcome::PortFailure;
    bool commandWriteFailed = false;  // the command byte did not go out whole
    bool cancelled = false;           // the operator stopped the wait for the reply
    PortProbe port = {};              // the port as it failed to open; error 0 if it did not fail
};

// Why a block stopped growing.
enum class BlockEnd {
    Complete,
    Silence,    // no byte for the quiet window
    HangUp,     // the device is gone
    Cancelled,  // the operator stopped the command
};

struct Block {
    size_t received = 0;
    BlockEnd end = BlockEnd::Complete;
};

struct Timing {
    const Clock& clock;
    std::chrono::milliseconds quietWindow = DefaultQuietWindow;
};

class Session {
public:
    // cancel: set from another thread to stop waiting; may be null.
    Session(SerialLine& line, LineObserver& observer, Timing timing,
            const std::atomic<bool>* cancel = nullptr)
        : line_(line, observer), timing_(timing), cancel_(cancel) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens and configures the device, drops stale input, sends the command
    // and awaits its reply for the quiet window. No device: no port was
    // selected; an empty one: the port name stands for no device.
    ExchangeStart StartExchange(const std::optional<std::string>& device, Command command);

    // Fills the buffer until it is full or the data phase ends. The quiet
    // window runs from the last byte of the conversation, so silence inside
    // one block ends the blocks after it too.
    Block ReceiveBlock(uint8_t* buffer, size_t size);

    // Sends bytes one write each, as the instrument takes them; false at the
    // first write that fails, when the rest would fail the same way.
    bool SendBytes(const uint8_t* bytes, size_t size);

private:
    bool Cancelled() const { return IsCancelled(cancel_); }

    ObservedLine line_;
    Timing timing_;
    const std::atomic<bool>* cancel_;
    bool open_ = false;
    bool hungUp_ = false;
    Clock::TimePoint lastByte_{};
};

}  // namespace instrument
