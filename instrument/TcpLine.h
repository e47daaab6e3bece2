// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A raw TCP connection to a serial device server (ser2net in raw mode, a
// lab's network serial box) whose port is set to the instrument's 19200
// 8N1: the bytes on the connection are the bytes on the serial line. The
// device name is tcp://HOST:PORT, HOST a name, an IPv4 address or an IPv6
// address in brackets.
#include <chrono>
#include <optional>
#include <string>

#include "instrument/Protocol.h"
#include "instrument/SerialLine.h"

namespace instrument {

struct TcpAddress {
    std::string host;
    std::string port;
};

// Whether the device name asks for a network connection (tcp://...).
bool IsNetworkDevice(const std::string& device);
// The host and port of tcp://HOST:PORT; none when the name is not one.
std::optional<TcpAddress> ParseTcpAddress(const std::string& device);

class TcpLine : public SerialLine {
public:
    // connectLimit: how long looking up the server's name, and then a
    // connection, may take; a server that does not answer by then is a port
    // that does not open.
    explicit TcpLine(std::chrono::milliseconds connectLimit = DefaultQuietWindow)
        : connectLimit_(connectLimit) {}
    ~TcpLine() override;

    // Connects: 0, or an errno (ECONNREFUSED, ETIMEDOUT, EINVAL for a name
    // that is no tcp:// address, EHOSTUNREACH for a host not found).
    int Open(const std::string& devicePath) override { return OpenUnlessCancelled(devicePath, {}); }
    // The same; a name lookup or a connection under way is given up within
    // CancelCheck of the cancel (ECANCELED).
    int OpenUnlessCancelled(const std::string& devicePath,
                            const std::atomic<bool>* cancel) override;
    int Descriptor() const override { return fd_; }
    // The server's serial port is set on the server: nothing to do here.
    int Configure(const LineSettings& settings) override;
    void DiscardInput() override;
    Transfer Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) override;
    // The server closing the connection is a hang-up (EIO).
    Transfer Read(uint8_t* buffer, size_t size) override;
    bool WaitForInput(std::chrono::milliseconds timeout) override;
    void Close() override;

private:
    std::chrono::milliseconds connectLimit_;
    int fd_ = -1;
};

}  // namespace instrument
