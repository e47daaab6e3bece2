// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/TcpBridge.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace sim {

namespace {

// Offers a terminal line as a TCP server on the loopback address. The constructor binds and
// listens before it starts the service thread, so the port is known when it returns. Serve takes
// one connection at a time and opens the line for it, and Carry copies bytes both ways until a
// side ends or the stop event is raised. The destructor raises that event and joins the thread
// before closing the descriptors the thread uses.
[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Writes everything unless the other side is gone or the bridge stops.
bool WriteAll(int fd, const char* data, size_t size, int stop) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        // A terminal is no socket: write to it plainly.
        const ssize_t written = n < 0 && errno == ENOTSOCK ? ::write(fd, data, size) : n;
        if (written > 0) {
            data += written;
            size -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
        // The receiver's buffer is full or the call was interrupted. Waiting on the stop event as
        // well keeps a receiver that has stopped reading from blocking the destructor's join.
        pollfd wait[] = {{fd, POLLOUT, 0}, {stop, POLLIN, 0}};
        ::poll(wait, 2, 100);
        if (wait[1].revents & POLLIN) return false;
    }
    return true;
}

}  // namespace

TcpBridge::TcpBridge(std::string slavePath, uint16_t port) : slavePath_(std::move(slavePath)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) Fail("socket");
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // close may change errno, which Fail reads, so the first error is kept across it.
        const int error = errno;
        ::close(listener_);
        errno = error;
        Fail("listen on the loopback port");
    }
    // For port 0 the system chooses a free port; getsockname has written the real one into
    // address.
    port_ = ntohs(address.sin_port);
    stop_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_ < 0) {
        ::close(listener_);
        Fail("eventfd");
    }
    // Started last, because the thread uses listener_ and stop_ from its first poll.
    service_ = std::thread([this] { Serve(); });
}

TcpBridge::~TcpBridge() {
    const uint64_t one = 1;
    if (::write(stop_, &one, sizeof one) < 0) {
        // An eventfd write fails only on overflow, which one stop cannot cause.
    }
    service_.join();
    ::close(stop_);
    ::close(listener_);
}

std::string TcpBridge::Address() const {
    return "tcp://127.0.0.1:" + std::to_string(port_);
}

void TcpBridge::Serve() {
    while (true) {
        pollfd wait[] = {{listener_, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (::poll(wait, 2, -1) < 0 && errno != EINTR) return;
        if (wait[1].revents & POLLIN) return;
        if (!(wait[0].revents & POLLIN)) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) continue;
        const int on = 1;
        ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // The line is held, raw, for as long as the connection lasts.
        const int line = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        // If the line cannot be opened, the connection is closed straight away and the client sees
        // the end of the stream.
        if (line >= 0) {
            termios tio{};
            if (::tcgetattr(line, &tio) == 0) {
                ::cfmakeraw(&tio);
                ::tcsetattr(line, TCSANOW, &tio);
            }
            ::ioctl(line, TIOCEXCL);
            // The exclusive mark belongs to the terminal, not to this descriptor, and would
            // outlast the close while another slave descriptor is open. It is therefore cleared
            // explicitly once Carry returns.
            Carry(connection, line);
            ::ioctl(line, TIOCNXCL);
            ::close(line);
        }
        ::close(connection);
    }
}

void TcpBridge::Carry(int connection, int line) {
    char buffer[4096];
    while (true) {
        pollfd wait[] = {{connection, POLLIN, 0}, {line, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (::poll(wait, 3, -1) < 0 && errno != EINTR) return;
        if (wait[2].revents & POLLIN) return;
        // poll reports POLLHUP and POLLERR unasked. Going on to recv delivers bytes still queued
        // before the end shows as 0 or an error.
        if (wait[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return;
            // Each chunk is written out before the next read, so one buffer serves both directions
            // and the byte order is kept.
            if (n > 0 && !WriteAll(line, buffer, static_cast<size_t>(n), stop_)) return;
        }
        if (wait[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(line, buffer, sizeof buffer);
            // The instrument hung up: so does the server.
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return;
            if (n > 0 && !WriteAll(connection, buffer, static_cast<size_t>(n), stop_)) return;
        }
    }
}

}  // namespace sim
