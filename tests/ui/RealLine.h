#pragma once
// The program's own way to the instrument: termios on a real device, the
// diagnostic lines on standard output, the steady clock.
#include <cstdio>

#include "instrument/DiagnosticSerialLine.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "ui/Conversations.h"

struct RealLine {
    instrument::PosixSerialLine port;
    instrument::DiagnosticSerialLine line{port, stdout};
    instrument::SteadyClock clock;
    instrument::Instrument tester{line, clock};
    ui::Conversations conversations{tester};
};
