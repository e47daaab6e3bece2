/*
 * Carries out the port operations on a SerialDevice and writes diagnostic lines about them.
 * OpenPort supplies the handle the other calls take, and ConfigurePort comes before WritePort
 * because the device bounds a write by the time-outs set there. Device failures are reported here
 * rather than thrown.
 */
#include "link/PortAccess.h"

#include "link/PortMap.h"
#include "platform/Application.h"
#include "platform/Files.h"

namespace comm {

HANDLE PortAccess::OpenPort(const std::string& portName) {
    const std::string path = DevicePathFor(portName);
    // A name without a device path takes the same route as a port that fails to open, and the
    // device is not called.
    HANDLE port = path.empty() ? INVALID_HANDLE_VALUE : device_.Open(path);
    if (port == INVALID_HANDLE_VALUE) std::fputs("INVALID_HANDLE_VALUE!\n", diagnostics_);
    std::fprintf(diagnostics_, "%d\n", port);
    return port;
}

void PortAccess::ConfigurePort(HANDLE port, DCB& state, COMMTIMEOUTS& timeouts) {
    // Only these four fields are set; the rest keep the zeros of start-up.
    state.BaudRate = 19200;
    state.ByteSize = 8;
    state.fBinary = 1;
    state.StopBits = ONESTOPBIT;
    if (!device_.SetState(port, state)) std::fputs("INVALID_SetCommState!\n", diagnostics_);
    std::fprintf(diagnostics_, "%d\n", platform::GetLastError());

    // Reads return at once with what has arrived; a write of n bytes may take
    // at most 100 * n + 10 ms.
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    // For a single command byte this comes to 100 * 1 + 10 = 110 ms.
    timeouts.WriteTotalTimeoutMultiplier = 100;
    timeouts.WriteTotalTimeoutConstant = 10;
    if (!device_.SetTimeouts(port, timeouts))
        std::fputs("INVALID_SetCommTimeouts!\n", diagnostics_);
    std::fprintf(diagnostics_, "%d\n", platform::GetLastError());
}

void PortAccess::WritePort(HANDLE port, uint32_t& written, const uint8_t* data, uint32_t size) {
    if (!device_.Write(port, data, size, written))
        platform::Application().MessageBox("INVALID_WriteFile!", std::string("INVALID_WriteFile!"));
    std::fprintf(diagnostics_, "%d\n", platform::GetLastError());
}

uint32_t PortAccess::ReadPort(HANDLE port, uint32_t& read, uint8_t* buffer, uint32_t size) {
    if (!device_.Read(port, buffer, size, read)) {
        // A failed read looks like an empty one to the caller, so a lost connection ends a
        // conversation through the idle count.
        read = 0;
        std::fputs("INVALID_ReadFile!\n", diagnostics_);
    }
    // Empty reads print nothing; a silent line is polled hundreds of thousands of times and would
    // flood the output.
    if (read != 0) std::fprintf(diagnostics_, "%u\n", read);
    return read;
}

void PortAccess::CloseHandle(HANDLE port) {
    device_.Close(port);
    std::fflush(diagnostics_);
}

}  // namespace comm
