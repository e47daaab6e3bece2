// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What holds for every scale record and scale file text, checked by the
// fuzz targets; a violation aborts with a message.
#include "instrument/ScaleRecord.h"

namespace scales_fuzz {

// A record as ParseScaleText leaves it: name zero-terminated, counts 0..16,
// reserved bytes and slots beyond the first count zero.
void CheckParsedRecord(const instrument::TScaleRecord& record);

// FormatScaleText of `record` is at most 271 bytes and, unless its name or
// decimals line would hold a line feed, parses back to the same name (up to
// 3 characters), decimals (as a character), counts (limited as written) and
// readings; the second list only as far as both counts reach.
void CheckFormattedRecordReadsBack(const instrument::TScaleRecord& record);

}  // namespace scales_fuzz
