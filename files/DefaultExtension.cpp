// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DefaultExtension.h"

namespace files {

QString WithDefaultExtension(const QString& path, const QString& extension) {
    // "report" becomes "report.txt"; "report.v2" and "lab.d/report" stay as they are.
    return path.contains(QLatin1Char('.')) ? path : path + extension;
}

}  // namespace files
