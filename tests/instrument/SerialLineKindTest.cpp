// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "instrument/SerialLineKind.h"
#include "tests/instrument/BarePty.h"
#include "tests/support/CaseName.h"

namespace {

using instrument::Classify;
using instrument::LineFacts;
using instrument::LineKind;

// Checks which descriptors count as a line to an instrument, in two ways. Real descriptors (a pty
// pair, a pipe, several device nodes) go through LineKindOf or IsSerialLine, while made-up device
// facts go straight to Classify, so kinds of hardware the machine lacks are covered too. Kinds are
// compared as words, which makes a failed test print a readable name instead of a number. The
// controlling terminal needs a session of its own and is therefore tested in a child process.
const char* Name(LineKind kind) {
    switch (kind) {
        case LineKind::SerialPort:
            return "SerialPort";
        case LineKind::PseudoTerminal:
            return "PseudoTerminal";
        case LineKind::NotALine:
            return "NotALine";
    }
    // Reached for a value outside the enumerators; the switch has no default, so a compiler can
    // warn when a new kind is not handled.
    return "?";
}

TEST(SerialLineKind, APseudoTerminalSlaveIsALine) {
    BarePty pty;
    const LineFacts facts = instrument::FactsOf(pty.slave);
    EXPECT_TRUE(facts.characterDevice);
    EXPECT_TRUE(facts.terminal);
    // Linux gives pty slaves the major numbers 136 to 143, and which one appears depends on how
    // many ptys exist, so the whole range is accepted.
    EXPECT_GE(facts.major, 136u);
    EXPECT_LE(facts.major, 143u);
    EXPECT_STREQ(Name(instrument::LineKindOf(pty.slave)), "PseudoTerminal");
    EXPECT_TRUE(instrument::IsSerialLine(pty.slave));
}

TEST(SerialLineKind, ThePtyMasterSideIsNotALine) {
    BarePty pty;
    EXPECT_FALSE(instrument::IsSerialLine(pty.master));
}

TEST(SerialLineKind, APipeIsNotALine) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_FALSE(instrument::IsSerialLine(fds[0]));
    close(fds[0]);
    close(fds[1]);
}

// /dev/tty leads to the process's controlling terminal, here a pty slave
// that is a line itself; through /dev/tty it is still refused. The child
// gets that terminal by starting a session and opening the slave.
TEST(SerialLineKind, TheControllingTerminalIsNotALineEvenOnAPty) {
    BarePty pty;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    // The child makes no test assertions, since their failures would stay in its copy of the
    // process; it sends one letter per answer through the pipe.
    if (child == 0) {
        char kinds[2] = {'?', '?'};
        // The session has to come first: a session leader without a controlling terminal acquires
        // one by opening a terminal without O_NOCTTY. Only then does /dev/tty lead to this pty.
        const int slave = setsid() >= 0 ? open(pty.slavePath.c_str(), O_RDWR) : -1;
        const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (slave >= 0 && tty >= 0) {
            kinds[0] = instrument::IsSerialLine(slave) ? 'y' : 'n';
            kinds[1] = instrument::IsSerialLine(tty) ? 'y' : 'n';
        }
        // _exit leaves without running the exit handlers and flushing the buffers copied from the
        // parent.
        _exit(write(fds[1], kinds, 2) == 2 ? 0 : 1);
    }
    // With the parent's write end closed, a child that dies before writing gives end of file below
    // instead of a read that waits forever.
    close(fds[1]);
    // Two letters are read into three zeroed bytes, so the last one ends the string for the
    // comparison.
    char kinds[3] = {};
    EXPECT_EQ(read(fds[0], kinds, 2), 2);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_STREQ(kinds, "yn") << "slave, then /dev/tty";
}

struct DeviceCase {
    const char* label;
    const char* path;
    friend void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.label; }
};

class DevicesThatAreNoLines : public ::testing::TestWithParam<DeviceCase> {};

// Opened without becoming their controlling terminal and without waiting;
// a device this machine does not let us open is skipped.
TEST_P(DevicesThatAreNoLines, AreRefused) {
    const int fd = open(GetParam().path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) GTEST_SKIP() << GetParam().path << " does not open here";
    EXPECT_STREQ(Name(instrument::LineKindOf(fd)), "NotALine");
    close(fd);
}

INSTANTIATE_TEST_SUITE_P(Devices, DevicesThatAreNoLines,
                         ::testing::Values(DeviceCase{"pty master multiplexer", "/dev/ptmx"},
                                           DeviceCase{"controlling terminal", "/dev/tty"},
                                           DeviceCase{"system console", "/dev/console"},
                                           DeviceCase{"virtual console", "/dev/tty0"},
                                           DeviceCase{"null device", "/dev/null"},
                                           DeviceCase{"regular file", "/etc/hostname"}),
                         CaseName());

struct FactsCase {
    const char* label;
    LineFacts facts;
    LineKind kind;
    friend void PrintTo(const FactsCase& c, std::ostream* out) { *out << c.label; }
};

class Classification : public ::testing::TestWithParam<FactsCase> {};

// The rows lie on both sides of the borders. Major 4 is refused at minor 63 even with both serial
// facts, and accepted at 64 when they hold; 143 is still a pty slave, 144 is not. A serial number
// alone is not enough: 4,65 passes with settings only and 166,0 with hardware only, but 4,64 with
// neither is refused.
TEST_P(Classification, FollowsTheDeviceNumbers) {
    EXPECT_STREQ(Name(Classify(GetParam().facts)), Name(GetParam().kind));
}

// {characterDevice, major, minor, terminal, serialSettings, hardware}
INSTANTIATE_TEST_SUITE_P(
    Facts, Classification,
    ::testing::Values(
        FactsCase{"ttyS0", {true, 4, 64, true, true, true}, LineKind::SerialPort},
        FactsCase{
            "ttyS without hardware facts", {true, 4, 65, true, true, false}, LineKind::SerialPort},
        FactsCase{"USB adapter", {true, 188, 0, true, true, true}, LineKind::SerialPort},
        FactsCase{
            "CDC ACM seen only in sysfs", {true, 166, 0, true, false, true}, LineKind::SerialPort},
        FactsCase{
            "first pty slave major", {true, 136, 3, true, false, false}, LineKind::PseudoTerminal},
        FactsCase{"last pty slave major",
                  {true, 143, 1048, true, false, false},
                  LineKind::PseudoTerminal},
        FactsCase{
            "terminal of no known kind", {true, 144, 0, true, false, false}, LineKind::NotALine},
        FactsCase{"console on a serial port", {true, 5, 1, true, true, false}, LineKind::NotALine},
        FactsCase{"controlling terminal", {true, 5, 0, true, true, false}, LineKind::NotALine},
        FactsCase{"ptmx", {true, 5, 2, true, false, false}, LineKind::NotALine},
        FactsCase{"tty0", {true, 4, 0, true, false, false}, LineKind::NotALine},
        FactsCase{"tty63 with hardware", {true, 4, 63, true, true, true}, LineKind::NotALine},
        FactsCase{"serial minor without serial facts",
                  {true, 4, 64, true, false, false},
                  LineKind::NotALine},
        FactsCase{"no terminal", {true, 4, 64, false, true, true}, LineKind::NotALine},
        FactsCase{"not a device", {false, 136, 0, true, false, false}, LineKind::NotALine}),
    CaseName());

}  // namespace
