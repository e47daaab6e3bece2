// SPDX-License-Identifier: GPL-3.0-or-later
// The diagnostic lines each port operation writes, over a fake line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "instrument/DiagnosticLines.h"
#include "instrument/Protocol.h"
#include "tests/instrument/OnFakeLine.h"

namespace {

using Ms = std::chrono::milliseconds;

using DiagnosticSerialLineTest = OnFakeLine;

// A successful open shows the descriptor, here the fake's 7. A failed open and an unknown port
// both show the same two lines, the error text and -1, and closing adds nothing.
TEST_F(DiagnosticSerialLineTest, AnOpenShowsTheDescriptorOrTheFailure) {
    EXPECT_EQ(line.Open("/dev/ttyS0"), 0);
    EXPECT_EQ(line.Descriptor(), 7);
    line.Close();
    EXPECT_EQ(line.Descriptor(), -1);
    fake.openError = EBUSY;
    EXPECT_EQ(line.Open("/dev/ttyS0"), EBUSY);
    line.ReportUnknownPort();
    EXPECT_EQ(Diagnostics(), "7\nINVALID_HANDLE_VALUE!\n-1\nINVALID_HANDLE_VALUE!\n-1\n");
}

// The first call writes "0" twice, for settings and timeouts. The failing one writes the error
// text and errno, and the timeouts' zero still follows.
TEST_F(DiagnosticSerialLineTest, ConfiguringShowsTheSettingsErrorThenTheTimeoutsZero) {
    EXPECT_EQ(line.Configure(instrument::InstrumentLine), 0);
    fake.configureError = EINVAL;
    EXPECT_EQ(line.Configure(instrument::InstrumentLine), EINVAL);
    EXPECT_EQ(fake.configures, 2);
    EXPECT_EQ(Diagnostics(), "0\n0\nINVALID_SetCommState!\n" + std::to_string(EINVAL) + "\n0\n");
}

// A write that succeeds shows 0, one that fails its errno. The limit reaches the port in both
// cases, but the failed byte never gets into `fake.written`.
TEST_F(DiagnosticSerialLineTest, AWriteShowsItsErrorAndPassesItsLimitOn) {
    const uint8_t bytes[] = {'Q', 'R'};
    EXPECT_EQ(line.Write(bytes, 2, Ms(210)).bytes, 2u);
    fake.writeFails = true;
    EXPECT_EQ(line.Write(bytes, 1, Ms(110)).error, ETIMEDOUT);
    EXPECT_EQ(fake.written, (std::vector<uint8_t>{'Q', 'R'}));
    EXPECT_EQ(fake.writeLimits, (std::vector<Ms>{Ms(210), Ms(110)}));
    EXPECT_EQ(Diagnostics(), "0\n" + std::to_string(ETIMEDOUT) + "\n");
}

TEST_F(DiagnosticSerialLineTest, ReadsShowOnlyWhatTheyDeliveredAndEachFailure) {
    fake.ArriveAt(Ms(2), {1, 2, 3});
    uint8_t buffer[7];
    // Nothing has arrived yet: an empty read is no error and leaves no line.
    EXPECT_EQ(line.Read(buffer, 7).bytes, 0u);
    EXPECT_TRUE(line.WaitForInput(Ms(10)));
    EXPECT_EQ(line.Read(buffer, 7).bytes, 3u);
    fake.ArriveAt(Ms(3), {4, 5, 6, 7, 8});
    // The clock stands at 2 ms after the first wait, so input due at 3 ms is out of reach of a
    // zero wait and within reach of 1 ms.
    EXPECT_FALSE(line.WaitForInput(Ms(0)));
    EXPECT_TRUE(line.WaitForInput(Ms(1)));
    // Five bytes are waiting but only four are asked for; the fifth stays on the line for the next
    // read.
    EXPECT_EQ(line.Read(buffer + 3, 4).bytes, 4u);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 7),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(line.Read(buffer, 7).bytes, 1u);
    fake.hangUpAt = Ms(3);
    const instrument::Transfer failed = line.Read(buffer, 7);
    EXPECT_EQ(failed.error, EIO);
    EXPECT_EQ(failed.bytes, 0u);
    EXPECT_EQ(Diagnostics(), "3\n4\n1\nINVALID_ReadFile!\n");
}

TEST_F(DiagnosticSerialLineTest, DiscardingTellsNothingAndDropsWhatArrived) {
    fake.ArriveAt(Ms(0), {1, 2});
    line.DiscardInput();
    EXPECT_EQ(fake.discarded, 2u);
    EXPECT_EQ(Diagnostics(), "");
}

// Whoever watches the terminal sees a conversation's lines once its port
// is closed, though the lines are written through a buffer.
TEST_F(DiagnosticSerialLineTest, ClosingFlushesTheLines) {
    ASSERT_EQ(line.Open("/dev/ttyS0"), 0);
    // Reads the file through its descriptor, past the stream's buffer, so it sees only what was
    // really flushed. pread leaves the file position alone, which the stream's later writes depend
    // on.
    const auto onDisk = [this] {
        char text[16] = {};
        return std::string(
            text, static_cast<size_t>(::pread(::fileno(diagnostics), text, sizeof text, 0)));
    };
    EXPECT_EQ(onDisk(), "") << "a temporary file is fully buffered";
    line.Close();
    EXPECT_EQ(onDisk(), "7\n");
    EXPECT_EQ(fake.closes, 1);
}

// The probe opens the device a port name stands for and closes it again.
TEST_F(DiagnosticSerialLineTest, PortNamesMapToDevices) {
    ::setenv("VIRAN3K_COM3", "/dev/ttyUSB7", 1);
    ::unsetenv("VIRAN3K_COM2");
    // COM3 takes its device from the environment variable; COM2, with none set, falls back to
    // /dev/ttyS1.
    EXPECT_TRUE(tester.Probe("COM3").Opens());
    EXPECT_TRUE(tester.Probe("COM2").Opens());
    // Neither COM5 nor the lower-case com1 is a known port, so no path for them reaches
    // `openedPaths`.
    EXPECT_FALSE(tester.Probe("COM5").Opens());
    EXPECT_FALSE(tester.Probe("com1").Opens());
    fake.openError = ENOENT;
    EXPECT_EQ(tester.Probe("COM3").error, ENOENT);
    ::setenv("VIRAN3K_COM3", "/nonexistent/viran3k-com3", 1);
    ::setenv("VIRAN3K_COM2", "/nonexistent/viran3k-com2", 1);

    // The failed attempt on COM3 is listed too, while only the two successful opens are matched by
    // a close.
    EXPECT_EQ(fake.openedPaths,
              (std::vector<std::string>{"/dev/ttyUSB7", "/dev/ttyS1", "/dev/ttyUSB7"}));
    EXPECT_EQ(fake.closes, 2);
    EXPECT_EQ(fake.configures, 0);
    // Two descriptors, then the same pair of failure lines three times: for COM5, for com1 and for
    // the COM3 open that failed.
    EXPECT_EQ(Diagnostics(),
              "7\n7\nINVALID_HANDLE_VALUE!\n-1\nINVALID_HANDLE_VALUE!\n-1\n"
              "INVALID_HANDLE_VALUE!\n-1\n");
}

}  // namespace
