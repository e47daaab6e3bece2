// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --since, --until, --search, --object, --verdict and --deleted as the
// archive list's filter.
#include <QCommandLineParser>
#include <QDateTime>
#include <QString>
#include <optional>

#include "archive/ArchiveStore.h"
#include "cli/Console.h"

namespace cli {

// "2026-03-14", "2026-03-14 08:30", "2026-03-14T08:30:15" or "14.03.2026"
// (with a time too), local time. A day alone stands for its first instant;
// `wholeDay` moves it to the day after, so that --until takes in the day it
// names. Nothing for any other text.
std::optional<QDateTime> DateOrTime(const QString& text, bool wholeDay);

// "within", "outside" or "none" (not judged); nothing for any other word.
std::optional<archive::Verdict> VerdictOption(const QString& word);
// The word VerdictOption reads.
QString VerdictWord(archive::Verdict verdict);

// The filter the options give; said and nothing when a date, the object's
// designation or the verdict cannot be read.
std::optional<archive::ListFilter> FilterOption(const QCommandLineParser& parser,
                                                const Console& console);

}  // namespace cli
