// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/ScaleFilePath.h"

#include <algorithm>

#include "text/Cp1251.h"
#include "text/VisibleText.h"

namespace scales {

QString ScaleFolderOf(const QString& resultsPath) {
    // lastIndexOf gives -1 for a missing separator, so the larger index wins, and with neither
    // left(0) is empty. "a/b\c" gives "a/b\".
    const qsizetype lastSeparator = std::max(resultsPath.lastIndexOf(QLatin1Char('/')),
                                             resultsPath.lastIndexOf(QLatin1Char('\\')));
    return resultsPath.left(lastSeparator + 1);
}

// VisibleFileStem works on the raw bytes, before they are decoded.
QString ScaleFileName(const QString& folder, const instrument::TScaleRecord& record) {
    return folder + text::FromCp1251(text::VisibleFileStem(instrument::NameOf(record))) +
           QStringLiteral(".sc");
}

}  // namespace scales
