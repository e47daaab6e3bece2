// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line whose every step is told to an observer after it is taken.
#include "instrument/LineObserver.h"
#include "instrument/SerialLine.h"

namespace instrument {

class ObservedLine : public SerialLine {
public:
    ObservedLine(SerialLine& line, LineObserver& observer) : line_(line), observer_(observer) {}

    int Open(const std::string& devicePath) override { return OpenUnlessCancelled(devicePath, {}); }
    int OpenUnlessCancelled(const std::string& devicePath,
                            const std::atomic<bool>* cancel) override;
    int Descriptor() const override { return line_.Descriptor(); }
    int Configure(const LineSettings& settings) override;
    void DiscardInput() override { line_.DiscardInput(); }
    Transfer Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) override;
    Transfer Read(uint8_t* buffer, size_t size) override;
    bool WaitForInput(std::chrono::milliseconds timeout) override {
        return line_.WaitForInput(timeout);
    }
    void Close() override;

    // A port name that stands for no device: told like a failed open.
    void ReportUnknownPort() { observer_.OpenFailed(); }

private:
    SerialLine& line_;
    LineObserver& observer_;
};

}  // namespace instrument
