#pragma once
// The operating system's side of a serial port: the transport the port
// operations talk to. The product uses termios; unit tests count reads on a
// fake. Every call leaves its error code in platform::GetLastError().
#include <cstdint>
#include <string>

#include "link/PortSettings.h"

namespace comm {

class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // An exclusive handle on the device, or INVALID_HANDLE_VALUE.
    virtual HANDLE Open(const std::string& devicePath) = 0;
    virtual bool SetState(HANDLE port, const DCB& state) = 0;
    virtual bool SetTimeouts(HANDLE port, const COMMTIMEOUTS& timeouts) = 0;
    // Bounded by the write time-outs last set on this port.
    virtual bool Write(HANDLE port, const uint8_t* data, uint32_t size, uint32_t& written) = 0;
    // Never waits: delivers what has arrived, possibly nothing.
    virtual bool Read(HANDLE port, uint8_t* buffer, uint32_t size, uint32_t& read) = 0;
    virtual void Close(HANDLE port) = 0;
};

}  // namespace comm
