// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sim/SlavePort.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace simtest {

// Handles one end of a terminal line through a single non-blocking descriptor. The constructor
// opens the line, claims it if asked, and switches it to raw mode; a failed open is recorded as a
// test failure and leaves fd_ negative. The reading methods poll, sleeping briefly on EAGAIN, and
// return what they have at end of file, on another error or when their time is up.
SlavePort::SlavePort(const std::string& path, bool exclusive) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        ADD_FAILURE() << "cannot open " << path << ": " << std::strerror(errno);
        return;
    }
    if (exclusive) {
        EXPECT_EQ(::ioctl(fd_, TIOCEXCL), 0);
        // LOCK_NB makes a lock held elsewhere fail at once instead of blocking the test.
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    termios tio{};
    EXPECT_EQ(::tcgetattr(fd_, &tio), 0);
    ::cfmakeraw(&tio);
    // With VMIN at 0, a read from an empty line could return 0, which the loops below take for end
    // of file.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    EXPECT_EQ(::tcsetattr(fd_, TCSANOW, &tio), 0);
}

SlavePort::~SlavePort() {
    Close();
}

void SlavePort::Send(const std::vector<uint8_t>& bytes) {
    // ASSERT_EQ leaves only this function, so after a short write the test is marked failed but
    // its body runs on.
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::vector<uint8_t> SlavePort::Read(std::size_t count, milliseconds limit) {
    std::vector<uint8_t> bytes;
    const auto deadline = Clock::now() + limit;
    while (bytes.size() < count && Clock::now() < deadline) {
        uint8_t buffer[512];
        // Asking for no more than is still wanted leaves later bytes on the line for the next
        // call. For a count of 600 the first read asks for 512 bytes at most.
        const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (n > 0) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        } else if (n == 0 || errno != EAGAIN) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return bytes;
}

std::vector<Arrival> SlavePort::ReadUntilQuiet(milliseconds quiet, milliseconds limit) {
    std::vector<Arrival> arrivals;
    const auto deadline = Clock::now() + limit;
    // The quiet period starts with the call, so a silent line gives an empty result after `quiet`,
    // not after `limit`.
    auto quietUntil = Clock::now() + quiet;
    while (Clock::now() < quietUntil && Clock::now() < deadline) {
        uint8_t buffer[512];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            const auto now = Clock::now();
            // Bytes taken by one read share one time stamp, so gaps between them cannot be seen.
            for (ssize_t i = 0; i < n; ++i) arrivals.push_back({buffer[i], now});
            quietUntil = now + quiet;
        } else if (n == 0 || errno != EAGAIN) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    return arrivals;
}

std::size_t SlavePort::Unread() const {
    int unread = 0;
    // A failed query counts as nothing unread, so AwaitUnread keeps waiting until its limit.
    return ::ioctl(fd_, FIONREAD, &unread) == 0 ? static_cast<std::size_t>(unread) : 0;
}

bool SlavePort::AwaitUnread(std::size_t count, milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    while (Unread() < count) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

bool SlavePort::HungUp() {
    uint8_t byte = 0;
    // This takes a byte off the line if one is waiting, and then the answer is false. Read
    // everything wanted before asking.
    const ssize_t n = ::read(fd_, &byte, 1);
    return n == 0 || (n < 0 && errno == EIO);
}

void SlavePort::Close() {
    // Lets the destructor run after an explicit Close without closing the descriptor number twice.
    if (fd_ < 0) return;
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

std::vector<uint8_t> Bytes(const std::vector<Arrival>& arrivals) {
    std::vector<uint8_t> bytes;
    for (const Arrival& arrival : arrivals) bytes.push_back(arrival.byte);
    return bytes;
}

}  // namespace simtest
