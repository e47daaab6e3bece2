// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own way to the instrument: termios on the mapped device,
// the diagnostic lines on the given stream, silence on the steady clock.
#include <cstdio>

#include "instrument/DiagnosticSerialLine.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "ui/Conversations.h"

namespace ui {

struct SerialConnection {
    explicit SerialConnection(std::FILE* diagnostics) : line(port, diagnostics) {}

    instrument::PosixSerialLine port;
    instrument::DiagnosticSerialLine line;
    instrument::SteadyClock clock;
    instrument::Instrument instrument{line, clock};
    Conversations conversations{instrument};
};

}  // namespace ui
