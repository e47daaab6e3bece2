/*
 * Builds fonts under the name MS Sans Serif, for which Liberation Sans is registered as a
 * substitute when installed.
 */
#include "platform/ui/Fonts.h"

#include <QFontDatabase>

namespace platform {

void InstallFontSubstitutes() {
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont SansSerif(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    // A size in pixels does not vary with the screen's DPI.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace platform
