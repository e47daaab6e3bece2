// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/archive/ArchiveUiFixture.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <memory>

#include "tools/archive-bench/SampleDownloads.h"

namespace archive::ui::testing {

// Helpers for tests of windows whose archive is read on workers. The waits run the event loop
// until a condition holds, because answers posted back arrive only through it, and give up after
// 60000 ms. WhenModal returns at once instead and leaves a timer behind, so it has to be called
// before the code that opens the dialog.
void StoreParts(ArchiveStore& store) {
    for (int i = 0; i < 3; ++i) {
        const auto id = store.store(samples::MakeDownload(
            samples::VariedReadings(4, static_cast<unsigned>(i)),
            QDateTime(QDate(2026, 9, 1 + i), QTime(7, 0), QTimeZone(3 * 3600)), "part"));
        // ASSERT_TRUE leaves only this function: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(id.ok());
    }
}

bool WaitForList(const ArchiveWindow& window) {
    return QTest::qWaitFor([&] { return window.settled(); }, 60000);
}

QString PathThrough(ArchiveWorker& worker) {
    QObject receiver;
    std::optional<QString> path;
    worker.post<QString>(
        &receiver, ArchiveWorker::Kind::Read, [](ArchiveStore& store) { return store.path(); },
        [&path](const QString& answer) { path = answer; });
    if (!QTest::qWaitFor([&] { return path.has_value(); }, 60000)) return {};
    return path.value_or(QString());
}

void WhenModal(std::function<void(QWidget&)> answer, bool& answered) {
    answered = false;
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto waited = std::make_shared<int>(0);
    // The caller's answered is held by reference and has to live until the dialog is answered.
    QObject::connect(poll, &QTimer::timeout, [poll, waited, answer, &answered] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Only ticks without a dialog count: 6000 of 10 ms make the minute.
        if (!dialog && ++*waited < 6000) return;
        // Stopped before answer runs, since an event loop inside answer would otherwise let the
        // next tick answer again.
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
    // Lets the pending layout and paint events run before the grab.
    QApplication::processEvents();
    const QString folder = QDir::current().filePath(QStringLiteral("archive-pictures"));
    QDir().mkpath(folder);
    const QPixmap pixmap = widget.grab();
    EXPECT_TRUE(pixmap.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    return pixmap.toImage();
}

}  // namespace archive::ui::testing
