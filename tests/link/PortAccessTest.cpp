/*
 * Checks PortAccess against a fake device: the settings handed down, the byte counts reported, the
 * paths opened, and the diagnostic lines each step leaves. Every test builds its own device,
 * diagnostics and port, so reads are counted from one again. The configure and read tests pass the
 * handle 7 directly and need no open first. The name test works through environment variables,
 * which belong to the whole process and outlast the test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "link/PortAccess.h"
#include "tests/support/DiagnosticsFile.h"
#include "tests/support/FakeSerialDevice.h"
#include "tests/support/ScriptedUi.h"

namespace {

TEST(PortAccess, ConfigureSetsFourSettingsAndAllTimeouts) {
    FakeSerialDevice device;
    DiagnosticsFile diagnostics;
    comm::PortAccess port(device, diagnostics);
    comm::DCB state{};
    // The caller fills in the length; the expected record below carries the same 28.
    state.DCBlength = 28;
    comm::COMMTIMEOUTS timeouts{};
    port.ConfigurePort(7, state, timeouts);

    comm::DCB expected{};
    expected.DCBlength = 28;
    expected.BaudRate = 19200;
    expected.fBinary = 1;
    expected.ByteSize = 8;
    expected.StopBits = comm::ONESTOPBIT;
    // Comparing the whole record also catches a change to any setting not listed above.
    EXPECT_EQ(std::memcmp(&device.lastState, &expected, sizeof expected), 0);
    // This value with both read totals at zero makes a read return at once with whatever has
    // arrived.
    EXPECT_EQ(device.lastTimeouts.ReadIntervalTimeout, 0xFFFFFFFFu);
    EXPECT_EQ(device.lastTimeouts.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(device.lastTimeouts.ReadTotalTimeoutConstant, 0u);
    EXPECT_EQ(device.lastTimeouts.WriteTotalTimeoutMultiplier, 100u);
    // A write of n bytes may take 100 * n + 10 ms, so 210 ms for two bytes.
    EXPECT_EQ(device.lastTimeouts.WriteTotalTimeoutConstant, 10u);

    // The record holds nothing ConfigurePort reads: twice gives the same.
    port.ConfigurePort(7, state, timeouts);
    EXPECT_EQ(std::memcmp(&device.lastState, &expected, sizeof expected), 0);
    EXPECT_EQ(diagnostics.Text(), "0\n0\n0\n0\n");
}

TEST(PortAccess, ReadsReportOnlyWhatTheyDelivered) {
    FakeSerialDevice device;
    DiagnosticsFile diagnostics;
    comm::PortAccess port(device, diagnostics);
    device.ArriveAt(2, {1, 2, 3});
    uint8_t buffer[7];
    // Starts at 99 so that the 0 expected after an empty read must have been written by ReadPort.
    uint32_t read = 99;
    EXPECT_EQ(port.ReadPort(7, read, buffer, 7), 0u);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(port.ReadPort(7, read, buffer, 7), 3u);
    device.ArriveAt(3, {4, 5, 6, 7, 8});
    // Five bytes arrive but there is room for four, so the 8 is not delivered by this read.
    EXPECT_EQ(port.ReadPort(7, read, buffer + 3, 4), 4u);
    EXPECT_EQ(buffer[6], 7);
    // Three reads but two lines: an empty read leaves none.
    EXPECT_EQ(diagnostics.Text(), "3\n4\n");
}

TEST(PortAccess, PortNamesMapToDevices) {
    ::setenv("VIRAN3K_COM3", "/dev/ttyUSB7", 1);
    FakeSerialDevice device;
    DiagnosticsFile diagnostics;
    comm::PortAccess port(device, diagnostics);
    ::unsetenv("VIRAN3K_COM2");
    port.OpenPort("COM3");
    port.OpenPort("COM2");
    EXPECT_EQ(port.OpenPort("COM5"), comm::INVALID_HANDLE_VALUE);
    // COM3 follows its variable, COM2 without one falls back to a built-in path, and COM5 is
    // refused before the device is asked.
    EXPECT_EQ(device.openedPaths, (std::vector<std::string>{"/dev/ttyUSB7", "/dev/ttyS1"}));
    EXPECT_EQ(diagnostics.Text(), "7\n7\nINVALID_HANDLE_VALUE!\n-1\n");
}

}  // namespace
