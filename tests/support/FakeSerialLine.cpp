// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FakeSerialLine.h"

#include <algorithm>
#include <cerrno>

// Simulates a serial line whose time is a clock that the test owns. Arrivals and actions wait in
// maps ordered by time; Deliver runs the due actions, then moves the due bytes to pending_, where
// Read and DiscardInput find them. WaitForInput moves the clock straight to the next arrival, the
// hang-up or the end of the timeout. The calls also leave counts and arguments behind for tests to
// check.
void FakeSerialLine::ArriveAt(Ms at, std::vector<uint8_t> bytes) {
    schedule_.emplace(at, std::move(bytes));
}

void FakeSerialLine::At(Ms at, std::function<void()> action) {
    actions_.emplace(at, std::move(action));
}

FakeSerialLine::Ms FakeSerialLine::Elapsed() const {
    return std::chrono::duration_cast<Ms>(clock_.now - instrument::Clock::TimePoint{});
}

namespace {

// One name per call, compared by address: a run of a hundred thousand reads
// stays cheap.
constexpr char OpenCall[] = "Open";
constexpr char ConfigureCall[] = "Configure";
constexpr char DiscardCall[] = "DiscardInput";
constexpr char WriteCall[] = "Write";
constexpr char ReadCall[] = "Read";
constexpr char CloseCall[] = "Close";

}  // namespace

void FakeSerialLine::Log(const char* call) {
    if (call == lastCall_) return;
    calls.emplace_back(call);
    lastCall_ = call;
}

void FakeSerialLine::RunDueActions() {
    while (!actions_.empty() && actions_.begin()->first <= Elapsed()) {
        // The action is taken out of the map before it runs because it may call into the line
        // itself; still listed, it would be found due and run again.
        const std::function<void()> action = std::move(actions_.begin()->second);
        actions_.erase(actions_.begin());
        action();
    }
}

void FakeSerialLine::Deliver() {
    // Actions go first, so bytes they schedule for the present moment are delivered in this same
    // call.
    RunDueActions();
    const Ms now = Elapsed();
    while (!schedule_.empty() && schedule_.begin()->first <= now) {
        const auto& bytes = schedule_.begin()->second;
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        schedule_.erase(schedule_.begin());
    }
}

int FakeSerialLine::Open(const std::string& devicePath) {
    Log(OpenCall);
    ++opens;
    openedPaths.push_back(devicePath);
    open_ = openError == 0;
    return openError;
}

int FakeSerialLine::Configure(const instrument::LineSettings& asked) {
    Log(ConfigureCall);
    ++configures;
    settings.push_back(asked);
    return configureError;
}

void FakeSerialLine::DiscardInput() {
    Log(DiscardCall);
    // Bytes due by now count as arrived and are dropped with the rest; those scheduled for later
    // still come.
    Deliver();
    discarded += PendingSize();
    pending_.clear();
    pendingStart_ = 0;
}

instrument::Transfer FakeSerialLine::Write(const uint8_t* data, size_t size, Ms limit) {
    Log(WriteCall);
    // writeSizes holds the earlier writes only at this point. With writesBeforeFailure at 2, the
    // first two succeed and the third fails.
    const bool fails = writeFails && writeSizes.size() >= writesBeforeFailure;
    writeSizes.push_back(size);
    writeLimits.push_back(limit);
    if (fails) return {0, ETIMEDOUT};
    written.insert(written.end(), data, data + size);
    return {size, 0};
}

instrument::Transfer FakeSerialLine::Read(uint8_t* buffer, size_t size) {
    Log(ReadCall);
    ++reads;
    largestRead = std::max(largestRead, size);
    Deliver();
    // The hang-up shows only once the pending bytes are used up, so data that came before it can
    // still be read.
    if (PendingSize() == 0 && hangUpAt && Elapsed() >= *hangUpAt) {
        ++failedReads;
        return {0, EIO};
    }
    const size_t count = std::min(size, PendingSize());
    std::copy_n(pending_.data() + pendingStart_, count, buffer);
    // Moving an index spares shifting the remaining bytes on each small read; the buffer is
    // cleared once the index reaches its end.
    pendingStart_ += count;
    if (pendingStart_ == pending_.size()) {
        pending_.clear();
        pendingStart_ = 0;
    }
    delivered += count;
    return {count, 0};
}

bool FakeSerialLine::WaitForInput(Ms timeout) {
    Deliver();
    if (PendingSize() != 0) return true;
    const Ms now = Elapsed();
    std::optional<Ms> next;
    if (!schedule_.empty()) next = schedule_.begin()->first;
    // The hang-up wins if it comes before the next arrival. The max keeps the clock from running
    // backwards: at 500 ms with a hang-up at 300, the wait ends at 500.
    if (hangUpAt && (!next || *hangUpAt < *next)) next = std::max(*hangUpAt, now);
    // An arrival exactly at the end of the timeout counts. From 100 ms with a timeout of 50, bytes
    // at 150 give true, while bytes at 151 give false with the clock at 150.
    const bool ready = next && *next <= now + timeout;
    clock_.now = instrument::Clock::TimePoint{} + (ready ? *next : now + timeout);
    // The result is already settled, so bytes that these actions schedule are left for the next
    // call to find.
    RunDueActions();
    return ready;
}

void FakeSerialLine::Close() {
    Log(CloseCall);
    ++closes;
    open_ = false;
}
