// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale files that hold the instrument's scales.
#include <QString>
#include <string>
#include <vector>

#include "instrument/ScaleRecord.h"

namespace scales {

struct ScaleFileToWrite {
    QString path;      // named after the scale, in the folder of the results file
    std::string text;  // the scale file's bytes
};

// One file per scale, in the order of arrival, each in the folder of
// `resultsPath`.
std::vector<ScaleFileToWrite> InstrumentScaleFiles(
    const std::vector<instrument::TScaleRecord>& scales, const QString& resultsPath);

}  // namespace scales
