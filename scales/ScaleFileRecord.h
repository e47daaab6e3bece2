// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record the scale editor sends for a scale file: the file shown in the
// editor as its Load command shows it, then composed as its "Записать в
// прибор" composes it, with no window in between.
#include <string>

#include "instrument/ScaleRecord.h"

namespace scales {

// fileText: the file as ReadScaleFileText gives it. Throws as
// CheckScaleFitsRecord and BuildScaleRecord do.
instrument::TScaleRecord ScaleFileRecord(const std::string& fileText);

}  // namespace scales
