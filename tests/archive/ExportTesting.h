// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of the exports (CSV, workbook) share: the downloads they
// write, and an export stopped through its carryOn callback, checked the
// same way for every kind of file: nothing new, nothing partial, the old
// file as it was.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "archive/ArchiveError.h"
#include "archive/Download.h"

namespace archive::testing {

// Two downloads: the first of three results at 14:05:09 on 2 June 2026
// (UTC+3), scale names with separators, a quote and Cyrillic ("H;\"Р",
// "ТВ", "HB"), a description of two lines with quotes and separators
// ("Вал \"Б\", партия; 7\r\nвторая"), operator "Петров, И."; the second of
// one result ("A,B", 7 at two decimals) at 08:00 UTC on 3 June, described
// "plain", without operator.
std::vector<Download> ExportSamples();

// An export's writing to a file, asking carryOn as it goes.
using StoppableWrite = std::function<std::optional<ArchiveError>(
    const QString& path, const std::function<bool(std::size_t written)>& carryOn)>;

// Writes to a fresh file and over an existing one, carryOn answering false
// at its stopAt-th call, and checks: no error; the counts carryOn was told,
// `told` up to the stop; the fresh file there and the old one replaced by
// the same bytes only when `written`, else the old one as it was; nothing
// else left in the folder. The bytes written, when written.
QByteArray ExpectStoppedWrite(const StoppableWrite& write, const QString& suffix,
                              std::size_t stopAt, const std::vector<std::size_t>& told,
                              bool written);

// LibreOffice's own reading of the file, given these options, as flat
// OpenDocument XML; empty where LibreOffice is not installed.
QByteArray ReadWithLibreOffice(const QString& path, const QStringList& options = {});

}  // namespace archive::testing
