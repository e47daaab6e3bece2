// The port operations on a real pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "link/PortAccess.h"
#include "link/PosixSerialDevice.h"
#include "platform/Files.h"
#include "tests/support/DiagnosticsFile.h"
#include "tests/support/Pty.h"
#include "tests/support/ScriptedUi.h"

namespace {

// Points COM1 at a fresh pseudo-terminal for each test. The destructor sets a path that does not
// exist instead of unsetting the variable, since a port name without its variable can fall back to
// a real device, as COM2 does in PortAccessTest.
class OnPty : public ::testing::Test {
protected:
    OnPty() : port(device, diagnostics) { ::setenv("VIRAN3K_COM1", pty.SlavePath().c_str(), 1); }
    ~OnPty() override { ::setenv("VIRAN3K_COM1", "/nonexistent/viran3k-com1", 1); }
    std::string Diagnostics() const { return diagnostics.Text(); }

    ScriptedUi ui;
    Pty pty;
    comm::PosixSerialDevice device;
    DiagnosticsFile diagnostics;
    comm::PortAccess port;
};

TEST_F(OnPty, APortIsHeldExclusivelyAgainstThisAndOtherProcesses) {
    const comm::HANDLE held = port.OpenPort("COM1");
    ASSERT_NE(held, comm::INVALID_HANDLE_VALUE);
    EXPECT_EQ(port.OpenPort("COM1"), comm::INVALID_HANDLE_VALUE);

    const pid_t child = ::fork();
    if (child == 0) {
        comm::PosixSerialDevice other;
        // The exit code carries the answer, 0 for a refused open. _exit skips the destructors and
        // exit handlers that the child has inherited from the test program.
        _exit(other.Open(pty.SlavePath()) == comm::INVALID_HANDLE_VALUE ? 0 : 1);
    }
    // -1 does not read as a normal exit, so a failed waitpid cannot pass for a refusal.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "another process opened a held port";

    port.CloseHandle(held);
    const comm::HANDLE again = port.OpenPort("COM1");
    EXPECT_NE(again, comm::INVALID_HANDLE_VALUE) << "a freed port opens again";
    port.CloseHandle(again);
    // The child opened through the device and not through port, so its refusal leaves no line
    // here; neither does closing.
    EXPECT_EQ(Diagnostics(), std::to_string(held) + "\nINVALID_HANDLE_VALUE!\n-1\n" +
                                 std::to_string(again) + "\n");
}

TEST_F(OnPty, AHeldPortOrAFileThatIsNoPortIsRefusedWithItsReason) {
    const comm::HANDLE held = device.Open(pty.SlavePath());
    ASSERT_NE(held, comm::INVALID_HANDLE_VALUE);
    EXPECT_EQ(device.Open(pty.SlavePath()), comm::INVALID_HANDLE_VALUE);
    // Read straight after the refused open, before another call can replace the error.
    EXPECT_EQ(platform::GetLastError(), EBUSY);
    device.Close(held);

    // An array and not a pointer to a literal, because mkstemp writes the final name into it.
    char name[] = "/tmp/viran3k-not-a-port-XXXXXX";
    const int file = ::mkstemp(name);
    ASSERT_GE(file, 0);
    EXPECT_EQ(device.Open(name), comm::INVALID_HANDLE_VALUE);
    // An ordinary file can be opened for writing but is not a terminal, and that is the reason
    // reported.
    EXPECT_EQ(platform::GetLastError(), ENOTTY);
    ::close(file);
    ::unlink(name);
}

TEST_F(OnPty, ConfigurationIsRaw19200EightNoneOneWithoutFlowControlAndReadsNeverWait) {
    port.PortHandle = port.OpenPort("COM1");
    port.PortState.DCBlength = 28;
    port.ConfigurePort(port.PortHandle, port.PortState, port.PortTimeouts);
    termios tio{};
    // The handle is the file descriptor itself, so the terminal's settings can be read back
    // through it.
    ASSERT_EQ(::tcgetattr(port.PortHandle, &tio), 0);
    EXPECT_EQ(::cfgetispeed(&tio), B19200);
    EXPECT_EQ(::cfgetospeed(&tio), B19200);
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), tcflag_t{CLOCAL | CREAD});
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | INLCR), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    // VMIN 1 alone would let a blocking read wait for a byte, so the timed read below is what
    // shows that reads do not wait.
    EXPECT_EQ(tio.c_cc[VMIN], 1);
    EXPECT_EQ(tio.c_cc[VTIME], 0);

    uint8_t buffer[7];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadPort(port.PortHandle, port.BytesRead, buffer, 7), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

    // Bytes pass untouched, CR and LF included.
    pty.Send(std::string("\r\n\x11\x13\x00\xff", 6));
    // ReadPort takes only what is already there, so the bytes need time to cross the
    // pseudo-terminal.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(port.ReadPort(port.PortHandle, port.BytesRead, buffer, 7), 6u);
    // The length is given because the \x00 would otherwise end the string early. 0x11 and 0x13 are
    // the XON and XOFF characters, which software flow control would swallow.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6),
              std::string("\r\n\x11\x13\x00\xff", 6));

    // With output processing on, the '\n' could reach the other side as CR LF.
    const uint8_t out[] = {'Q', '\n', 0x11};
    port.WritePort(port.PortHandle, port.BytesWritten, out, 3);
    EXPECT_EQ(pty.Receive(3), std::string("Q\n\x11"));
    EXPECT_TRUE(ui.boxes.empty());
    port.CloseHandle(port.PortHandle);
    // The handle, two configuration results, the six bytes read and the write's result; the empty
    // read adds no line.
    EXPECT_EQ(Diagnostics(), std::to_string(port.PortHandle) + "\n0\n0\n6\n0\n");
}

TEST_F(OnPty, AWriteThatCannotCompleteGivesUpAtItsDeadline) {
    port.PortHandle = port.OpenPort("COM1");
    port.ConfigurePort(port.PortHandle, port.PortState, port.PortTimeouts);
    // Nobody reads the other side: fill the line's buffer first.
    const std::vector<char> lots(4096, 'x');
    // Ends after ten refusals in a row, 20 ms apart. An accepted write resets the count, since the
    // buffer may still be draining. The port must be non-blocking, or the direct write would hang
    // once the buffer is full.
    for (int refusals = 0; refusals < 10;) {
        if (::write(port.PortHandle, lots.data(), lots.size()) > 0) {
            refusals = 0;
        } else {
            ++refusals;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    const uint8_t two[] = {'a', 'b'};
    const auto start = std::chrono::steady_clock::now();
    port.WritePort(port.PortHandle, port.BytesWritten, two, 2);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "INVALID_WriteFile!");
    // The limit for two bytes is 10 + 2 * 100 = 210 ms. The upper bound is loose so that a busy
    // machine does not fail the test.
    EXPECT_GE(took, std::chrono::milliseconds(210));
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    // The newlines on both sides make sure a whole line matches and not part of a longer number.
    EXPECT_NE(Diagnostics().find("\n" + std::to_string(ETIMEDOUT) + "\n"), std::string::npos);
    port.CloseHandle(port.PortHandle);
}

TEST_F(OnPty, AHangUpCountsAsAFailedReadThatDeliveredNothing) {
    // Held by pointer so that it can be destroyed in mid-test while the port is still open, which
    // the fixture's own pty cannot be.
    auto* keeper = new Pty;  // its own line, to hang up
    ::setenv("VIRAN3K_COM2", keeper->SlavePath().c_str(), 1);
    port.PortHandle = port.OpenPort("COM2");
    ASSERT_NE(port.PortHandle, comm::INVALID_HANDLE_VALUE);
    delete keeper;
    uint8_t buffer[4];
    uint32_t read = 5;
    // The return value is the same as for an empty read; only the diagnostic line checked at the
    // end tells the two apart.
    EXPECT_EQ(port.ReadPort(port.PortHandle, read, buffer, 4), 0u);
    EXPECT_EQ(read, 0u);
    port.CloseHandle(port.PortHandle);
    ::setenv("VIRAN3K_COM2", "/nonexistent/viran3k-com2", 1);
    EXPECT_NE(Diagnostics().find("INVALID_ReadFile!\n"), std::string::npos);
}

}  // namespace
