// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating system's side of a line to the instrument, as the protocol
// uses it. The program's lines are a serial port on termios (PosixSerialLine)
// and a raw TCP connection to a serial device server (TcpLine); tests put
// pseudo-terminals behind it, or a fake that schedules bytes in time.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "instrument/LineSettings.h"

namespace instrument {

// What one call moved, or the errno that stopped it.
struct Transfer {
    size_t bytes = 0;
    int error = 0;
    bool Failed() const { return error != 0; }
};

class SerialLine {
public:
    virtual ~SerialLine() = default;

    // Opens the device exclusively, without configuring it: 0, or an errno.
    virtual int Open(const std::string& devicePath) = 0;
    // The same, given up with ECANCELED once cancel (may be null) is set. A
    // device file opens without waiting; a line that waits on the network
    // looks at the cancel while it waits.
    virtual int OpenUnlessCancelled(const std::string& devicePath,
                                    const std::atomic<bool>* /*cancel*/) {
        return Open(devicePath);
    }
    // The open port's descriptor; -1 while none is open.
    virtual int Descriptor() const = 0;
    // Sets the line's speed and framing, raw bytes, no flow control, DTR and
    // RTS inactive: 0, or an errno.
    virtual int Configure(const LineSettings& settings) = 0;
    // Drops whatever arrived before now, so an old byte is never taken for
    // the answer to a new command.
    virtual void DiscardInput() = 0;
    // Writes every byte, or fails with the errno; a line that takes longer
    // than `limit` fails with ETIMEDOUT.
    virtual Transfer Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) = 0;
    // Never waits: what has arrived, possibly nothing. A hang-up (the device
    // gone) is the error EIO.
    virtual Transfer Read(uint8_t* buffer, size_t size) = 0;
    // Sleeps until input (or a hang-up) is there to read, at most `timeout`;
    // true when a read will not come back empty-handed.
    virtual bool WaitForInput(std::chrono::milliseconds timeout) = 0;
    virtual void Close() = 0;
};

}  // namespace instrument
