#pragma once
#include <map>

#include "link/SerialDevice.h"

namespace comm {

// A serial port on POSIX termios, held exclusively (TIOCEXCL and flock, so
// that root is kept off a held port too).
class PosixSerialDevice : public SerialDevice {
public:
    HANDLE Open(const std::string& devicePath) override;
    bool SetState(HANDLE port, const DCB& state) override;
    bool SetTimeouts(HANDLE port, const COMMTIMEOUTS& timeouts) override;
    bool Write(HANDLE port, const uint8_t* data, uint32_t size, uint32_t& written) override;
    bool Read(HANDLE port, uint8_t* buffer, uint32_t size, uint32_t& read) override;
    void Close(HANDLE port) override;

private:
    std::map<HANDLE, COMMTIMEOUTS> timeouts_;
};

}  // namespace comm
