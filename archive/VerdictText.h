// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A download's verdict in words, as the archive's list and filter show it.
#include <QString>
#include <string>
#include <vector>

#include "archive/BatchVerdict.h"

namespace archive {

QString VerdictText(Verdict verdict);
// With the scales not judged, when a download's are known: "не оценено
// (без допусков: HB, HV)".
QString VerdictText(Verdict verdict, const std::vector<std::string>& unjudgedScales);

}  // namespace archive
