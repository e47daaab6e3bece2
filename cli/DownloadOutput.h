// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One download as the command line writes it: the results file the window
// saves, the archive's CSV rows, or a JSON document.
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

#include "archive/Download.h"
#include "archive/ScaleCheck.h"

namespace cli {

enum class Format { Text, Csv, Json };
enum class Encoding { Cp1251, Utf8 };

std::optional<Format> FormatNamed(const QString& name);
std::optional<Encoding> EncodingNamed(const QString& name);

// Windows-1251 text in the chosen encoding.
std::string Encoded(const std::string& cp1251, Encoding encoding);

// The results file's bytes: the report's lines as its memo shows them, CR LF.
std::string DownloadText(const archive::Download& download, Encoding encoding);

// The archive's CSV: a header and one row per result, separator and decimal
// mark from the locale.
std::string DownloadCsv(const archive::Download& download);

// A time for JSON: ISO 8601 with its offset from UTC, "Z" for UTC itself.
QString JsonTime(const QDateTime& time);

// A time for text: local as the windows show it, with its offset from UTC
// ("14.03.2026 10:05:00 +03:00").
QString TextTime(const QDateTime& time);

// {"id", "uuid" (null for a download the archive does not hold),
//  "time", "utc", "port", "device", "description", "operator", "date",
//  "count" (as the tester announced it, null when its bytes did not come),
//  "end" ("complete", "fewer-than-announced", "silent-mid-record",
//         "hang-up", "cancelled", "cap"),
//  "object" ({"designation", "name"} or null), "limits" ({scale: {"lower",
//  "upper"}}, a missing limit null), "verdict" ("within", "outside", "none"),
//  "results": [{"number", "name", "reading", "decimals", "value"}],
//  "statistics": [{"name", "decimals", "count", "mean", "minimum", "maximum",
//                  "range", "standardDeviation", "variationPercent"}]}
// Texts in UTF-8; "value" and the figures as the windows show them.
std::string DownloadJson(const archive::Download& download);

// The statistics over the downloads, each judged by its own limits:
// {"downloads": [id …], "statistics": [{as a download's "statistics",
//  "lower", "upper" (null when none, "differing" when the downloads'
//  limits for the scale differ), "outside" (how many readings fall outside,
//  null when the scale has no limits), "uncertainty" ({"expanded", "k",
//  "check"} of the mean, from `checks`, the one download's; null with
//  "uncertaintyReason" when there is none)}]}. The figures are the text's.
std::string StatisticsJsonOf(const std::vector<archive::Download>& downloads,
                             const std::vector<archive::ScaleCheck>* checks);

// The download in the format asked for.
std::string DownloadIn(const archive::Download& download, Format format, Encoding encoding);

}  // namespace cli
