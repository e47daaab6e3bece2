// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/PortLock.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

#include "instrument/LockCleanup.h"

namespace instrument {

namespace {

// Taking a lock can race with another program clearing or taking it; a few
// rounds settle it.
constexpr int RoundsAgainstRaces = 3;

// What Inspect found under a lock's name. pid is set only for a Live lock whose holder could be
// read; Live with pid 0 is a file that couldn't be read.
struct Existing {
    enum { None, Live, Stale } kind;
    pid_t pid;
};

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means it exists but
// belongs to someone else. Our own pid would pass that test every time, so the register of held
// locks decides instead whether the file is really ours.
bool IsAlive(pid_t pid, const std::string& path) {
    if (pid == getpid()) return HeldByThisProcess(path);
    return kill(pid, 0) == 0 || errno == EPERM;
}

// A lock file that is there but cannot be read is honoured: nothing says
// its holder has gone.
Existing Inspect(const std::string& path) {
    // O_NONBLOCK keeps the open from hanging if the name turns out to be a FIFO, and O_NOCTTY
    // keeps a terminal there from becoming ours.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {Existing::None, 0};
        return {Existing::Live, 0};
    }
    char content[64];
    const ssize_t got = read(fd, content, sizeof content);
    close(fd);
    if (got < 0) return {Existing::Live, 0};
    const auto pid = LockHolderPid(std::string_view(content, static_cast<size_t>(got)));
    if (pid && IsAlive(*pid, path)) return {Existing::Live, *pid};
    return {Existing::Stale, 0};
}

std::string OurContent() {
    char content[16];
    std::snprintf(content, sizeof content, "%10d\n", static_cast<int>(getpid()));
    return content;
}

// Our pid in "LTMP.<pid>" in the folder; empty when the folder takes no file.
std::string WriteTemporary(const std::string& folder) {
    const std::string path = folder + "/LTMP." + std::to_string(getpid());
    // Without this the O_EXCL below would fail on a leftover file and the folder would seem to
    // take none.
    unlink(path.c_str());  // left by an earlier process that had our pid
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {};
    const std::string content = OurContent();
    const bool written =
        write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // close stands first in the condition so that the descriptor is closed even after a short
    // write. Either failure drops the file, so a path is returned only for complete content.
    if (close(fd) == 0 && written) return path;
    unlink(path.c_str());
    return {};
}

// True only while the lock is also registered in LockCleanup, because Inspect calls our own pid
// Live on that condition alone.
bool NamesUs(const std::string& path) {
    const Existing existing = Inspect(path);
    return existing.kind == Existing::Live && existing.pid == getpid();
}

}  // namespace

const std::vector<std::string>& DefaultLockFolders() {
    static const std::vector<std::string> folders = {"/run/lock", "/var/lock"};
    return folders;
}

std::string LockFileName(const std::string& devicePath) {
    char resolved[PATH_MAX];
    // A path that can't be resolved is used as given.
    std::string path = realpath(devicePath.c_str(), resolved) ? resolved : devicePath;
    const std::string devices = "/dev/";
    if (path.compare(0, devices.size(), devices) == 0) {
        path.erase(0, devices.size());
        std::replace(path.begin(), path.end(), '/', '_');
    } else {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so nothing is erased and the
        // whole name is kept.
        path.erase(0, path.rfind('/') + 1);
    }
    return "LCK.." + path;
}

// Text is tried first, so the four bytes "1234" give pid 1234 and not a binary int. In "
// 1234\n" first is 6 and last is 9, which leaves "1234" for from_chars.
std::optional<pid_t> LockHolderPid(std::string_view content) {
    const auto first = content.find_first_not_of(' ');
    const auto last = content.find_last_not_of(" \n");
    if (first != std::string_view::npos && last != std::string_view::npos && first <= last) {
        const std::string_view digits = content.substr(first, last - first + 1);
        const char* const end = digits.data() + digits.size();
        long value = 0;
        const auto [stop, error] = std::from_chars(digits.data(), end, value);
        if (error == std::errc() && stop == end) {
            // A number that parsed but can't be a pid ends the matter here; it isn't tried again
            // as binary.
            if (value <= 0 || value > INT_MAX) return std::nullopt;
            return static_cast<pid_t>(value);
        }
    }
    if (content.size() == sizeof(int32_t)) {
        int32_t value = 0;
        std::memcpy(&value, content.data(), sizeof value);
        if (value > 0) return static_cast<pid_t>(value);
    }
    return std::nullopt;
}

std::optional<pid_t> PortLock::HolderOf(const std::string& devicePath,
                                        const std::vector<std::string>& folders) {
    const std::string name = LockFileName(devicePath);
    for (const std::string& folder : folders) {
        const Existing existing = Inspect(folder + "/" + name);
        // An unreadable lock counts as Live but has no pid to report, so the search goes on to the
        // next folder.
        if (existing.kind == Existing::Live && existing.pid != 0) return existing.pid;
    }
    return std::nullopt;
}

PortLock PortLock::Acquire(const std::string& devicePath, const std::vector<std::string>& folders) {
    const std::string name = LockFileName(devicePath);
    // All folders are looked through before anything is written, since a live lock in a later
    // folder must refuse the port too. A second Acquire for a device whose registered lock this
    // process still holds is refused here as well.
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + name;
        const Existing existing = Inspect(path);
        if (existing.kind == Existing::Live) return PortLock(State::HeldByOther);
        if (existing.kind == Existing::Stale) unlink(path.c_str());
    }
    for (const std::string& folder : folders) {
        const std::string temporary = WriteTemporary(folder);
        if (temporary.empty()) continue;
        const std::string path = folder + "/" + name;
        for (int round = 0; round < RoundsAgainstRaces; ++round) {
            // link fails with EEXIST if the name is taken, so of two programs racing for it only
            // one succeeds. The temporary name can then go: the file lives on under the lock's
            // name.
            if (link(temporary.c_str(), path.c_str()) == 0) {
                unlink(temporary.c_str());
                RemoveOnSignal(path);
                return PortLock(State::Locked, path);
            }
            // Only a name already taken is worth another round; other errors leave this folder for
            // the next.
            if (errno != EEXIST) break;
            const Existing existing = Inspect(path);
            if (existing.kind == Existing::Live) {
                unlink(temporary.c_str());
                return PortLock(State::HeldByOther);
            }
            if (existing.kind == Existing::Stale) unlink(path.c_str());
        }
        unlink(temporary.c_str());
    }
    // No folder took a lock, which leaves the state Unlocked, and MayOpen is true for that.
    return {};
}

PortLock::PortLock(PortLock&& other) noexcept
    : state_(other.state_), path_(std::move(other.path_)) {
    // The source must stop being Locked, or its destructor would remove the file this object now
    // holds.
    other.state_ = State::Unlocked;
    other.path_.clear();
}

PortLock& PortLock::operator=(PortLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up first; overwriting path_ would leave its file behind.
        Release();
        state_ = other.state_;
        path_ = std::move(other.path_);
        other.state_ = State::Unlocked;
        other.path_.clear();
    }
    return *this;
}

void PortLock::Release() {
    if (state_ == State::Locked) {
        // A lock that no longer names us was taken over (wrongly) by
        // someone else; it is theirs to remove.
        const bool ours = NamesUs(path_);
        // NamesUs has to run before this, as it relies on the registration that is dropped here.
        // The other way round our own file would look stale and stay behind.
        ForgetOnSignal(path_);
        if (ours) unlink(path_.c_str());
    }
    state_ = State::Unlocked;
    path_.clear();
}

}  // namespace instrument
