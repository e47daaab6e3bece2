// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/LockCleanup.h"

#include <limits.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace instrument {

namespace {

// A program holds one port at a time; a few more slots cost nothing.
constexpr int SlotCount = 8;
enum SlotState : int { Free, Filling, Held };

struct Slot {
    std::atomic<int> state{Free};
    pid_t owner = 0;  // a forked child must not remove its parent's locks
    char path[PATH_MAX] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

Slot slots[SlotCount];

struct PortSlot {
    std::atomic<int> state{Free};
    pid_t owner = 0;
    int fd = -1;
    bool hasSettings = false;
    termios saved{};
};

PortSlot ports[SlotCount];
constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RemoveHeldLocks(int signal) {
    const int savedErrno = errno;
    const pid_t self = getpid();
    // The ports first: once the lock is gone another program may take one.
    for (PortSlot& port : ports) {
        if (port.state.load() != Held || port.owner != self) continue;
        if (port.hasSettings) tcsetattr(port.fd, TCSANOW, &port.saved);
        ioctl(port.fd, TIOCNXCL);
    }
    for (Slot& slot : slots)
        if (slot.state.load() == Held && slot.owner == self) unlink(slot.path);
    // Die of the signal as the default action would have: it is blocked
    // while this runs, so it is delivered when the handler returns.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
    errno = savedErrno;
}

// Looked at again for every lock, so that a signal the program has since
// set back to its default action is covered again.
void InstallHandlerWhereDefault() {
    struct sigaction action {};
    action.sa_handler = RemoveHeldLocks;
    sigemptyset(&action.sa_mask);
    for (int signal : Signals) sigaddset(&action.sa_mask, signal);
    for (int signal : Signals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0) continue;
        const bool hasDefaultAction =
            (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
        if (hasDefaultAction) sigaction(signal, &action, nullptr);
    }
}

Slot* HeldSlot(const std::string& path) {
    const pid_t self = getpid();
    for (Slot& slot : slots)
        if (slot.state.load() == Held && slot.owner == self && path == slot.path) return &slot;
    return nullptr;
}

}  // namespace

bool RemoveOnSignal(const std::string& path) {
    if (path.size() >= PATH_MAX) return false;
    InstallHandlerWhereDefault();
    for (Slot& slot : slots) {
        int expected = Free;
        if (!slot.state.compare_exchange_strong(expected, Filling)) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.owner = getpid();
        slot.state.store(Held);
        return true;
    }
    return false;
}

bool RestoreOnSignal(int fd, const termios* saved) {
    InstallHandlerWhereDefault();
    for (PortSlot& port : ports) {
        int expected = Free;
        if (!port.state.compare_exchange_strong(expected, Filling)) continue;
        port.owner = getpid();
        port.fd = fd;
        port.hasSettings = saved != nullptr;
        if (saved) port.saved = *saved;
        port.state.store(Held);
        return true;
    }
    return false;
}

void ForgetPortOnSignal(int fd) {
    const pid_t self = getpid();
    for (PortSlot& port : ports)
        if (port.state.load() == Held && port.owner == self && port.fd == fd)
            port.state.store(Free);
}

void ForgetOnSignal(const std::string& path) {
    if (Slot* slot = HeldSlot(path)) slot->state.store(Free);
}

bool HeldByThisProcess(const std::string& path) {
    return HeldSlot(path) != nullptr;
}

}  // namespace instrument
