// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a protocol takes from the user rather than from the download: the
// lab's details, entered once, the last "Метод контроля" and the plausible
// ranges of the scales, all kept in the user's settings. The protocol prefix is offered from the
// station's name until one is chosen.
#include <QSettings>

#include "archive/Protocol.h"

namespace documents {

struct ProtocolDetails {
    archive::LabDetails lab;
    QString method;
    archive::PlausibleRanges plausible = archive::DefaultPlausibleRanges();
    // How many days a check of the tester on a block holds: 1, its own day.
    int checkPeriodDays = archive::DefaultCheckPeriodDays;
    // A new revision is issued only when every scale's check backs it.
    bool onlyWithValidCheck = false;

    bool operator==(const ProtocolDetails&) const = default;
};

ProtocolDetails LoadProtocolDetails(QSettings& settings);
// The details a download's protocol starts from: the method is the
// standard its batch followed, when the batch names one.
ProtocolDetails DetailsFor(ProtocolDetails details, const archive::Download& download);
void SaveProtocolDetails(QSettings& settings, const ProtocolDetails& details);
// The lab's plausible ranges; the defaults until the lab keeps its own
// (an empty table too).
archive::PlausibleRanges LoadPlausibleRanges(QSettings& settings);
// The days a check holds; the default when the settings keep none that can be.
int LoadCheckPeriod(QSettings& settings);
void SavePlausibleRanges(QSettings& settings, const archive::PlausibleRanges& ranges);
// After an issue: the prefix the archive numbered it under is the
// station's, fixed from now on.
void KeepIssuedPrefix(QSettings& settings, const archive::ProtocolNumber& number);

}  // namespace documents
