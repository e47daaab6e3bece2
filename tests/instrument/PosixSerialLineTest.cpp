// SPDX-License-Identifier: GPL-3.0-or-later
// The termios line on a real pseudo-terminal, with the test at the other end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "instrument/DiagnosticLines.h"
#include "instrument/Instrument.h"
#include "instrument/ObservedLine.h"
#include "instrument/PosixSerialLine.h"
#include "tests/instrument/InstrumentBytes.h"
#include "tests/support/DiagnosticsFile.h"
#include "tests/support/Pty.h"

namespace {

// What each descriptor last asked tcsetattr for, recorded on the way to the
// real call (the test links with --wrap=tcsetattr).
std::map<int, termios> requested;

}  // namespace

// With --wrap the linker sends calls of tcsetattr to the __wrap_ function and resolves the __real_
// name to the library's own. Both need C linkage, since the linker matches the plain names.
extern "C" int __real_tcsetattr(int fd, int action, const termios* tio);
extern "C" int __wrap_tcsetattr(int fd, int action, const termios* tio) {
    // Recorded before the real call, so a request the kernel turns down is kept too. A later
    // request on the same descriptor number replaces the earlier one.
    requested[fd] = *tio;
    return __real_tcsetattr(fd, action, tio);
}

namespace {

using instrument::Transfer;
using Ms = std::chrono::milliseconds;
using SteadyTime = std::chrono::steady_clock;

std::string Text(const uint8_t* bytes, size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

class OnPty : public ::testing::Test {
protected:
    // A failed ASSERT here leaves only this helper; the calling test goes on with a line that is
    // not ready, and its own checks then fail as well.
    void OpenAndConfigure() {
        ASSERT_EQ(line.Open(pty.SlavePath()), 0);
        ASSERT_EQ(line.Configure(instrument::InstrumentLine), 0);
    }
    // What is readable now, after waiting up to a second for the first byte.
    std::string ReadWhatCame() {
        // One read only: bytes that arrive after it stay on the line, and more than 64 would need
        // another call. A timeout gives an empty string.
        uint8_t buffer[64];
        if (!line.WaitForInput(Ms(1000))) return {};
        const Transfer got = line.Read(buffer, sizeof buffer);
        EXPECT_FALSE(got.Failed());
        return Text(buffer, got.bytes);
    }

    // Declared before the line and so destroyed after it: the other end is still there while the
    // line is torn down.
    Pty pty;
    instrument::PosixSerialLine line;
};

TEST_F(OnPty, APortIsHeldExclusivelyAgainstThisAndOtherProcesses) {
    ASSERT_EQ(line.Open(pty.SlavePath()), 0);
    EXPECT_GE(line.Descriptor(), 0);
    int exclusive = 0;
    ASSERT_EQ(::ioctl(line.Descriptor(), TIOCGEXCL, &exclusive), 0);
    EXPECT_NE(exclusive, 0);

    // A refused open must leave the object without a descriptor and still usable, as the same
    // object opens the port at the end of this test.
    instrument::PosixSerialLine second;
    EXPECT_EQ(second.Open(pty.SlavePath()), EBUSY);
    EXPECT_EQ(second.Descriptor(), -1);
    const pid_t child = ::fork();
    if (child == 0) {
        instrument::PosixSerialLine other;
        // The child reports through its exit code, since a failed expectation in it would never
        // reach the parent. _exit skips the exit handlers and buffered output copied by the fork.
        _exit(other.Open(pty.SlavePath()) == EBUSY ? 0 : 1);
    }
    // If waitpid fails, status stays -1, which WIFEXITED does not take for a normal exit, so the
    // test fails instead of passing by default.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "another process opened a held port";

    line.Close();
    EXPECT_EQ(line.Descriptor(), -1);
    // A port left marked exclusive would refuse the next program that is not root.
    const int plain = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(plain, 0);
    ASSERT_EQ(::ioctl(plain, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(plain);
    EXPECT_EQ(second.Open(pty.SlavePath()), 0) << "a freed port opens again";
}

TEST_F(OnPty, WhatIsNoPortIsRefusedWithItsReason) {
    char name[] = "/tmp/viran3k-not-a-port-XXXXXX";
    const int file = ::mkstemp(name);
    ASSERT_GE(file, 0);
    // An ordinary file can be opened but has no terminal settings, hence ENOTTY. The descriptor
    // must be given up again and read -1, just as when the path does not exist.
    EXPECT_EQ(line.Open(name), ENOTTY);
    EXPECT_EQ(line.Descriptor(), -1);
    ::close(file);
    ::unlink(name);
    EXPECT_EQ(line.Open("/nonexistent/viran3k-port"), ENOENT);
    EXPECT_EQ(line.Descriptor(), -1);
}

TEST_F(OnPty, ConfigurationIsRaw19200EightNoneOneWithoutFlowControl) {
    OpenAndConfigure();
    termios held{};
    ASSERT_EQ(::tcgetattr(line.Descriptor(), &held), 0);
    // Checked first because at() throws when nothing was recorded for the descriptor.
    ASSERT_EQ(requested.count(line.Descriptor()), 1u);
    // Both the request and what the terminal reports back are checked: tcsetattr succeeds if it
    // could make even one of the changes, so its result alone proves little.
    for (const termios& tio : {requested.at(line.Descriptor()), held}) {
        EXPECT_EQ(::cfgetispeed(&tio), speed_t{B19200});
        EXPECT_EQ(::cfgetospeed(&tio), speed_t{B19200});
        EXPECT_EQ(tio.c_cflag & (PARODD | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(tio.c_cflag & CLOCAL, tcflag_t{CLOCAL});
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        EXPECT_EQ(tio.c_cc[VMIN], 1);
        EXPECT_EQ(tio.c_cc[VTIME], 0);
    }
    // A pseudo-terminal holds these whatever it is asked: only the request shows them.
    const termios& asked = requested.at(line.Descriptor());
    EXPECT_EQ(asked.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_EQ(asked.c_cflag & PARENB, 0u);
    EXPECT_EQ(asked.c_cflag & CREAD, tcflag_t{CREAD});
}

// The settings are the caller's: other framings reach the kernel as asked,
// and what the line cannot take is refused before anything is set.
TEST_F(OnPty, OtherSettingsAreAppliedAndImpossibleOnesRefused) {
    using instrument::LineSettings;
    using instrument::Parity;
    ASSERT_EQ(line.Open(pty.SlavePath()), 0);
    // Each value differs from the usual 19200 8N1, so a setting fixed in the code would show: 7
    // bits give CS7, odd parity needs PARENB and PARODD together, and two stop bits give CSTOPB.
    ASSERT_EQ(line.Configure(LineSettings{9600, 7, Parity::Odd, 2}), 0);
    const termios asked = requested.at(line.Descriptor());
    EXPECT_EQ(::cfgetospeed(&asked), speed_t{B9600});
    EXPECT_EQ(asked.c_cflag & CSIZE, tcflag_t{CS7});
    EXPECT_EQ(asked.c_cflag & (PARENB | PARODD | CSTOPB), tcflag_t{PARENB | PARODD | CSTOPB});

    // Emptied so that an entry found below can only come from a refused call. Each row has one
    // impossible value: the speed 12345, nine data bits, three stop bits.
    requested.clear();
    const LineSettings impossible[] = {
        {12345, 8, Parity::None, 1}, {19200, 9, Parity::None, 1}, {19200, 8, Parity::None, 3}};
    for (const LineSettings& settings : impossible) {
        EXPECT_EQ(line.Configure(settings), EINVAL) << settings.baud;
        EXPECT_TRUE(requested.empty()) << settings.baud;
    }
}

TEST_F(OnPty, ReadsNeverWaitAndBytesPassUntouchedBothWays) {
    OpenAndConfigure();
    uint8_t buffer[8];
    // No bytes and no error means nothing has come yet. A caller must be able to tell that from a
    // hang-up, which gives EIO.
    const Transfer nothing = line.Read(buffer, sizeof buffer);
    EXPECT_EQ(nothing.bytes, 0u);
    EXPECT_FALSE(nothing.Failed()) << "an empty line is no hang-up";

    // Bytes a terminal may alter or swallow: carriage return and newline are translated, 0x11 and
    // 0x13 are flow control, 0x7f erases in line editing. The length is given because the zero in
    // the middle would end the string early.
    const std::string awkward("\r\n\x11\x13\x00\xff\x7f", 7);
    pty.Send(awkward);
    EXPECT_EQ(ReadWhatCame(), awkward);

    const uint8_t out[] = {'Q', '\n', 0x11, 0x00, 0xFF};
    const Transfer sent = line.Write(out, sizeof out, instrument::WriteLimitFor(sizeof out));
    EXPECT_EQ(sent.bytes, sizeof out);
    EXPECT_FALSE(sent.Failed());
    EXPECT_EQ(pty.Receive(sizeof out), Text(out, sizeof out));
}

TEST_F(OnPty, DiscardingDropsWhatArrivedBeforeAndNothingAfter) {
    OpenAndConfigure();
    pty.Send("stale[");
    // Waits until the stale bytes are really in the line's queue; discarding before they arrived
    // would drop nothing, and they would turn up in the read below.
    ASSERT_TRUE(line.WaitForInput(Ms(1000)));
    line.DiscardInput();
    uint8_t buffer[8];
    EXPECT_EQ(line.Read(buffer, sizeof buffer).bytes, 0u);
    EXPECT_FALSE(line.WaitForInput(Ms(50)));
    pty.Send("new");
    EXPECT_EQ(ReadWhatCame(), "new");
}

TEST_F(OnPty, WaitingSleepsUntilTheTimeoutOrABytesArrival) {
    OpenAndConfigure();
    auto start = SteadyTime::now();
    EXPECT_FALSE(line.WaitForInput(Ms(120)));
    EXPECT_GE(SteadyTime::now() - start, Ms(120));

    std::thread sender([this] {
        std::this_thread::sleep_for(Ms(50));
        pty.Send("[");
    });
    start = SteadyTime::now();
    EXPECT_TRUE(line.WaitForInput(Ms(5000)));
    const auto waited = SteadyTime::now() - start;
    // Joined before the checks, as destroying a thread that is still joinable ends the program.
    sender.join();
    // 40 ms and not 50, because the sender may begin its sleep shortly before start is taken. The
    // upper bound is half the timeout, which leaves a slow machine room.
    EXPECT_GE(waited, Ms(40));
    EXPECT_LT(waited, Ms(2500)) << "woken by the byte, not by the timeout";
    uint8_t byte = 0;
    EXPECT_EQ(line.Read(&byte, 1).bytes, 1u);
    EXPECT_EQ(byte, '[');
}

TEST_F(OnPty, AWriteThatCannotCompleteGivesUpAtItsDeadline) {
    OpenAndConfigure();
    // Nobody reads the other side: fill the line's buffer first.
    const std::vector<char> lots(4096, 'x');
    // One refusal does not prove the buffer full, since the kernel moves bytes on in the
    // background and may then accept more. Ten in a row, 20 ms apart, mean about 200 ms without
    // room. The loop relies on a descriptor that does not block, otherwise write would hang here.
    for (int refusals = 0; refusals < 10;) {
        if (::write(line.Descriptor(), lots.data(), lots.size()) > 0) {
            refusals = 0;
        } else {
            ++refusals;
            std::this_thread::sleep_for(Ms(20));
        }
    }
    const uint8_t two[] = {'a', 'b'};
    const auto start = SteadyTime::now();
    const Transfer sent = line.Write(two, 2, instrument::WriteLimitFor(2));
    const auto took = SteadyTime::now() - start;
    // The limit grows from the number of bytes to send. Giving up sooner would cut off a slow
    // line, so the time is checked from both sides.
    EXPECT_EQ(sent.error, ETIMEDOUT);
    EXPECT_GE(took, instrument::WriteLimitFor(2));
    EXPECT_LT(took, Ms(1000));
}

// The other end gone: waiting returns at once, and the read says so.
TEST(PosixSerialLine, AHangUpWakesTheWaitAndTheReadFailsWithEio) {
    // Held in an optional so that the other end can be destroyed in the middle of the test while
    // the line stays open.
    std::optional<Pty> pty(std::in_place);
    instrument::PosixSerialLine line;
    ASSERT_EQ(line.Open(pty->SlavePath()), 0);
    ASSERT_EQ(line.Configure(instrument::InstrumentLine), 0);
    pty.reset();
    const auto start = SteadyTime::now();
    // True does not promise bytes: a hang-up also ends the wait, and the read that follows tells
    // the two apart.
    EXPECT_TRUE(line.WaitForInput(Ms(2000)));
    EXPECT_LT(SteadyTime::now() - start, Ms(1000));
    uint8_t buffer[4];
    const Transfer got = line.Read(buffer, sizeof buffer);
    EXPECT_EQ(got.error, EIO);
    EXPECT_EQ(got.bytes, 0u);
}

// The diagnostic lines of a conversation's steps on the real line.
TEST_F(OnPty, DiagnosticLinesOnARealLine) {
    DiagnosticsFile diagnostics;
    instrument::DiagnosticLines lines(diagnostics);
    instrument::ObservedLine shown(line, lines);
    ASSERT_EQ(shown.Open(pty.SlavePath()), 0);
    shown.Configure(instrument::InstrumentLine);
    pty.Send("123456");
    ASSERT_TRUE(shown.WaitForInput(Ms(1000)));
    // The wait returns at the first byte; the pause lets the other five arrive, so that one read
    // takes six and the diagnostics show a single 6.
    std::this_thread::sleep_for(Ms(20));
    uint8_t buffer[7];
    EXPECT_EQ(shown.Read(buffer, sizeof buffer).bytes, 6u);
    const uint8_t q = 'Q';
    shown.Write(&q, 1, instrument::WriteLimitFor(1));
    // Taken before Close, after which the descriptor reads -1; the first diagnostic line is this
    // number.
    const int fd = shown.Descriptor();
    shown.Close();
    EXPECT_EQ(diagnostics.Text(), std::to_string(fd) + "\n0\n0\n6\n0\n");
}

// A whole download on the real line: what was waiting on the line before
// the command is dropped, the instrument's answer to it is taken, and the
// line's silence ends it.
TEST_F(OnPty, ADownloadTakesOnlyTheAnswerToItsCommand) {
    using namespace instrument;
    ::setenv("VIRAN3K_COM1", pty.SlavePath().c_str(), 1);
    // Stale bytes in the slave's queue, as an earlier conversation could leave them.
    pty.Send("[" + std::string(11, '\x01'));
    {
        // Makes sure the stale bytes have arrived before the download starts, without reading
        // them. The block ends its hold on the port, which would otherwise be refused to the
        // tester as busy. The stale bytes look like an answer: the '[' of a reply, then eleven
        // bytes, as many as a count of four and one record of seven.
        instrument::PosixSerialLine peek;
        ASSERT_EQ(peek.Open(pty.SlavePath()), 0);
        ASSERT_TRUE(peek.WaitForInput(Ms(1000)));
    }
    const std::vector<uint8_t> data = Count(2) + Record("HB", 200, 0) + Record("HB", 300, 0);
    std::thread instrumentSide([this, &data] {
        // Answers only once the command has come, so the answer cannot be lost with the stale
        // input that is discarded before the command is sent.
        if (pty.Receive(1, 3000) != "Q") return;
        pty.Send("[" + std::string(data.begin(), data.end()));
    });
    DiagnosticsFile diagnostics;
    DiagnosticLines shown(diagnostics);
    SteadyClock clock;
    Instrument tester(line, shown, clock, Ms(200));
    const ResultsDownload download = tester.ReadResults("COM1");
    instrumentSide.join();
    ::setenv("VIRAN3K_COM1", "/nonexistent/viran3k-com1", 1);

    EXPECT_EQ(download.start.outcome, ExchangeOutcome::Connected);
    // Eighteen bytes, the count and two records: neither the twelve stale ones nor the '[' that
    // opens the answer.
    EXPECT_EQ(download.data, std::string(data.begin(), data.end()));
    EXPECT_EQ(download.end, DataEnd::Silence);
    EXPECT_EQ(line.Descriptor(), -1) << "the port is closed";
}

}  // namespace
