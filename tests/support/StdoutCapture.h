// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captures what the process writes to standard output (the diagnostic
// lines) while it lives.
#include <string>

class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    // What was written since the capture began or the last Take.
    std::string Take();

private:
    int saved_ = -1;
    int file_ = -1;
    long taken_ = 0;
};
