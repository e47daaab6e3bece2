#pragma once
// The main window's port state and its four port operations. The main
// window inherits them, so they are its members; the serial device is the
// transport they talk to.
#include <cstdint>
#include <cstdio>
#include <string>

#include "link/PortSettings.h"
#include "link/SerialDevice.h"

namespace comm {

class PortAccess {
public:
    // Diagnostic lines go to diagnostics (standard output in the program).
    explicit PortAccess(SerialDevice& device, std::FILE* diagnostics = stdout)
        : device_(device), diagnostics_(diagnostics) {}
    virtual ~PortAccess() = default;

    HANDLE OpenPort(const std::string& portName);
    void ConfigurePort(HANDLE port, DCB& state, COMMTIMEOUTS& timeouts);
    void WritePort(HANDLE port, uint32_t& written, const uint8_t* data, uint32_t size);
    uint32_t ReadPort(HANDLE port, uint32_t& read, uint8_t* buffer, uint32_t size);
    void CloseHandle(HANDLE port);

    HANDLE PortHandle = 0;
    DCB PortState{};
    COMMTIMEOUTS PortTimeouts{};
    uint32_t BytesWritten = 0;
    uint32_t BytesRead = 0;

private:
    SerialDevice& device_;
    std::FILE* diagnostics_;
};

}  // namespace comm
