// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/archive/ArchiveUiFixture.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace archive::ui::testing {

bool WaitForList(const ArchiveWindow& window) {
    return QTest::qWaitFor([&] { return window.settled(); }, 60000);
}

QImage Picture(QWidget& widget, const QString& name) {
    widget.show();
    QApplication::processEvents();
    const QString folder = QDir::current().filePath(QStringLiteral("archive-pictures"));
    QDir().mkpath(folder);
    const QPixmap pixmap = widget.grab();
    EXPECT_TRUE(pixmap.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    return pixmap.toImage();
}

}  // namespace archive::ui::testing
