// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/PosixSerialLine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "instrument/DescriptorIo.h"
#include "instrument/LockCleanup.h"
#include "instrument/SerialLineKind.h"

namespace instrument {

namespace {

// A pseudo-terminal has no modem lines; only that refusal is harmless.
bool ClearModemLines(int fd) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    return ::ioctl(fd, TIOCMBIC, &lines) == 0 || errno == ENOTTY || errno == EINVAL;
}

// The termios speed for a baud rate; B0 for one the line cannot take.
speed_t SpeedOf(unsigned baud) {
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
            return B0;
    }
}

tcflag_t DataBitsOf(unsigned bits) {
    switch (bits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

// Speed and framing into raw settings: false when the line cannot take them.
bool Apply(const LineSettings& settings, termios& tio) {
    const speed_t speed = SpeedOf(settings.baud);
    if (speed == B0 || settings.dataBits < 5 || settings.dataBits > 8 || settings.stopBits < 1 ||
        settings.stopBits > 2)
        return false;
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= DataBitsOf(settings.dataBits) | CLOCAL | CREAD;
    if (settings.parity != Parity::None) tio.c_cflag |= PARENB;
    if (settings.parity == Parity::Odd) tio.c_cflag |= PARODD;
    if (settings.stopBits == 2) tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    return true;
}

}  // namespace

PosixSerialLine::~PosixSerialLine() {
    Close();
}

int PosixSerialLine::Open(const std::string& devicePath) {
    Close();
    PortLock lock = PortLock::Acquire(devicePath);
    if (!lock.MayOpen()) return EBUSY;
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    if (!::isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return error;
    }
    // A console or the pseudo-terminal multiplexer is a terminal, but no
    // line an instrument can be on; it is left as it was found.
    if (!IsSerialLine(fd)) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return ENOTTY;
    }
    saved_.emplace(fd);
    RestoreOnSignal(fd, saved_->Captured() ? &saved_->Settings() : nullptr);
    // Linux raises DTR and RTS on open; the instrument expects them inactive.
    ClearModemLines(fd);
    fd_ = fd;
    lock_ = std::move(lock);
    return 0;
}

int PosixSerialLine::Configure(const LineSettings& settings) {
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return errno;
    if (!Apply(settings, tio)) return EINVAL;
    // Reads never wait: O_NONBLOCK with VMIN=1 makes an empty read EAGAIN,
    // which cannot be mistaken for a hang-up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return errno;
    if (!ClearModemLines(fd_)) return errno;
    return 0;
}

void PosixSerialLine::DiscardInput() {
    ::tcflush(fd_, TCIFLUSH);
}

Transfer PosixSerialLine::Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) {
    return WriteWithin(fd_, data, size, limit, ::write);
}

Transfer PosixSerialLine::Read(uint8_t* buffer, size_t size) {
    return ReadOutcome(::read(fd_, buffer, size));
}

bool PosixSerialLine::WaitForInput(std::chrono::milliseconds timeout) {
    return WaitReadable(fd_, timeout);
}

void PosixSerialLine::Close() {
    if (fd_ < 0) return;
    saved_.reset();
    // A process that dies holding TIOCEXCL on a pty leaves it set for the
    // next one; release it on the way out.
    ::ioctl(fd_, TIOCNXCL);
    ForgetPortOnSignal(fd_);
    ::close(fd_);
    fd_ = -1;
    lock_.Release();
}

}  // namespace instrument
