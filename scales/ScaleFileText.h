// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale file: CR LF text lines of name, decimals, count, HL readings,
// second count and scale readings, in Windows-1251.
#include <cstdio>
#include <string>
#include <string_view>

#include "instrument/ScaleRecord.h"

namespace scales {

// Fills `record` from the text of a scale file as read in text mode. A CR
// right before a line's end is ignored, so CR LF and LF files read alike.
// Decimals receives the decimals line's character ("0".."2"), not a number.
// A count line is one character ("0".."9", ":".."@" for 10..16) or two
// decimal digits ("10".."16", as the editor's Save writes them); every count
// is limited to 0..16. Any text, of any length, is read within its bounds;
// what a line does not supply stays 0. One "sizein=%s"/"temp=%d" line pair
// per scale reading goes to `diagnostics` (none when it is null).
void ParseScaleText(instrument::TScaleRecord& record, std::string_view text,
                    std::FILE* diagnostics = stdout);

// The scale file text of a record received from the instrument (numeric
// Decimals), every line ended by CR LF. Each list holds as many lines as its
// count byte, taken as a signed 8-bit number, limited to 0..16; the count
// line shows that limited count, so the file always reads back as written.
std::string FormatScaleText(const instrument::TScaleRecord& record);

}  // namespace scales
