// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own way to the instrument: termios on a serial device or a
// TCP connection to a device server, chosen by the device's name; the
// diagnostic lines on the given stream; silence on the steady clock.
#include <cstdio>

#include "instrument/DeviceLine.h"
#include "instrument/DiagnosticLines.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "instrument/TcpLine.h"
#include "ports/PortSettings.h"
#include "ui/Conversations.h"

namespace ui {

struct SerialConnection {
    // The port names lead where the environment and the user's settings say.
    explicit SerialConnection(std::FILE* diagnosticStream)
        : diagnostics(diagnosticStream),
          instrument(line, diagnostics, clock, instrument::DefaultQuietWindow,
                     ports::DevicePathFor) {}

    instrument::PosixSerialLine serial;
    instrument::TcpLine network;
    instrument::DeviceLine line{serial, network};
    instrument::DiagnosticLines diagnostics;
    instrument::SteadyClock clock;
    instrument::Instrument instrument;
    Conversations conversations{instrument};
};

}  // namespace ui
