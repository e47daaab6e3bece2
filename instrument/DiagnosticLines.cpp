// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/DiagnosticLines.h"

namespace instrument {

void DiagnosticLines::Opened(int descriptor) {
    std::fprintf(out_, "%d\n", descriptor);
}

void DiagnosticLines::OpenFailed() {
    std::fputs("INVALID_HANDLE_VALUE!\n", out_);
    std::fputs("-1\n", out_);
}

void DiagnosticLines::Configured(int error) {
    // The line settings, then the read and write time-outs; the latter are
    // the program's own and cannot fail on an open port.
    if (error != 0) std::fputs("INVALID_SetCommState!\n", out_);
    std::fprintf(out_, "%d\n", error);
    std::fputs("0\n", out_);
}

void DiagnosticLines::Wrote(const Transfer& done) {
    std::fprintf(out_, "%d\n", done.error);
}

void DiagnosticLines::ReadSome(const Transfer& done) {
    if (done.Failed()) std::fputs("INVALID_ReadFile!\n", out_);
    if (done.bytes != 0) std::fprintf(out_, "%zu\n", done.bytes);
}

void DiagnosticLines::Closed() {
    std::fflush(out_);
}

}  // namespace instrument
