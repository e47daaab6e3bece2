// SPDX-License-Identifier: GPL-3.0-or-later
// A program of the station's own for the archive's tests, killed where the
// test wants it:
//   archive-child store PATH N  stores N downloads and ends without closing
//                               the archive, so they stay in its journal
//   archive-child open PATH     opens the archive, as a program starting
//                               does (a damaged one is set aside)
#include <QCoreApplication>
#include <QTimeZone>
#include <cstdio>
#include <cstdlib>

#include "archive/ArchiveStore.h"
#include "tools/archive-bench/SampleDownloads.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) return 2;
    // Not destroyed at the end: its connection stays as a killed program's.
    auto* store = new archive::ArchiveStore(arguments[2]);
    if (arguments[1] == QLatin1String("store") && arguments.size() == 4) {
        for (int i = 0; i < arguments[3].toInt(); ++i) {
            const auto stored = store->store(archive::samples::MakeDownload(
                archive::samples::VariedReadings(5, i),
                QDateTime(QDate(2026, 4, 2), QTime(9, i), QTimeZone(3 * 3600)), "journal only"));
            if (!stored.ok()) return 1;
        }
        std::_Exit(0);
    }
    if (arguments[1] == QLatin1String("open")) {
        const auto opened = store->open();
        if (!opened.ok()) std::fprintf(stderr, "%s\n", qPrintable(opened.error().Message()));
        std::_Exit(opened.ok() ? 0 : 1);
    }
    return 2;
}
