// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Serial programs on Linux (minicom, picocom, gpsd, ModemManager's helpers,
// the old UUCP tools) announce that they use a port by a lock file
// "LCK..ttyS0" in /run/lock (/var/lock is usually a link to it) holding
// their pid as ten right-aligned ASCII digits and a newline. Before this
// program opens a port it honours such a lock held by a live process and
// takes one of its own, so that neither it nor those programs open a port
// the other is using.
//
// Lock files are cooperation, not security: a lock folder that is missing
// or that this user may not write into only means no lock of ours is taken;
// the port still opens (unless a live lock in it says otherwise).
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace instrument {

// "/run/lock", then "/var/lock" for systems where that is a folder of its own.
const std::vector<std::string>& DefaultLockFolders();

// "LCK.." and the device's name. The path is resolved first, so that a link
// such as /dev/serial/by-id/... locks the device it names. Below /dev the
// name is the rest of the path with '/' made '_': "LCK..ttyS0",
// "LCK..ttyUSB0", and for a pseudo-terminal "LCK..pts_3". No other program
// locks pseudo-terminals (there is no convention for them); this one does,
// so that two copies of it, or a test and the program, never share one.
// Elsewhere the name is the file's own name.
std::string LockFileName(const std::string& devicePath);

// The pid a lock file's content names: ASCII decimal with optional blanks
// around it and a newline (the usual "      1234\n", or "1234\n"), or, as
// some old programs wrote it, the 4 bytes of a binary int. None for
// anything else, an empty file included.
std::optional<pid_t> LockHolderPid(std::string_view content);

class PortLock {
public:
    // Looks in every folder for a lock on the device: a live one refuses
    // the port, a stale one (its process is gone, or it names none) is
    // removed. Then writes ours in the first folder that takes a file: our
    // pid in a temporary file there, linked under the lock's name, so the
    // lock never exists without its content and two programs cannot both
    // take it.
    static PortLock Acquire(const std::string& devicePath,
                            const std::vector<std::string>& folders = DefaultLockFolders());

    // The live process whose lock file holds the device, if one does.
    static std::optional<pid_t> HolderOf(
        const std::string& devicePath,
        const std::vector<std::string>& folders = DefaultLockFolders());

    PortLock() = default;  // Unlocked, holds nothing
    ~PortLock() { Release(); }
    PortLock(PortLock&& other) noexcept;
    PortLock& operator=(PortLock&& other) noexcept;
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // False when a live process (or a lock file we may not read) holds the
    // port; true when our lock file holds it, or when no folder took one.
    bool MayOpen() const { return state_ != State::HeldByOther; }

    // Removes our lock file, if we hold one.
    void Release();

private:
    enum class State {
        Locked,       // our lock file holds the port
        Unlocked,     // no folder took a lock file; the port may still be opened
        HeldByOther,  // a live process (or a lock file we may not read) holds the port
    };

    explicit PortLock(State state, std::string path = {}) : state_(state), path_(std::move(path)) {}

    State state_ = State::Unlocked;
    std::string path_;  // Locked: our lock file
};

}  // namespace instrument
