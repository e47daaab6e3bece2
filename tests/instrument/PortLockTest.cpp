// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "instrument/PortLock.h"
#include "tests/instrument/BarePty.h"
#include "tests/instrument/StopSignals.h"
#include "tests/support/CaseName.h"

namespace {

using instrument::PortLock;

const std::string Device = "/dev/ttyS0";  // only its name is used: "LCK..ttyS0"

// A fresh lock folder, gone with the test.
class LockFolder {
public:
    LockFolder() {
        char name[] = "/tmp/viran-lock-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("no lock folder");
        path_ = name;
    }
    ~LockFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }
    std::string Lock() const { return path_ + "/LCK..ttyS0"; }

private:
    std::string path_;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string TenDigits(pid_t pid) {
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

std::string Binary(pid_t pid) {
    const int32_t value = pid;
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// The lock is ours: the port may be opened, and the lock file names us.
bool LockedByUs(const PortLock& lock, const std::string& lockFile) {
    return lock.MayOpen() && Read(lockFile) == TenDigits(getpid());
}

// Another process that stays alive for the test.
class SleepingChild {
public:
    SleepingChild() : pid_(fork()) {
        if (pid_ == 0) {
            while (true) pause();
        }
    }
    ~SleepingChild() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_;
};

// The pid of a process that has ended and been reaped.
pid_t DeadPid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

struct PidCase {
    const char* label;
    std::string content;
    std::optional<pid_t> pid;
    friend void PrintTo(const PidCase& c, std::ostream* out) { *out << c.label; }
};

class LockContents : public ::testing::TestWithParam<PidCase> {};

TEST_P(LockContents, NameTheirHolder) {
    EXPECT_EQ(instrument::LockHolderPid(GetParam().content), GetParam().pid);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, LockContents,
    ::testing::Values(PidCase{"ten right aligned digits", "      1234\n", 1234},
                      PidCase{"bare digits and newline", "1234\n", 1234},
                      PidCase{"without newline", "1234", 1234},
                      PidCase{"largest pid", "2147483647\n", 2147483647},
                      PidCase{"binary", Binary(4321), 4321}, PidCase{"empty", "", std::nullopt},
                      PidCase{"blanks only", "          \n", std::nullopt},
                      PidCase{"zero", "         0\n", std::nullopt},
                      PidCase{"negative", "        -5\n", std::nullopt},
                      PidCase{"beyond int", "9999999999\n", std::nullopt},
                      PidCase{"words", "locked by me\n", std::nullopt},
                      PidCase{"two numbers", "12 34\n", std::nullopt},
                      PidCase{"binary zero", std::string(4, '\0'), std::nullopt}),
    CaseName());

TEST(LockFileName, IsTheDevicesNameBelowDev) {
    EXPECT_EQ(instrument::LockFileName("/dev/ttyS0"), "LCK..ttyS0");
    EXPECT_EQ(instrument::LockFileName("/dev/null"), "LCK..null");
    // Not there: taken as it stands.
    EXPECT_EQ(instrument::LockFileName("/dev/ttyUSB7"), "LCK..ttyUSB7");
    EXPECT_EQ(instrument::LockFileName("/somewhere/else/port"), "LCK..port");
}

TEST(LockFileName, OfAPseudoTerminalKeepsItsFolder) {
    BarePty pty;
    const std::string number = pty.slavePath.substr(std::string("/dev/pts/").size());
    EXPECT_EQ(instrument::LockFileName(pty.slavePath), "LCK..pts_" + number);
}

TEST(LockFileName, OfALinkIsThatOfItsDevice) {
    LockFolder folder;
    const std::string link = folder.Path() + "/usb-instrument";
    ASSERT_EQ(symlink("/dev/null", link.c_str()), 0);
    EXPECT_EQ(instrument::LockFileName(link), "LCK..null");
}

TEST(PortLock, WritesOurPidInTenCharactersAndRemovesItOnRelease) {
    LockFolder folder;
    PortLock lock = PortLock::Acquire(Device, {folder.Path()});
    ASSERT_TRUE(LockedByUs(lock, folder.Lock()));
    EXPECT_EQ(Read(folder.Lock()).size(), 11u);
    lock.Release();
    EXPECT_FALSE(Exists(folder.Lock()));
    // Released twice, or destroyed after: nothing is removed again.
    Write(folder.Lock(), "someone else's\n");
    lock.Release();
    EXPECT_EQ(Read(folder.Lock()), "someone else's\n");
    std::filesystem::remove(folder.Lock());
    // Nothing else is left in the folder: no temporary file either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(PortLock, GoesWithItsOwner) {
    LockFolder folder;
    {
        PortLock lock = PortLock::Acquire(Device, {folder.Path()});
        PortLock moved = std::move(lock);
        lock.Release();  // the moved-from lock holds nothing
        EXPECT_TRUE(Exists(folder.Lock()));
    }
    EXPECT_FALSE(Exists(folder.Lock()));
}

struct HolderCase {
    const char* label;
    bool alive;
    std::string (*content)(pid_t);
    friend void PrintTo(const HolderCase& c, std::ostream* out) { *out << c.label; }
};

class ExistingLocks : public ::testing::TestWithParam<HolderCase> {};

// A live holder keeps the port and its lock, and is named as the holder; a
// dead one loses the lock to us.
TEST_P(ExistingLocks, AreHonouredWhileTheirHolderLives) {
    LockFolder folder;
    SleepingChild child;
    const pid_t holder = GetParam().alive ? child.Pid() : DeadPid();
    const std::string theirs = GetParam().content(holder);
    Write(folder.Lock(), theirs);

    EXPECT_EQ(PortLock::HolderOf(Device, {folder.Path()}),
              GetParam().alive ? std::optional<pid_t>(holder) : std::nullopt);
    const PortLock lock = PortLock::Acquire(Device, {folder.Path()});
    if (GetParam().alive) {
        EXPECT_FALSE(lock.MayOpen());
        EXPECT_EQ(Read(folder.Lock()), theirs);
    } else {
        EXPECT_TRUE(LockedByUs(lock, folder.Lock()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Holders, ExistingLocks,
    ::testing::Values(
        HolderCase{"live ten digits", true, TenDigits}, HolderCase{"live binary", true, Binary},
        HolderCase{"live bare digits", true, [](pid_t pid) { return std::to_string(pid) + "\n"; }},
        HolderCase{"stale ten digits", false, TenDigits}, HolderCase{"stale binary", false, Binary},
        HolderCase{"garbage", false, [](pid_t) { return std::string("xyz\n"); }},
        HolderCase{"empty", false, [](pid_t) { return std::string(); }}),
    CaseName());

TEST(PortLock, ALockWeHoldRefusesASecondOpenInThisProcess) {
    LockFolder folder;
    PortLock first = PortLock::Acquire(Device, {folder.Path()});
    ASSERT_TRUE(LockedByUs(first, folder.Lock()));
    {
        // Refused, and the refusal leaves the first lock as it was.
        const PortLock second = PortLock::Acquire(Device, {folder.Path()});
        EXPECT_FALSE(second.MayOpen());
    }
    EXPECT_EQ(Read(folder.Lock()), TenDigits(getpid()));
    first.Release();
    EXPECT_FALSE(Exists(folder.Lock()));
    EXPECT_TRUE(LockedByUs(PortLock::Acquire(Device, {folder.Path()}), folder.Lock()));
}

// An earlier process that had our pid left it behind.
TEST(PortLock, OurPidInALockWeDoNotHoldIsStale) {
    LockFolder folder;
    Write(folder.Lock(), TenDigits(getpid()));
    PortLock lock = PortLock::Acquire(Device, {folder.Path()});
    EXPECT_TRUE(LockedByUs(lock, folder.Lock()));
    // The lock is now ours: releasing it removes it.
    lock.Release();
    EXPECT_FALSE(Exists(folder.Lock()));
}

TEST(PortLock, ALeftoverTemporaryFileOfOursDoesNotStopIt) {
    LockFolder folder;
    Write(folder.Path() + "/LTMP." + std::to_string(getpid()), "junk");
    {
        const PortLock lock = PortLock::Acquire(Device, {folder.Path()});
        EXPECT_TRUE(LockedByUs(lock, folder.Lock()));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(PortLock, TakesTheFirstFolderThatExists) {
    LockFolder second;
    const PortLock lock = PortLock::Acquire(Device, {"/nonexistent/lock", second.Path()});
    EXPECT_TRUE(LockedByUs(lock, second.Lock()));
}

TEST(PortLock, WithoutAnyLockFolderThePortStillOpens) {
    const PortLock lock = PortLock::Acquire(Device, {"/nonexistent/lock", "/nonexistent/too"});
    EXPECT_TRUE(lock.MayOpen());
}

TEST(PortLock, ALiveLockInALaterFolderIsHonoured) {
    LockFolder first, second;
    SleepingChild child;
    Write(second.Lock(), TenDigits(child.Pid()));
    const PortLock lock = PortLock::Acquire(Device, {first.Path(), second.Path()});
    EXPECT_FALSE(lock.MayOpen());
    EXPECT_EQ(Read(second.Lock()), TenDigits(child.Pid()));
    EXPECT_TRUE(std::filesystem::is_empty(first.Path()));
}

// The lock as user nobody takes it, from a forked child: 'h' held by
// another, 'l' locked by a lock file of the child's, 'u' may open without
// one; '?' when the child could not become nobody.
char StateAsNobody(const LockFolder& folder) {
    int fds[2];
    if (pipe(fds) != 0) return '?';
    const pid_t child = fork();
    if (child == 0) {
        const bool nobody = geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
        const PortLock lock = PortLock::Acquire(Device, {folder.Path()});
        const char state = !nobody                           ? '?'
                           : !lock.MayOpen()                 ? 'h'
                           : LockedByUs(lock, folder.Lock()) ? 'l'
                                                             : 'u';
        _exit(write(fds[1], &state, 1) == 1 ? 0 : 1);
    }
    close(fds[1]);
    char state = '?';
    if (read(fds[0], &state, 1) != 1) state = '?';
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return state;
}

// The folder takes no file from nobody, but a live lock in it still counts;
// without one, the port opens unlocked.
TEST(PortLock, ALiveLockInAFolderWeMayNotWriteIsHonoured) {
    LockFolder folder;
    SleepingChild holder;
    Write(folder.Lock(), TenDigits(holder.Pid()));
    chmod(folder.Path().c_str(), 0755);
    chmod(folder.Lock().c_str(), 0644);
    EXPECT_EQ(StateAsNobody(folder), 'h');
    unlink(folder.Lock().c_str());
    EXPECT_EQ(StateAsNobody(folder), 'u');
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A child takes the lock in a process whose handling of `signal` was set
// up as `disposition` says, tells the parent, and waits to be signalled.
enum class Disposition { Default, Ignored, ProgramHandler };

struct LockedChild {
    pid_t pid = 0;
};

constexpr int ProgramHandlerExit = 7;

LockedChild StartLockedChild(const LockFolder& folder, int signal, Disposition disposition) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = disposition == Disposition::Ignored ? SIG_IGN
                            : disposition == Disposition::Default
                                ? SIG_DFL
                                : [](int) { _exit(ProgramHandlerExit); };
        sigaction(signal, &action, nullptr);
        const PortLock lock = PortLock::Acquire(Device, {folder.Path()});
        const char locked = LockedByUs(lock, folder.Lock()) ? 'y' : 'n';
        if (write(fds[1], &locked, 1) != 1) _exit(1);
        while (true) pause();
    }
    close(fds[1]);
    char locked = 0;
    const bool told = read(fds[0], &locked, 1) == 1 && locked == 'y';
    close(fds[0]);
    if (!told) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return {};
    }
    return {pid};
}

class StoppedBySignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StoppedBySignal, RemovesTheLockAndDiesOfTheSignal) {
    LockFolder folder;
    const LockedChild child = StartLockedChild(folder, GetParam().signal, Disposition::Default);
    ASSERT_NE(child.pid, 0) << "the child did not take the lock";
    EXPECT_EQ(Read(folder.Lock()), TenDigits(child.pid));
    EXPECT_FALSE(PortLock::Acquire(Device, {folder.Path()}).MayOpen());

    kill(child.pid, GetParam().signal);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    EXPECT_FALSE(Exists(folder.Lock()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal, StopSignals(), CaseName());

// The program's own handler is not replaced: it runs, and the lock it did
// not remove names a dead process, which the next program replaces.
TEST(PortLock, AProgramsOwnSignalHandlerStays) {
    LockFolder folder;
    const LockedChild child = StartLockedChild(folder, SIGTERM, Disposition::ProgramHandler);
    ASSERT_NE(child.pid, 0);
    kill(child.pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), ProgramHandlerExit);
    EXPECT_EQ(Read(folder.Lock()), TenDigits(child.pid));
    EXPECT_TRUE(LockedByUs(PortLock::Acquire(Device, {folder.Path()}), folder.Lock()));
}

TEST(PortLock, AnIgnoredSignalStaysIgnored) {
    LockFolder folder;
    const LockedChild child = StartLockedChild(folder, SIGHUP, Disposition::Ignored);
    ASSERT_NE(child.pid, 0);
    kill(child.pid, SIGHUP);
    // Still there to be stopped otherwise; its lock with it.
    kill(child.pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(Exists(folder.Lock()));
}

}  // namespace
