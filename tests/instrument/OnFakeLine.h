// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument on a fake serial line with a clock of its own; the
// diagnostic lines go to a file the test reads back. COM1 stands for the
// fake line whatever device it names.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "instrument/DiagnosticLines.h"
#include "instrument/Instrument.h"
#include "instrument/ObservedLine.h"
#include "tests/support/DiagnosticsFile.h"
#include "tests/support/FakeSerialLine.h"

class OnFakeLine : public ::testing::Test {
protected:
    using Ms = std::chrono::milliseconds;

    std::string Diagnostics() const { return diagnostics.Text(); }
    // How many diagnostic lines read exactly `line`.
    size_t LinesReading(const std::string& line) const {
        const std::string text = "\n" + Diagnostics();
        size_t found = 0;
        for (size_t at = text.find("\n" + line + "\n"); at != std::string::npos;
             at = text.find("\n" + line + "\n", at + 1))
            ++found;
        return found;
    }
    // The line's clock since the conversation began.
    Ms Now() const { return fake.Elapsed(); }

    FakeClock clock;
    FakeSerialLine fake{clock};
    DiagnosticsFile diagnostics;
    instrument::DiagnosticLines shown{diagnostics};
    // The fake line with its steps shown, as a conversation sees it.
    instrument::ObservedLine line{fake, shown};
    instrument::Instrument tester{fake, shown, clock};
    const std::optional<std::string> com1 = "COM1";
};
