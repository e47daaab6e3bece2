// SPDX-License-Identifier: GPL-3.0-or-later
#include "typeset/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace typeset {

void InstallFontSubstitutes() {
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
}

QFont SansSerif(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setBold(bold);
    // The height is the character cell's, leading included, as the class
    // library counts it: the largest size whose line fits it.
    font.setPixelSize(pixelHeight);
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > pixelHeight)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

}  // namespace typeset
