// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The short lines that show, on standard output, what happened on the port:
// the descriptor of each open, the error codes of configuring and writing,
// the byte count of each read that brought something, and a line for each
// failure. Whoever watches the terminal sees the conversation as it goes.
#include <cstdio>

#include "instrument/LineObserver.h"

namespace instrument {

class DiagnosticLines : public LineObserver {
public:
    explicit DiagnosticLines(std::FILE* out) : out_(out) {}

    void Opened(int descriptor) override;
    void OpenFailed() override;
    void Configured(int error) override;
    void Wrote(const Transfer& done) override;
    void ReadSome(const Transfer& done) override;
    // The lines of a conversation reach the terminal once its port closes.
    void Closed() override;

private:
    std::FILE* out_;
};

}  // namespace instrument
