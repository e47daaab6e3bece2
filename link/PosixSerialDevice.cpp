/*
 * Drives a serial port through a non-blocking file descriptor. Open takes the port exclusively,
 * SetState turns the DCB into termios flags, and SetTimeouts stores the limits that Write later
 * looks up by descriptor. Read returns at once with what is there, while Write retries until its
 * deadline. Failed operations hand their errno to platform::SetLastError, and Close drops the
 * stored limits with the descriptor.
 */
#include "link/PosixSerialDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/Files.h"

namespace comm {

namespace {

// A pseudo-terminal has no modem lines; only that refusal is harmless.
bool ClearModemLines(int fd, int lines) {
    return ::ioctl(fd, TIOCMBIC, &lines) == 0 || errno == ENOTTY || errno == EINVAL;
}

// Has to run before another system call can change errno.
bool Fail() {
    platform::SetLastError(errno);
    return false;
}

speed_t SpeedFor(uint32_t baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            // B0 marks a rate missing from the table. SetState refuses it, since termios takes B0
            // as a request to hang up.
            return B0;
    }
}

}  // namespace

HANDLE PosixSerialDevice::Open(const std::string& devicePath) {
    // O_NONBLOCK keeps the open from waiting for a carrier and later reads from waiting for data;
    // O_NOCTTY keeps the port from becoming the controlling terminal.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail();
        return INVALID_HANDLE_VALUE;
    }
    if (!::isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close() can overwrite it. A lock held elsewhere gives EWOULDBLOCK, which is
        // reported as EBUSY.
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        platform::SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    // Linux raises DTR and RTS on open; the instrument expects them inactive.
    ClearModemLines(fd, TIOCM_DTR | TIOCM_RTS);
    platform::SetLastError(0);
    return fd;
}

bool PosixSerialDevice::SetState(HANDLE port, const DCB& state) {
    termios tio{};
    if (::tcgetattr(port, &tio) != 0) return Fail();
    const speed_t speed = SpeedFor(state.BaudRate);
    // Checked before the port is changed. The range also keeps the index into sizes within 0 to 3:
    // 8 data bits give 8 - 5 = 3, which is CS8.
    if (speed == B0 || state.ByteSize < 5 || state.ByteSize > 8 || state.Parity > 2) {
        platform::SetLastError(EINVAL);
        return false;
    }
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    // The flags start from what the port had before, so each choice is cleared first; an earlier
    // user's second stop bit or flow control would otherwise remain.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    // CLOCAL ignores the carrier line, so a missing carrier is not taken for a hang-up; CREAD
    // enables the receiver.
    tio.c_cflag |= sizes[state.ByteSize - 5] | CLOCAL | CREAD;
    // Parity 1 is odd and 2 is even; PARENB without PARODD means even.
    if (state.Parity != NOPARITY) tio.c_cflag |= PARENB | (state.Parity == 1 ? PARODD : 0);
    if (state.StopBits != ONESTOPBIT) tio.c_cflag |= CSTOPB;
    if (state.fOutxCtsFlow) tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (state.fOutX) tio.c_iflag |= IXON;
    if (state.fInX) tio.c_iflag |= IXOFF;
    // Reads never wait: O_NONBLOCK with VMIN=1 makes an empty read EAGAIN,
    // which cannot be mistaken for a hang-up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(port, TCSANOW, &tio) != 0) return Fail();
    // Only the lines the record disables are lowered; a record of zeros lowers both.
    int lines = 0;
    if (state.fDtrControl == DTR_CONTROL_DISABLE) lines |= TIOCM_DTR;
    if (state.fRtsControl == RTS_CONTROL_DISABLE) lines |= TIOCM_RTS;
    if (!ClearModemLines(port, lines)) return Fail();
    platform::SetLastError(0);
    return true;
}

bool PosixSerialDevice::SetTimeouts(HANDLE port, const COMMTIMEOUTS& timeouts) {
    // F_GETFD changes nothing and fails on a closed descriptor, so no limits are stored for one.
    if (::fcntl(port, F_GETFD) < 0) return Fail();
    timeouts_[port] = timeouts;
    platform::SetLastError(0);
    return true;
}

bool PosixSerialDevice::Write(HANDLE port, const uint8_t* data, uint32_t size, uint32_t& written) {
    using Clock = std::chrono::steady_clock;
    // A port without stored limits gets an entry of zeros here, so the write gives up the first
    // time the port accepts nothing.
    const COMMTIMEOUTS& t = timeouts_[port];
    // The product is taken in 64 bits so that it cannot wrap. A 76-byte write gets 100 * 76 + 10 =
    // 7610 ms for the whole call, not for each attempt.
    const auto limit = std::chrono::milliseconds(uint64_t{t.WriteTotalTimeoutMultiplier} * size +
                                                 t.WriteTotalTimeoutConstant);
    const auto deadline = Clock::now() + limit;
    written = 0;
    while (written < size) {
        const ssize_t n = ::write(port, data + written, size - written);
        if (n > 0) {
            written += static_cast<uint32_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return Fail();
        // The clock is read only when an attempt made no progress. On a time-out, written still
        // tells how many bytes were accepted.
        if (Clock::now() >= deadline) {
            platform::SetLastError(ETIMEDOUT);
            return false;
        }
        // A full buffer: wait a short slice and try again, since the wake-up
        // of poll() alone can be missed on a pseudo-terminal.
        pollfd p{port, POLLOUT, 0};
        ::poll(&p, 1, 2);
    }
    platform::SetLastError(0);
    return true;
}

bool PosixSerialDevice::Read(HANDLE port, uint8_t* buffer, uint32_t size, uint32_t& read) {
    read = 0;
    const ssize_t n = ::read(port, buffer, size);
    if (n > 0) {
        read = static_cast<uint32_t>(n);
        return true;
    }
    // Nothing has arrived yet, or a signal interrupted the call: a success with a count of 0.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    // 0 is a hang-up: the other side is gone.
    platform::SetLastError(n == 0 ? EIO : errno);
    return false;
}

void PosixSerialDevice::Close(HANDLE port) {
    if (port < 0) return;
    // The system reuses descriptor numbers, so limits left here would apply to the next port that
    // gets this one.
    timeouts_.erase(port);
    ::ioctl(port, TIOCNXCL);
    ::close(port);
}

}  // namespace comm
