#pragma once
// The one procedure every conversation with the instrument follows: open
// the selected port, send a command byte, await its reply byte, then
// receive fixed-size blocks until the line falls silent. All waiting is
// counted in reads, never in time.
#include <cstdint>
#include <optional>
#include <string>

#include "link/PortAccess.h"

namespace comm {

// Consecutive empty reads after which the line counts as silent.
constexpr int32_t IdlePollLimit = 333333;

struct Command {
    uint8_t command;
    uint8_t reply;
};

// The command table.
inline constexpr Command ResultsCommand{'Q', '['};       // then a count and 7-byte results
inline constexpr Command ReadScalesCommand{0x15, 0x1F};  // then 76-byte scales
inline constexpr Command WriteScaleCommand{')', '3'};    // then the program sends one scale

enum class ExchangeOutcome {
    PortFailure,   // "Error RS 232" shown; no port open
    NoConnection,  // "Нет соединения" shown; the port is open, the caller closes it
    Connected,     // reply accepted; the caller runs the data phase and closes the port
};

// Which port the operator selected, if any.
class PortSelection {
public:
    virtual ~PortSelection() = default;
    virtual std::optional<std::string> SelectedPortName() const = 0;
};

struct Block {
    uint32_t received = 0;
    bool silent = false;  // the line fell silent before the block was complete
};

class Conversation {
public:
    Conversation(PortAccess& port, const PortSelection& selection)
        : port_(port), selection_(selection) {}

    ExchangeOutcome StartExchange(Command command);
    Block ReceiveBlock(uint8_t* buffer, uint32_t size);
    void ClosePort() { port_.CloseHandle(port_.PortHandle); }

    // Empty reads still allowed before the line counts as silent; shared by
    // every block of the conversation.
    int32_t IdleCounter = 0;

private:
    PortAccess& port_;
    const PortSelection& selection_;
};

}  // namespace comm
