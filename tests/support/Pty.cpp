// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Pty.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

// Plays the far end of a serial line: what is sent on the master side reaches the program at the
// slave path, and what the program writes is collected here until a deadline.
void Pty::Send(const std::string& bytes) const {
    if (::write(line_.Master(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("pty write failed");
}

// May return more than count, as one read takes up to 256 bytes, or less when time runs out.
std::string Pty::Receive(size_t count, int timeoutMs) const {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd p{line_.Master(), POLLIN, 0};
        // Waits 10 ms at most, so the deadline is looked at again even on a silent line.
        if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
            char buffer[256];
            const ssize_t n = ::read(line_.Master(), buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<size_t>(n));
        }
    }
    return got;
}
