// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/InstrumentScaleFiles.h"

#include "scales/ScaleFilePath.h"
#include "scales/ScaleFileText.h"

namespace scales {

// Pairs each scale record with a file path and the text to write there, leaving the writing to the
// caller.
std::vector<ScaleFileToWrite> InstrumentScaleFiles(
    const std::vector<instrument::TScaleRecord>& scales, const QString& resultsPath) {
    // Worked out once, since the folder depends on the results path alone.
    const QString folder = ScaleFolderOf(resultsPath);
    std::vector<ScaleFileToWrite> files;
    for (const instrument::TScaleRecord& record : scales)
        files.push_back({ScaleFileName(folder, record), FormatScaleText(record)});
    return files;
}

}  // namespace scales
