// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a command that talks to the tester needs: the port as the instrument
// names it, the line, the progress line and Ctrl+C.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "cli/Console.h"
#include "instrument/DeviceLine.h"
#include "instrument/DiagnosticLines.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "instrument/TcpLine.h"

namespace cli {

struct PortChoice {
    std::string name;    // "COM1".."COM4": what the instrument opens
    std::string shown;   // what the user gave: a COM name or a device path
    std::string device;  // the device behind it
};

// COM1 to COM4 (mapped as the windows map them), or a device path or a
// tcp://HOST:PORT device server, which this process then reaches as COM1.
// Nothing for any other text.
std::optional<PortChoice> ChoosePort(const QString& given);

// --port NAME, COM1 when not given.
QCommandLineOption PortOption();
// Its value; said and nothing when it names no port.
std::optional<PortChoice> ChosenPort(const QCommandLineParser& parser, const Console& console);

// The program's line to the tester; its diagnostic lines are not shown, since
// standard output carries the results.
class Line {
public:
    explicit Line(const instrument::Durations& durations);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    instrument::Instrument& Instrument() { return instrument_; }

private:
    std::FILE* silent_;
    instrument::PosixSerialLine serial_;
    instrument::TcpLine network_;
    instrument::DeviceLine line_{serial_, network_};
    instrument::DiagnosticLines shown_;
    instrument::SteadyClock clock_;
    instrument::Instrument instrument_;
};

// Runs the conversation with Ctrl+C stopping it (what arrived is kept) and,
// on a terminal, a progress line on standard error: `what` with %1 for the
// records so far and %2 for the count announced.
void Converse(const Console& console, instrument::Watch& watch, const QString& what,
              const std::function<void()>& conversation);

// Says why the conversation did not reach its data; the exit status then.
std::optional<ExitCode> ExchangeFailure(const Console& console, const PortChoice& port,
                                        const instrument::ExchangeStart& start);

}  // namespace cli
