// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A download's verdict in words, as the archive's list and filter show it.
#include <QString>

#include "archive/BatchVerdict.h"

namespace archive {

QString VerdictText(Verdict verdict);

}  // namespace archive
