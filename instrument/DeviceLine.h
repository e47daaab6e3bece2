// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line a device name asks for: tcp://HOST:PORT a connection to a serial
// device server, any other name a serial device. Whichever was opened last
// takes the calls that follow.
#include "instrument/SerialLine.h"

namespace instrument {

class DeviceLine : public SerialLine {
public:
    DeviceLine(SerialLine& serial, SerialLine& network) : serial_(serial), network_(network) {}

    int Open(const std::string& devicePath) override { return OpenUnlessCancelled(devicePath, {}); }
    int OpenUnlessCancelled(const std::string& devicePath,
                            const std::atomic<bool>* cancel) override;
    int Descriptor() const override { return active_->Descriptor(); }
    int Configure(const LineSettings& settings) override { return active_->Configure(settings); }
    void DiscardInput() override { active_->DiscardInput(); }
    Transfer Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) override {
        return active_->Write(data, size, limit);
    }
    Transfer Read(uint8_t* buffer, size_t size) override { return active_->Read(buffer, size); }
    bool WaitForInput(std::chrono::milliseconds timeout) override {
        return active_->WaitForInput(timeout);
    }
    void Close() override { active_->Close(); }

private:
    SerialLine& serial_;
    SerialLine& network_;
    SerialLine* active_ = &serial_;
};

}  // namespace instrument
