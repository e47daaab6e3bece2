// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' way to the instrument over a fake serial line on a clock of
// its own, with COM1 selected.
#include <cstdio>

#include "instrument/DiagnosticLines.h"
#include "instrument/Durations.h"
#include "instrument/Instrument.h"
#include "ports/PortSettings.h"
#include "tests/support/FakeSerialLine.h"
#include "ui/Conversations.h"
#include "ui/PortChoice.h"

class FixedPortChoice : public ui::PortChoice {
public:
    std::optional<std::string> SelectedPortName() const override { return "COM1"; }
};

struct InstrumentLine {
    InstrumentLine() : diagnostics(std::tmpfile()), shown(diagnostics) {}
    ~InstrumentLine() { std::fclose(diagnostics); }
    InstrumentLine(const InstrumentLine&) = delete;
    InstrumentLine& operator=(const InstrumentLine&) = delete;

    // The instrument answers the command a moment after it went out; what
    // is on the line before the command is dropped.
    void Reply(uint8_t reply) { fake.ArriveAt(std::chrono::milliseconds(1), {reply}); }

    FakeClock clock;
    FakeSerialLine fake{clock};
    std::FILE* diagnostics;
    instrument::DiagnosticLines shown;
    // The port names lead where they lead in the program.
    instrument::Instrument tester{fake, shown, clock, instrument::DefaultQuietWindow,
                                  ports::DevicePathFor};
    ui::Conversations conversations{tester, instrument::Durations{}.progressDelay};
    FixedPortChoice port;
};
