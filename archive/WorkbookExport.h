// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results as an Excel workbook (.xlsx), which a spreadsheet opens with its
// numbers as numbers whatever its locale. The first sheet has the CSV
// export's columns under the same header texts, one row per result:
// values, raw readings and limits as numbers shown with the reading's
// decimals, the time as a date, texts as text (never run as formulas),
// under a frozen header row with a filter. The second has the statistics
// of each download per scale, with the statistics text's column names.
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "archive/ArchiveError.h"
#include "archive/Download.h"

namespace archive {

// A sheet has room for 1,048,576 rows; the first is the header.
inline constexpr std::size_t MostWorkbookResults = 1048575;

// Whether a file's name asks for a workbook: it ends in ".xlsx", in any case.
bool NamesWorkbook(const QString& path);

// Writes the file whole or leaves what was there before, as WriteCsv does:
// refuses a name that is not a regular file (a FIFO, a device), more
// results than a sheet has rows for, and a text longer than a cell holds
// (32,767 characters), rather than leave out what does not fit. The workbook is put together beside
// the file (its temporary data too, so a small /tmp does not limit it).
std::optional<ArchiveError> WriteWorkbook(const QString& path,
                                          const std::vector<Download>& downloads);

// The same, asking carryOn after each download how many results are
// written so far, and once more with all of them when the workbook is
// complete, before it replaces the file; when it answers false the writing
// stops, the file that was there before is left as it was, no new or
// partial file remains, and no error is returned.
std::optional<ArchiveError> WriteWorkbook(const QString& path,
                                          const std::vector<Download>& downloads,
                                          const std::function<bool(std::size_t written)>& carryOn);

}  // namespace archive
