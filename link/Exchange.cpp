/*
 * Opens the selected port, trades one command byte for one reply byte, then collects blocks of a
 * known size. StartExchange has to return Connected before ReceiveBlock runs, because it opens the
 * port and fills IdleCounter, which ReceiveBlock counts down on empty reads and refills on data.
 * Neither closes the port.
 */
#include "link/Exchange.h"

#include "platform/Application.h"
#include "platform/Cp1251.h"

namespace comm {

ExchangeOutcome Conversation::StartExchange(Command command) {
    const std::optional<std::string> name = selection_.SelectedPortName();
    if (name) port_.PortHandle = port_.OpenPort(*name);
    if (!name || port_.PortHandle == INVALID_HANDLE_VALUE) {
        platform::Application().MessageBox("Error RS 232", std::string("Error RS 232"));
        return ExchangeOutcome::PortFailure;
    }
    port_.ConfigurePort(port_.PortHandle, port_.PortState, port_.PortTimeouts);

    // The reply is read into the byte the command went out from: when
    // nothing arrives it still holds the command, which is never the reply.
    uint8_t exchange = command.command;
    port_.WritePort(port_.PortHandle, port_.BytesWritten, &exchange, 1);
    // The first byte to arrive ends the wait, whatever its value. The count is tested after the
    // read, so starting at 333333 allows 333334 reads.
    for (int32_t wait = IdlePollLimit;; --wait) {
        if (port_.ReadPort(port_.PortHandle, port_.BytesRead, &exchange, 1) != 0 || wait == 0)
            break;
    }
    if (exchange != command.reply) {
        platform::Application().MessageBox(
            platform::Cp1251("Проверьте: \n1. подключен ли прибор к компьютеру\n"
                             "2. включено ли питание рпибора"),
            platform::Cp1251("Нет соединения"));
        return ExchangeOutcome::NoConnection;
    }
    IdleCounter = IdlePollLimit;
    return ExchangeOutcome::Connected;
}

Block Conversation::ReceiveBlock(uint8_t* buffer, uint32_t size) {
    Block block;
    while (true) {
        const uint32_t got = port_.ReadPort(port_.PortHandle, port_.BytesRead,
                                            buffer + block.received, size - block.received);
        if (got == 0) {
            // The counter stops at zero and keeps that value between calls, so after a silent
            // block the next call gives up on its first empty read.
            if (IdleCounter > 0) --IdleCounter;
        } else {
            IdleCounter = IdlePollLimit;
            // A short read is continued behind what is already there: after 3 of 7 bytes the next
            // read asks for 4 at offset 3.
            block.received += got;
        }
        if (block.received == size) return block;
        if (IdleCounter == 0) {
            block.silent = true;
            return block;
        }
    }
}

}  // namespace comm
