// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/archive/ArchiveUiFixture.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <memory>

namespace archive::ui::testing {

bool WaitForList(const ArchiveWindow& window) {
    return QTest::qWaitFor([&] { return window.settled(); }, 60000);
}

void WhenModal(std::function<void(QWidget&)> answer, bool& answered) {
    answered = false;
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, answer, &answered] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog && ++*waited < 6000) return;
        poll->stop();
        poll->deleteLater();
        if (!dialog) return;
        answer(*dialog);
        answered = true;
    });
    poll->start();
}

bool WaitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 60000);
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
