// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace sim {

namespace {

// Creates a raw pseudo-terminal pair and reports how its slave side stands. The constructor must
// grant and unlock the slave before opening it by name. Both descriptors then last until Close,
// which sets them to -1, so that later queries answer 0 or false and a second Close does nothing.
// Fail reads errno and must directly follow the call that failed.
[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) Fail("posix_openpt");
    try {
        if (::grantpt(master_) != 0) Fail("grantpt");
        if (::unlockpt(master_) != 0) Fail("unlockpt");
        char name[128];
        if (::ptsname_r(master_, name, sizeof name) != 0) Fail("ptsname");
        slavePath_ = name;
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (slave_ < 0) Fail("open slave");
        termios tio{};
        if (::tcgetattr(slave_, &tio) != 0) Fail("tcgetattr");
        ::cfmakeraw(&tio);
        if (::tcsetattr(slave_, TCSANOW, &tio) != 0) Fail("tcsetattr");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the descriptors are released
        // here; one not yet opened is still -1 and is skipped.
        Close();
        throw;
    }
}

PseudoTerminal::~PseudoTerminal() {
    Close();
}

std::size_t PseudoTerminal::UnreadBySlave() const {
    if (slave_ < 0) return 0;
    // Bytes written to the master reach the slave's queue by deferred work;
    // polling the slave completes that work, so the count includes them.
    pollfd p{slave_, POLLIN, 0};
    ::poll(&p, 1, 0);
    int unread = 0;
    if (::ioctl(slave_, FIONREAD, &unread) != 0 || unread < 0) return 0;
    return static_cast<std::size_t>(unread);
}

bool PseudoTerminal::HeldExclusively() const {
    int exclusive = 0;
    return slave_ >= 0 && ::ioctl(slave_, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

void PseudoTerminal::DiscardUnread() {
    // TCIFLUSH on the slave empties its input queue, which holds what was written to the master.
    if (slave_ >= 0) ::tcflush(slave_, TCIFLUSH);
}

void PseudoTerminal::Close() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = -1;
    slave_ = -1;
}

}  // namespace sim
