// SPDX-License-Identifier: GPL-3.0-or-later
// A program stopped by a signal in the middle of a download leaves the port
// as it found it: its settings back, exclusive mode left, so another user
// opens it at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "instrument/PosixSerialLine.h"
#include "instrument/Protocol.h"
#include "tests/instrument/BarePty.h"
#include "tests/instrument/StopSignals.h"
#include "tests/support/CaseName.h"

namespace instrument {
namespace {

constexpr uid_t Nobody = 65534;

// What `stty -g` says of the device.
std::string SttySettings(const std::string& device) {
    const std::string command = "stty -g -F " + device + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "no stty";
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

// 0 when user nobody may open the device now, otherwise the errno.
int OpenAsNobody(const std::string& device) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(255);
        const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        _exit(fd >= 0 ? 0 : errno);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child holding the line as a download does: opened, set up, reading.
// 0 when it could not take the line.
pid_t StartDownloadingChild(const std::string& device) {
    int ready[2];
    if (pipe(ready) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        close(ready[0]);
        PosixSerialLine line;
        const char taken =
            line.Open(device) == 0 && line.Configure(instrument::InstrumentLine) == 0 ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1) _exit(1);
        uint8_t buffer[64];
        while (true) {
            line.WaitForInput(std::chrono::milliseconds(100));
            line.Read(buffer, sizeof buffer);
        }
    }
    close(ready[1]);
    char taken = 0;
    const bool ok = read(ready[0], &taken, 1) == 1 && taken == 'y';
    close(ready[0]);
    if (!ok) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    return pid;
}

class PortStoppedBySignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PortStoppedBySignal, GetsItsSettingsBackAndLeavesExclusiveMode) {
    if (geteuid() != 0) GTEST_SKIP() << "opening as another user needs root";
    BarePty pty;
    ASSERT_EQ(chmod(pty.slavePath.c_str(), 0666), 0);
    // Settings of another program's: 9600 baud, a terminal's line editing.
    termios other{};
    ASSERT_EQ(tcgetattr(pty.slave, &other), 0);
    cfsetispeed(&other, B9600);
    cfsetospeed(&other, B9600);
    other.c_lflag |= ICANON | ECHO;
    other.c_cflag &= ~CLOCAL;
    ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &other), 0);
    const std::string before = SttySettings(pty.slavePath);

    const pid_t child = StartDownloadingChild(pty.slavePath);
    ASSERT_NE(child, 0) << "the child could not take the line";
    // Mid-download: the line is the program's, and bytes are arriving.
    ASSERT_NE(SttySettings(pty.slavePath), before);
    ASSERT_EQ(OpenAsNobody(pty.slavePath), EBUSY);
    ASSERT_EQ(write(pty.master, "[\x03\x00\x00\x00", 5), 5);

    kill(child, GetParam().signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    EXPECT_EQ(SttySettings(pty.slavePath), before);
    EXPECT_EQ(OpenAsNobody(pty.slavePath), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, PortStoppedBySignal, StopSignals(), CaseName());

// After SIGKILL nothing runs; the next program still takes the line.
TEST(PortStoppedBySignal, AfterSigkillTheNextProgramTakesTheLine) {
    BarePty pty;
    const pid_t child = StartDownloadingChild(pty.slavePath);
    ASSERT_NE(child, 0);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    PosixSerialLine next;
    EXPECT_EQ(next.Open(pty.slavePath), 0);
    EXPECT_EQ(next.Configure(instrument::InstrumentLine), 0);
}

}  // namespace
}  // namespace instrument
