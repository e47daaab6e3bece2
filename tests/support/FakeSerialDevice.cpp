/*
 * Plays a serial port in memory, with time measured in Read calls instead of seconds. ArriveAt
 * files bytes under a read number; the Read with that number moves them to pending_ and hands out
 * as much as fits. The other calls record what they were given, and Open and Write can be switched
 * to fail, setting the platform's last error as they do so.
 */
#include "tests/support/FakeSerialDevice.h"

#include <algorithm>

#include "platform/Files.h"

void FakeSerialDevice::ArriveAt(uint64_t readNumber, std::vector<uint8_t> bytes) {
    // Bytes scheduled twice for the same read are joined in the order they were added.
    auto& slot = schedule_[readNumber];
    slot.insert(slot.end(), bytes.begin(), bytes.end());
}

comm::HANDLE FakeSerialDevice::Open(const std::string& devicePath) {
    ++opens;
    openedPaths.push_back(devicePath);
    if (openFails) {
        platform::SetLastError(2);
        return comm::INVALID_HANDLE_VALUE;
    }
    platform::SetLastError(0);
    return 7;
}

bool FakeSerialDevice::SetState(comm::HANDLE, const comm::DCB& state) {
    lastState = state;
    platform::SetLastError(0);
    return true;
}

bool FakeSerialDevice::SetTimeouts(comm::HANDLE, const comm::COMMTIMEOUTS& timeouts) {
    lastTimeouts = timeouts;
    platform::SetLastError(0);
    return true;
}

bool FakeSerialDevice::Write(comm::HANDLE, const uint8_t* data, uint32_t size, uint32_t& count) {
    // The size is noted before the failure check, so a failed write shows in writeSizes but not in
    // `written`.
    writeSizes.push_back(size);
    if (writeFails) {
        count = 0;
        platform::SetLastError(110);
        return false;
    }
    written.insert(written.end(), data, data + size);
    count = size;
    platform::SetLastError(0);
    return true;
}

bool FakeSerialDevice::Read(comm::HANDLE, uint8_t* buffer, uint32_t size, uint32_t& count) {
    ++reads;
    // Only the exact number matches, so bytes must be scheduled before that read takes place.
    if (auto it = schedule_.find(reads); it != schedule_.end()) {
        pending_.insert(pending_.end(), it->second.begin(), it->second.end());
        schedule_.erase(it);
    }
    // With nothing pending the read still succeeds, with a count of 0. With ten bytes pending and
    // room for four, six stay for the next read.
    count = static_cast<uint32_t>(std::min<size_t>(size, pending_.size()));
    std::copy_n(pending_.begin(), count, buffer);
    pending_.erase(pending_.begin(), pending_.begin() + count);
    return true;
}

void FakeSerialDevice::Close(comm::HANDLE) {
    ++closes;
}
