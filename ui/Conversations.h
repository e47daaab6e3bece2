// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' way to the instrument. A conversation runs on a worker
// thread while the windows go on painting; after a delay (half a second in
// the program) a progress dialog shows what has arrived, with a button that
// stops it. Meanwhile the windows take no other command. Input to the program's own windows is
// held back until the conversation ends.
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "archive/ScaleExchange.h"
#include "instrument/Instrument.h"

class QWidget;

namespace ui {

class Conversations {
public:
    // progressDelay: how long a conversation runs before its progress dialog shows.
    Conversations(instrument::Instrument& instrument, std::chrono::milliseconds progressDelay)
        : instrument_(instrument), progressDelay_(progressDelay) {}

    instrument::PortProbe Probe(const std::string& portName) { return instrument_.Probe(portName); }
    instrument::PortProbe ProbeDevice(const std::string& device) {
        return instrument_.ProbeDevice(device);
    }
    std::string DevicePathFor(const std::string& portName) const {
        return instrument_.DevicePathFor(portName);
    }

    instrument::ResultsDownload ReadResults(QWidget* owner, const std::optional<std::string>& port);
    instrument::ScalesDownload ReadScales(QWidget* owner, const std::optional<std::string>& port);
    // An exception from composing the record reaches the caller here.
    instrument::ScaleWrite WriteScale(QWidget* owner, const std::optional<std::string>& port,
                                      std::function<instrument::TScaleRecord()> composeRecord);

    // Where every scale exchange goes once it has ended, whatever its end:
    // the archive's journal. None: not journaled.
    using ScaleJournal = std::function<void(const archive::ScaleExchange&)>;
    void JournalScalesTo(ScaleJournal journal) { journal_ = std::move(journal); }

    // Whether a conversation runs now: the line is taken, nothing may probe it.
    bool Busy() const { return busy_; }

private:
    // Marks the conversation that runs while it lives.
    struct Running;

    void Journal(const archive::ScaleExchange& exchange) const;

    instrument::Instrument& instrument_;
    std::chrono::milliseconds progressDelay_;
    bool busy_ = false;
    ScaleJournal journal_;
};

// How far a conversation has come, for the progress dialog: results
// "received of announced", scales and writes in bytes.
QString ProgressText(bool countsRecords, const instrument::Watch& watch);

}  // namespace ui
