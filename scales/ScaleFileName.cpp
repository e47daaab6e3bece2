/*
 * Derives the path of a scale file from the results path and the name inside the record.
 */
#include "scales/ScaleFileName.h"

#include <algorithm>

#include "platform/Cp1251.h"

namespace scales {

QString ScaleFolderOf(const QString& resultsPath) {
    const qsizetype lastSeparator = std::max(resultsPath.lastIndexOf(QLatin1Char('/')),
                                             resultsPath.lastIndexOf(QLatin1Char('\\')));
    return resultsPath.left(lastSeparator + 1);
}

QString ScaleFileName(const QString& folder, const TScaleRecord& record) {
    QString name = platform::FromCp1251(NameOf(record));
    for (QChar& c : name) {
        // Separators, colons and control characters would change the folder or spoil the name:
        // "A/1" becomes "A_1".
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return folder + name + QStringLiteral(".sc");
}

}  // namespace scales
