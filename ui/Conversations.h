// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' way to the instrument. A conversation runs on a worker
// thread while the windows go on painting; after half a second a progress
// dialog shows what has arrived, with a button that stops it. Meanwhile the
// windows take no other command. Input to the program's own windows is
// held back until the conversation ends.
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "instrument/Instrument.h"

class QWidget;

namespace ui {

class Conversations {
public:
    explicit Conversations(instrument::Instrument& instrument) : instrument_(instrument) {}

    bool Probe(const std::string& portName) { return instrument_.Probe(portName); }

    instrument::ResultsDownload ReadResults(QWidget* owner, const std::optional<std::string>& port);
    instrument::ScalesDownload ReadScales(QWidget* owner, const std::optional<std::string>& port);
    // An exception from composing the record reaches the caller here.
    instrument::ScaleWrite WriteScale(QWidget* owner, const std::optional<std::string>& port,
                                      std::function<instrument::TScaleRecord()> composeRecord);

private:
    instrument::Instrument& instrument_;
};

// How far a conversation has come, for the progress dialog: results
// "received of announced", scales and writes in bytes.
QString ProgressText(bool countsRecords, const instrument::Watch& watch);

}  // namespace ui
