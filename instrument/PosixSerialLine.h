// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <optional>

#include "instrument/PortLock.h"
#include "instrument/SavedTermios.h"
#include "instrument/SerialLine.h"

namespace instrument {

// A serial port on POSIX termios, held exclusively (TIOCEXCL and flock, so
// that root is kept off a held port too) and announced to other serial
// programs by a lock file, whose live lock on a port is honoured in turn.
// Only a serial port or a pseudo-terminal is taken for a line. The port's
// settings are put back as they were when it is closed. One port at a time.
class PosixSerialLine : public SerialLine {
public:
    ~PosixSerialLine() override;

    int Open(const std::string& devicePath) override;
    int Descriptor() const override { return fd_; }
    int Configure(const LineSettings& settings) override;
    void DiscardInput() override;
    Transfer Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) override;
    Transfer Read(uint8_t* buffer, size_t size) override;
    bool WaitForInput(std::chrono::milliseconds timeout) override;
    void Close() override;

private:
    int fd_ = -1;
    PortLock lock_;
    std::optional<SavedTermios> saved_;
};

}  // namespace instrument
