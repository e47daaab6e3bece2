#include "scales/ScaleFilePath.h"

#include <algorithm>

#include "text/Cp1251.h"

namespace scales {

QString ScaleFolderOf(const QString& resultsPath) {
    const qsizetype lastSeparator = std::max(resultsPath.lastIndexOf(QLatin1Char('/')),
                                             resultsPath.lastIndexOf(QLatin1Char('\\')));
    return resultsPath.left(lastSeparator + 1);
}

QString ScaleFileName(const QString& folder, const instrument::TScaleRecord& record) {
    QString name = text::FromCp1251(instrument::NameOf(record));
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return folder + name + QStringLiteral(".sc");
}

}  // namespace scales
