#pragma once
// An in-process serial device for counting exact read calls: bytes are
// scheduled to arrive at a given read call, and every call is counted.
#include <cstdint>
#include <map>
#include <vector>

#include "link/SerialDevice.h"

class FakeSerialDevice : public comm::SerialDevice {
public:
    // The bytes become readable at read call number `readNumber` (1-based,
    // counting every read since the fake was made).
    void ArriveAt(uint64_t readNumber, std::vector<uint8_t> bytes);
    bool openFails = false;
    bool writeFails = false;

    comm::HANDLE Open(const std::string& devicePath) override;
    bool SetState(comm::HANDLE port, const comm::DCB& state) override;
    bool SetTimeouts(comm::HANDLE port, const comm::COMMTIMEOUTS& timeouts) override;
    bool Write(comm::HANDLE port, const uint8_t* data, uint32_t size, uint32_t& written) override;
    bool Read(comm::HANDLE port, uint8_t* buffer, uint32_t size, uint32_t& read) override;
    void Close(comm::HANDLE port) override;

    uint64_t reads = 0;
    uint64_t opens = 0;
    uint64_t closes = 0;
    std::vector<std::string> openedPaths;
    std::vector<uint8_t> written;
    std::vector<uint32_t> writeSizes;
    comm::DCB lastState{};
    comm::COMMTIMEOUTS lastTimeouts{};

private:
    std::map<uint64_t, std::vector<uint8_t>> schedule_;
    std::vector<uint8_t> pending_;
};
