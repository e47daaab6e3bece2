#pragma once
// An in-process serial line on a clock of its own: bytes are scheduled to
// arrive at given times, and waiting for input moves the clock instead of
// sleeping, so a conversation with seconds of silence runs at once.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "instrument/Clock.h"
#include "instrument/SerialLine.h"

class FakeClock : public instrument::Clock {
public:
    TimePoint Now() const override { return now; }
    TimePoint now{};
};

class FakeSerialLine : public instrument::SerialLine {
public:
    using Ms = std::chrono::milliseconds;
    explicit FakeSerialLine(FakeClock& clock) : clock_(clock) {}

    // The bytes become readable `at` after the clock's start.
    void ArriveAt(Ms at, std::vector<uint8_t> bytes);
    // From `at` on, every read fails as after a hang-up.
    std::optional<Ms> hangUpAt;
    int openError = 0;    // the errno Open gives; 0 opens
    bool writeFails = false;

    int Open(const std::string& devicePath) override;
    int Descriptor() const override { return open_ ? 7 : -1; }
    int Configure() override;
    void DiscardInput() override;
    instrument::Transfer Write(const uint8_t* data, size_t size, Ms limit) override;
    instrument::Transfer Read(uint8_t* buffer, size_t size) override;
    bool WaitForInput(Ms timeout) override;
    void Close() override;

    int opens = 0;
    int closes = 0;
    int configures = 0;
    int reads = 0;
    std::vector<std::string> openedPaths;
    std::vector<uint8_t> written;
    std::vector<size_t> writeSizes;
    std::vector<Ms> writeLimits;
    size_t discarded = 0;  // bytes dropped by DiscardInput

private:
    Ms Elapsed() const;
    void Deliver();

    FakeClock& clock_;
    bool open_ = false;
    std::multimap<Ms, std::vector<uint8_t>> schedule_;
    std::vector<uint8_t> pending_;
};
