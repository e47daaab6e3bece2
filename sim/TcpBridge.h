// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated instrument behind a serial device server: a raw TCP port on
// the loopback interface whose bytes are the bytes of the instrument's
// line. One connection at a time holds the line, as a program holds a port
// (exclusively); when it closes, the line is let go and what was left
// unread is lost, as on a closed port. A refused second connection waits in
// the queue until the first ends.
#include <cstdint>
#include <string>
#include <thread>

namespace sim {

class TcpBridge {
public:
    // Listens on 127.0.0.1:port (0: a free port the system picks) and serves
    // the line at slavePath; throws std::system_error.
    TcpBridge(std::string slavePath, uint16_t port);
    ~TcpBridge();
    TcpBridge(const TcpBridge&) = delete;
    TcpBridge& operator=(const TcpBridge&) = delete;

    uint16_t Port() const { return port_; }
    // tcp://127.0.0.1:PORT
    std::string Address() const;

private:
    void Serve();
    // Carries bytes both ways until either side ends or the bridge stops.
    void Carry(int connection, int line);

    std::string slavePath_;
    int listener_ = -1;
    int stop_ = -1;  // an eventfd: readable once the bridge stops
    uint16_t port_ = 0;
    std::thread service_;
};

}  // namespace sim
