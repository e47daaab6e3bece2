// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's end of the simulated line, opened the way the program opens
// its serial port: non-blocking, raw, held with TIOCEXCL and flock.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace simtest {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Arrival {
    uint8_t byte;
    Clock::time_point at;
};

class SlavePort {
public:
    // `exclusive` false opens it plainly, as a reader that does not hold the port.
    explicit SlavePort(const std::string& path, bool exclusive = true);
    ~SlavePort();
    SlavePort(const SlavePort&) = delete;
    SlavePort& operator=(const SlavePort&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    void Send(const std::vector<uint8_t>& bytes);
    // Reads until `count` bytes have come or `limit` has passed.
    std::vector<uint8_t> Read(std::size_t count, milliseconds limit = milliseconds(2000));
    // Reads until the line has been quiet for `quiet` (or `limit` has passed).
    std::vector<Arrival> ReadUntilQuiet(milliseconds quiet,
                                        milliseconds limit = milliseconds(5000));
    // Bytes that have arrived and are not read yet.
    std::size_t Unread() const;
    // Waits until at least `count` bytes have arrived unread; false after `limit`.
    bool AwaitUnread(std::size_t count, milliseconds limit = milliseconds(2000)) const;
    // Whether the other side has hung up: a read gives end of file or EIO.
    bool HungUp();
    // Lets go of the port as the program does.
    void Close();

private:
    int fd_ = -1;
};

std::vector<uint8_t> Bytes(const std::vector<Arrival>& arrivals);

}  // namespace simtest
