// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ProtocolFileName.h"

#include <QCoreApplication>
#include <QStringList>

#include "text/Cp1251.h"

namespace documents {

namespace {

QString Usable(QString part) {
    // Replacing one character by one keeps the parts apart: "12/3" becomes "12-3", not "123". Tabs
    // and line breaks are control characters and turn into "-" too, before simplified() trims and
    // joins the spaces.
    for (QChar& c : part)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    return part.simplified();
}

}  // namespace

QString ProtocolFileName(const archive::Download& download) {
    QStringList parts{QCoreApplication::translate("ProtocolFileName", "Протокол")};
    if (download.protocolNumber)
        parts << QCoreApplication::translate("ProtocolFileName", "№ %1")
                     .arg(archive::DesignationOf(*download.protocolNumber));
    if (download.object) {
        const QString designation = Usable(text::FromCp1251(download.object->designation));
        // Tested after the clean-up, so a designation of spaces alone leaves no double space in
        // the name.
        if (!designation.isEmpty()) parts << designation;
    }
    parts << download.localTime.toString(QStringLiteral("yyyy-MM-dd"));
    return parts.join(QLatin1Char(' ')) + QStringLiteral(".pdf");
}

}  // namespace documents
