// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks of the testers on the reference blocks as the archive keeps
// them, each with its block and its outcome: the checks window's, the
// main window's warning's and the command line's.
#include <QDate>
#include <QDateTime>
#include <optional>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"

namespace archive {

struct StoredCheck {
    DownloadId id = 0;
    QDateTime localTime;
    QDateTime utcTime;
    std::string blockId;  // Windows-1251
    Instrument instrument;
    std::optional<ReferenceBlock> block;  // none: the archive no longer has it
    std::optional<CheckOutcome> outcome;  // none: no reading of the block's scale

    bool passed() const { return outcome && outcome->passed; }
};

// The checks the filter lists (its checks flag is set here), newest first.
Outcome<std::vector<StoredCheck>> ReadChecks(ArchiveStore& store, ListFilter filter);

// Whether the tester (its serial number) passed a check on any block on
// that local day.
Outcome<bool> PassedCheckOn(ArchiveStore& store, const std::string& serial, const QDate& day);

}  // namespace archive
