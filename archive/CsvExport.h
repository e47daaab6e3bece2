// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results as CSV for spreadsheets: one row per result with its download's
// time and texts, a header row, fields quoted as RFC 4180 says, UTF-8 with a
// byte-order mark (which tells spreadsheets the encoding), lines ended by
// CR LF. Separator and decimal mark follow the locale, so a Russian
// spreadsheet reads "45,5" as a number and ";" as the column break.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "archive/ArchiveError.h"
#include "archive/Download.h"

namespace archive {

struct CsvFormat {
    char separator = ',';
    char decimalMark = '.';
};

// A locale with a decimal comma gets ";" between fields, any other ",".
CsvFormat CsvFormatFor(const QLocale& locale);

// Columns: number, scale, value, raw reading, decimals, time (local,
// "yyyy-MM-dd hh:mm:ss"), description, operator, inspection date, object,
// the download's own lower and upper limit of the result's scale, its
// verdict, its uuid and its protocol number.
QByteArray CsvText(const std::vector<Download>& downloads, const CsvFormat& format);

// Writes the file whole or leaves what was there before; refuses a name
// that is not a regular file (a FIFO, a device) as CheckSaveTarget does.
std::optional<ArchiveError> WriteCsv(const QString& path, const std::vector<Download>& downloads,
                                     const CsvFormat& format);

// The same, asking carryOn after each download how many results are
// written so far; when it answers false the writing stops, the file that
// was there before is left as it was, no new or partial file remains, and
// no error is returned (the caller knows it stopped).
std::optional<ArchiveError> WriteCsv(const QString& path, const std::vector<Download>& downloads,
                                     const CsvFormat& format,
                                     const std::function<bool(std::size_t written)>& carryOn);

}  // namespace archive
