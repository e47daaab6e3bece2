#pragma once
// The port state of the main window on a fake serial device, with COM1
// selected, for conversations whose reads must be counted.
#include <cstdio>

#include "link/Exchange.h"
#include "link/PortAccess.h"
#include "tests/support/FakeSerialDevice.h"

class FixedPortSelection : public comm::PortSelection {
public:
    std::optional<std::string> SelectedPortName() const override { return "COM1"; }
};

struct InstrumentLine {
    InstrumentLine() : diagnostics(std::tmpfile()), port(device, diagnostics) {}
    ~InstrumentLine() { std::fclose(diagnostics); }
    InstrumentLine(const InstrumentLine&) = delete;
    InstrumentLine& operator=(const InstrumentLine&) = delete;

    // The read after the reply byte, at which a data phase's first bytes
    // can arrive.
    static constexpr uint64_t FirstDataRead = 2;

    FakeSerialDevice device;
    std::FILE* diagnostics;
    comm::PortAccess port;
    FixedPortSelection selection;
};
