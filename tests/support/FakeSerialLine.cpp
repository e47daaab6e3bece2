#include "tests/support/FakeSerialLine.h"

#include <algorithm>
#include <cerrno>

void FakeSerialLine::ArriveAt(Ms at, std::vector<uint8_t> bytes) {
    schedule_.emplace(at, std::move(bytes));
}

FakeSerialLine::Ms FakeSerialLine::Elapsed() const {
    return std::chrono::duration_cast<Ms>(clock_.now - instrument::Clock::TimePoint{});
}

void FakeSerialLine::Deliver() {
    const Ms now = Elapsed();
    while (!schedule_.empty() && schedule_.begin()->first <= now) {
        const auto& bytes = schedule_.begin()->second;
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        schedule_.erase(schedule_.begin());
    }
}

int FakeSerialLine::Open(const std::string& devicePath) {
    ++opens;
    openedPaths.push_back(devicePath);
    open_ = openError == 0;
    return openError;
}

int FakeSerialLine::Configure() {
    ++configures;
    return 0;
}

void FakeSerialLine::DiscardInput() {
    Deliver();
    discarded += pending_.size();
    pending_.clear();
}

instrument::Transfer FakeSerialLine::Write(const uint8_t* data, size_t size, Ms limit) {
    writeSizes.push_back(size);
    writeLimits.push_back(limit);
    if (writeFails) return {0, ETIMEDOUT};
    written.insert(written.end(), data, data + size);
    return {size, 0};
}

instrument::Transfer FakeSerialLine::Read(uint8_t* buffer, size_t size) {
    ++reads;
    Deliver();
    if (pending_.empty() && hangUpAt && Elapsed() >= *hangUpAt) return {0, EIO};
    const size_t count = std::min(size, pending_.size());
    std::copy_n(pending_.begin(), count, buffer);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
    return {count, 0};
}

bool FakeSerialLine::WaitForInput(Ms timeout) {
    Deliver();
    if (!pending_.empty()) return true;
    const Ms now = Elapsed();
    std::optional<Ms> next;
    if (!schedule_.empty()) next = schedule_.begin()->first;
    if (hangUpAt && (!next || *hangUpAt < *next)) next = std::max(*hangUpAt, now);
    if (next && *next <= now + timeout) {
        clock_.now = instrument::Clock::TimePoint{} + *next;
        return true;
    }
    clock_.now += timeout;
    return false;
}

void FakeSerialLine::Close() {
    ++closes;
    open_ = false;
}
