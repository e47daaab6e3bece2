// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The short lines that show, on standard output, what happened on the port:
// the descriptor of each open, the error codes of configuring and writing,
// the byte count of each read that brought something, and a line for each
// failure. Whoever watches the terminal sees the conversation as it goes.
#include <cstdio>

#include "instrument/SerialLine.h"

namespace instrument {

class DiagnosticSerialLine : public SerialLine {
public:
    DiagnosticSerialLine(SerialLine& line, std::FILE* out) : line_(line), out_(out) {}

    int Open(const std::string& devicePath) override;
    int Descriptor() const override { return line_.Descriptor(); }
    int Configure() override;
    void DiscardInput() override { line_.DiscardInput(); }
    Transfer Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) override;
    Transfer Read(uint8_t* buffer, size_t size) override;
    bool WaitForInput(std::chrono::milliseconds timeout) override {
        return line_.WaitForInput(timeout);
    }
    void Close() override;

    // A port name that stands for no device: reported like a failed open.
    void ReportUnknownPort();

private:
    SerialLine& line_;
    std::FILE* out_;
};

}  // namespace instrument
