// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three things the program asks of the instrument, and the probe of a
// port. Each runs one whole conversation and returns what happened as a
// value; telling the operator is the caller's. Safe to run on a worker
// thread: a Watch carries progress out and a cancel in.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "instrument/Clock.h"
#include "instrument/LineObserver.h"
#include "instrument/ScaleRecord.h"
#include "instrument/SerialLine.h"
#include "instrument/Session.h"

namespace instrument {

// How a data phase ended.
enum class DataEnd {
    Silence,    // the instrument fell silent: it had sent everything
    HangUp,     // the device went away
    Cancelled,  // the operator stopped it
    Cap,        // more than any instrument holds: the rest was not taken
};

// Shared between the conversation and whoever watches it from another thread.
struct Watch {
    std::atomic<bool> cancel{false};
    std::atomic<size_t> records{0};      // complete records so far
    std::atomic<int64_t> announced{-1};  // the count the instrument gave; -1 before it came
    std::atomic<size_t> bytes{0};        // data bytes so far
};

struct ResultsDownload {
    ExchangeStart start;
    // Every byte after the reply, exactly as received: the count bytes, then
    // the records, a record cut short by the end included.
    std::string data;
    DataEnd end = DataEnd::Silence;
};

struct ScalesDownload {
    ExchangeStart start;
    std::vector<TScaleRecord> scales;  // complete records in the order of arrival
    size_t bytes = 0;                  // every data byte received
    DataEnd end = DataEnd::Silence;
};

struct ScaleWrite {
    ExchangeStart start;
    bool recordWriteFailed = false;  // the record did not go out whole
};

// The device a port name stands for now; empty when it stands for none.
using DeviceResolver = std::function<std::string(const std::string& portName)>;

// What probing a port found.
class Instrument {
public:
    // devices: where the port names lead; by default the environment's
    // variables, then /dev/ttyS0 ... /dev/ttyS3.
    Instrument(SerialLine& line, LineObserver& observer, const Clock& clock,
               std::chrono::milliseconds quietWindow = DefaultQuietWindow,
               DeviceResolver devices = {});

    // Whether the port opens now; it is closed again at once. A network
    // device is only checked for a well-formed address: connecting is the
    // conversation's.
    PortProbe Probe(const std::string& portName);
    // The same for a device given by its name.
    PortProbe ProbeDevice(const std::string& device);
    // The device a port name stands for now.
    std::string DevicePathFor(const std::string& portName) const;

    ResultsDownload ReadResults(const std::optional<std::string>& portName, Watch* watch = nullptr);
    ScalesDownload ReadScales(const std::optional<std::string>& portName, Watch* watch = nullptr);
    // The record is composed once the instrument has answered; if composing
    // throws, the port is closed and the exception passes on with no record
    // byte sent.
    ScaleWrite WriteScale(const std::optional<std::string>& portName,
                          const std::function<TScaleRecord()>& composeRecord,
                          Watch* watch = nullptr);

private:
    // The device for a selected port; none when no port is selected.
    std::optional<std::string> DeviceFor(const std::optional<std::string>& portName) const;

    SerialLine& line_;
    LineObserver& observer_;
    Timing timing_;
    DeviceResolver devices_;
};

}  // namespace instrument
