// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/DiagnosticSerialLine.h"

namespace instrument {

// Opening, configuring, writing and reading go to the wrapped line first; the outcome is then
// printed to out_ and returned unchanged, so callers behave the same with or without the printing.
// Close flushes what has gathered.
int DiagnosticSerialLine::Open(const std::string& devicePath) {
    const int error = line_.Open(devicePath);
    if (error != 0) {
        ReportUnknownPort();
        return error;
    }
    std::fprintf(out_, "%d\n", line_.Descriptor());
    return 0;
}

// Touches only out_, so it can be called without any open having been tried.
void DiagnosticSerialLine::ReportUnknownPort() {
    std::fputs("INVALID_HANDLE_VALUE!\n", out_);
    std::fputs("-1\n", out_);
}

int DiagnosticSerialLine::Configure() {
    const int error = line_.Configure();
    // The line settings, then the read and write time-outs; the latter are
    // the program's own and cannot fail on an open port.
    if (error != 0) std::fputs("INVALID_SetCommState!\n", out_);
    // Success prints 0 and 0; error 5 prints the failure line, then 5 and 0.
    std::fprintf(out_, "%d\n", error);
    std::fputs("0\n", out_);
    return error;
}

Transfer DiagnosticSerialLine::Write(const uint8_t* data, size_t size,
                                     std::chrono::milliseconds limit) {
    const Transfer done = line_.Write(data, size, limit);
    std::fprintf(out_, "%d\n", done.error);
    return done;
}

Transfer DiagnosticSerialLine::Read(uint8_t* buffer, size_t size) {
    const Transfer done = line_.Read(buffer, size);
    if (done.Failed()) std::fputs("INVALID_ReadFile!\n", out_);
    // A read that finds nothing yet prints nothing, so repeated empty reads leave no trace.
    if (done.bytes != 0) std::fprintf(out_, "%zu\n", done.bytes);
    return done;
}

void DiagnosticSerialLine::Close() {
    line_.Close();
    std::fflush(out_);
}

}  // namespace instrument
