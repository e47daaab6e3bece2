// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own way to the instrument: termios on a serial device or a
// TCP connection to a device server, chosen by the device's name; the
// diagnostic lines on the given stream; silence on the steady clock, as
// long as the durations say.
#include <cstdio>

#include "instrument/DeviceLine.h"
#include "instrument/DiagnosticLines.h"
#include "instrument/Durations.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "instrument/TcpLine.h"
#include "ports/PortSettings.h"
#include "ui/Conversations.h"

namespace ui {

struct SerialConnection {
    // The port names lead where the environment and the user's settings say.
    explicit SerialConnection(std::FILE* diagnosticStream, instrument::Durations durations = {})
        : diagnostics(diagnosticStream),
          instrument(line, diagnostics, clock, durations.quietWindow, ports::DevicePathFor),
          conversations(instrument, durations.progressDelay) {}

    instrument::PosixSerialLine serial;
    instrument::TcpLine network;
    instrument::DeviceLine line{serial, network};
    instrument::DiagnosticLines diagnostics;
    instrument::SteadyClock clock;
    instrument::Instrument instrument;
    Conversations conversations;
};

}  // namespace ui
