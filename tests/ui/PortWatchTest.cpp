// SPDX-License-Identifier: GPL-3.0-or-later
// The watch on the ports' folders tells a change once the folder settles,
// and a folder that never settles (pseudo-terminals opened in /dev/pts
// again and again) all the same.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/support/TempFolder.h"
#include "ui/PortWatch.h"

namespace {

TEST(PortWatchTest, AFolderThatKeepsChangingIsToldAllTheSame) {
    TempFolder folder;
    ui::PortWatch watch;
    watch.WatchDevices({folder.SystemPath(QStringLiteral("adapter")).toStdString()});
    QSignalSpy changed(&watch, &ui::PortWatch::Changed);
    // A file made and removed every 100 ms, for longer than the watch may wait.
    int made = 0;
    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, [&] {
        const QString path = folder.File(QStringLiteral("pty-%1").arg(made++));
        QFile(path).open(QIODevice::WriteOnly);
        QFile::remove(path);
    });
    busy.start(100);
    const bool told = QTest::qWaitFor([&] { return !changed.isEmpty(); }, 4000);
    busy.stop();
    // Told while the folder still changed: it never settled for 300 ms.
    EXPECT_TRUE(told) << made << " changes, none told";
}

}  // namespace
