// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check a batch's scale relies on: its tester's latest check on a
// reference block of that scale before the batch, and where it stands for
// that batch. A protocol revision keeps what it found, so that it reprints
// as it was issued whatever checks are made later.
#include <QDateTime>
#include <QJsonArray>
#include <optional>
#include <string>
#include <vector>

#include "archive/ReferenceBlock.h"

namespace archive {

enum class CheckStanding {
    Valid,         // passed, within the lab's period, on a block whose certificate holds
    NoInstrument,  // the batch names no tester
    NoCheck,       // the tester has no check in this scale before the batch
    Failed,        // its latest check did not pass (or held no reading of the scale)
    Expired,       // the block's certificate had ended by the batch's day
    Outdated,      // the check is older than the lab's period
};

struct ScaleCheck {
    std::string scaleName;                // Windows-1251
    std::optional<ReferenceBlock> block;  // the check's; none when none was found
    QDateTime time = {};                  // the check's, local with its offset
    std::optional<CheckOutcome> outcome;  // none: the check held no reading of the scale
    CheckStanding standing = CheckStanding::NoCheck;
    int periodDays = 1;  // how long a check held when the standing was found
    std::optional<DownloadId> checkId = {};  // the check's download in the archive that found it

    bool operator==(const ScaleCheck&) const = default;
};

// How long a check holds, in days: 1 is the batch's own day.
constexpr int DefaultCheckPeriodDays = 1;

// Where the check stands for a batch made on `batchDay`.
CheckStanding StandingOf(const ScaleCheck& check, bool instrumentNamed, const QDate& batchDay,
                         int periodDays);

// The check of a scale among a batch's; none when the batch has none for it.
const ScaleCheck* CheckOf(const std::vector<ScaleCheck>& checks, const std::string& scaleName);

QJsonArray ChecksJson(const std::vector<ScaleCheck>& checks);
// None when the value is not one ChecksJson wrote.
std::optional<std::vector<ScaleCheck>> ChecksFromJson(const QJsonValue& value);

}  // namespace archive
