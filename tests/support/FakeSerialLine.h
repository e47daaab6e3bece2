// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An in-process serial line on a clock of its own: bytes are scheduled to
// arrive at given times, and waiting for input moves the clock instead of
// sleeping, so a conversation with seconds of silence runs at once.
#include <chrono>
#include <functional>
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
    // Runs `action` once the clock has reached `at`, as another thread would
    // meanwhile (the operator cancelling, a progress display looking in).
    // Like such a thread it wakes no wait: it runs at the next call into the
    // line from then on.
    void At(Ms at, std::function<void()> action);
    // From `at` on, once what arrived before has been read, every read fails
    // as after a hang-up.
    std::optional<Ms> hangUpAt;
    int openError = 0;       // the errno Open gives; 0 opens
    int configureError = 0;  // the errno Configure gives
    bool writeFails = false;
    size_t writesBeforeFailure = 0;  // with writeFails: this many writes succeed first

    // The clock's time since its start.
    Ms Elapsed() const;

    int Open(const std::string& devicePath) override;
    int Descriptor() const override { return open_ ? 7 : -1; }
    int Configure(const instrument::LineSettings& settings) override;
    std::vector<instrument::LineSettings> settings;  // what each Configure asked for
    void DiscardInput() override;
    instrument::Transfer Write(const uint8_t* data, size_t size, Ms limit) override;
    instrument::Transfer Read(uint8_t* buffer, size_t size) override;
    bool WaitForInput(Ms timeout) override;
    void Close() override;

    int opens = 0;
    int closes = 0;
    int configures = 0;
    int reads = 0;
    int failedReads = 0;     // reads that reported the hang-up
    size_t delivered = 0;    // bytes handed out by reads
    size_t largestRead = 0;  // the most bytes one read asked for
    size_t discarded = 0;    // bytes dropped by DiscardInput
    std::vector<std::string> openedPaths;
    std::vector<uint8_t> written;
    std::vector<size_t> writeSizes;
    std::vector<Ms> writeLimits;
    // "Open", "Configure", "DiscardInput", "Write", "Read", "Close" in the
    // order called; a run of the same call is listed once.
    std::vector<std::string> calls;

private:
    void Log(const char* call);
    void RunDueActions();
    void Deliver();
    size_t PendingSize() const { return pending_.size() - pendingStart_; }

    FakeClock& clock_;
    bool open_ = false;
    const char* lastCall_ = nullptr;
    std::multimap<Ms, std::vector<uint8_t>> schedule_;
    std::multimap<Ms, std::function<void()>> actions_;
    // Arrived and not read yet: pending_ from pendingStart_ on.
    std::vector<uint8_t> pending_;
    size_t pendingStart_ = 0;
};
