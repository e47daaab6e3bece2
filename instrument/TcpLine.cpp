// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/TcpLine.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "instrument/Cancelling.h"
#include "instrument/DescriptorIo.h"
#include "instrument/HostResolution.h"

namespace instrument {

namespace {

// Carries the instrument's line over a TCP connection. Opening parses the device name into host
// and port, resolves the host and tries its addresses in turn until one connects; that socket
// becomes fd_, which the other methods work on. Waiting is bounded by a limit throughout, and
// during the connection attempts it also ends on a cancel. After a failed open fd_ stays negative,
// since the old connection is closed first.
constexpr std::string_view Scheme = "tcp://";

// Sleeps until fd is writable, at most `limit` and no longer than a cancel:
// poll's count of ready descriptors, 0 for time out, -1 with errno set
// (ECANCELED for a cancel).
int WaitWritable(int fd, std::chrono::milliseconds limit, const std::atomic<bool>* cancel) {
    // Fixed once, so that polls cut short by a signal or a cancel check do not extend the limit.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (IsCancelled(cancel)) {
            errno = ECANCELED;
            return -1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so less than a whole millisecond left already counts as time
        // out.
        if (left.count() <= 0) return 0;
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min(left, CancelCheck).count()));
        // An expired slice or an EINTR goes round again; time out is reported by the deadline
        // check above, not by poll.
        if (ready != 0 && !(ready < 0 && errno == EINTR)) return ready;
    }
}

// Connects one resolved address without blocking longer than `limit` or
// than a cancel: the connected descriptor, or -1 with errno set.
int ConnectWithin(const addrinfo& address, std::chrono::milliseconds limit,
                  const std::atomic<bool>* cancel) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0) return -1;
    int error = 0;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            // The connection is still being made. The socket turns writable when the attempt ends,
            // well or badly, and SO_ERROR then puts the result into error, 0 for success.
            const int ready = WaitWritable(fd, limit, cancel);
            socklen_t size = sizeof error;
            if (ready == 0)
                error = ETIMEDOUT;
            else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                error = errno;
        }
    }
    if (error != 0) {
        ::close(fd);
        // Set after the close, which may change errno itself; the caller reads the cause from
        // there.
        errno = error;
        return -1;
    }
    // Each command byte goes out at once, not held back to be joined.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

}  // namespace

bool IsNetworkDevice(const std::string& device) {
    // A name shorter than the scheme compares unequal, and the match is case-sensitive.
    return device.compare(0, Scheme.size(), Scheme) == 0;
}

std::optional<TcpAddress> ParseTcpAddress(const std::string& device) {
    if (!IsNetworkDevice(device)) return std::nullopt;
    const std::string rest = device.substr(Scheme.size());
    // The last colon splits off the port: [a:b]:4001 gives host a:b and port 4001, while a:b:4001
    // is refused below because a host with colons needs brackets.
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string host = rest.substr(0, colon);
    const std::string port = rest.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    else if (host.find_first_of("[]:/") != std::string::npos)
        return std::nullopt;
    // At most five digits, and digits only, so stol cannot throw: 99999 passes here and is refused
    // by the range check.
    if (host.empty() || port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const long number = std::stol(port);
    if (number < 1 || number > 65535) return std::nullopt;
    return TcpAddress{host, port};
}

TcpLine::~TcpLine() {
    Close();
}

int TcpLine::OpenUnlessCancelled(const std::string& devicePath, const std::atomic<bool>* cancel) {
    Close();
    const std::optional<TcpAddress> address = ParseTcpAddress(devicePath);
    if (!address) return EINVAL;
    const Resolution resolved = ResolveWithin(address->host, address->port, connectLimit_, cancel);
    if (resolved.error != 0) return resolved.error;
    // Returned as it is only when the list of addresses is empty; otherwise the errno of the last
    // address tried replaces it.
    int error = EHOSTUNREACH;
    for (const addrinfo* each = resolved.addresses.get(); each; each = each->ai_next) {
        // Each address gets the whole limit, so three that do not answer can take three limits, on
        // top of the resolution.
        const int fd = ConnectWithin(*each, connectLimit_, cancel);
        if (fd >= 0) {
            fd_ = fd;
            return 0;
        }
        error = errno;
        // A cancel ends the whole open; after any other failure the next address is tried.
        if (error == ECANCELED) break;
    }
    return error;
}

int TcpLine::Configure(const LineSettings&) {
    // Speed and framing are not used here; any open connection accepts them.
    return fd_ < 0 ? EBADF : 0;
}

void TcpLine::DiscardInput() {
    uint8_t buffer[512];
    // Ends when nothing is waiting (-1), and also when the peer has closed (0) or the connection
    // failed.
    while (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

Transfer TcpLine::Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) {
    return WriteWithin(fd_, data, size, limit, [](int fd, const void* bytes, size_t count) {
        // A connection the server closed fails with EPIPE, not a signal.
        return ::send(fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    });
}

Transfer TcpLine::Read(uint8_t* buffer, size_t size) {
    return ReadOutcome(::recv(fd_, buffer, size, MSG_DONTWAIT));
}

bool TcpLine::WaitForInput(std::chrono::milliseconds timeout) {
    return WaitReadable(fd_, timeout);
}

void TcpLine::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    // Marks the line closed, so a second Close, as from the destructor, cannot close a descriptor
    // number that has since been given to something else.
    fd_ = -1;
}

}  // namespace instrument
