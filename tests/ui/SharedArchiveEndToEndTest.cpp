// SPDX-License-Identifier: GPL-3.0-or-later
// A station with the lab's server named: its download reaches the server in
// the background; with the server unreachable the report comes as always and
// the operator hears of it once.
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include "tests/archive/ServerFixture.h"
#include "tests/ui/WithInstrument.h"

namespace {

class SharedArchiveEndToEnd : public WithInstrument {
protected:
    // Sets the environment before the window reads it.
    void SetUpWithServer(const QString& conninfo) {
        previousArchive = std::getenv("VIRAN3K_ARCHIVE");
        ::setenv("VIRAN3K_ARCHIVE", folder.filePath("archive.sqlite").toLocal8Bit().constData(), 1);
        ::setenv("VIRAN3K_ARCHIVE_SERVER", conninfo.toLocal8Bit().constData(), 1);
        ::setenv("VIRAN3K_STATION", "bench 1", 1);
        WithInstrument::SetUp();
        instrument.SetResults({M("HB", 201, 0), M("HB", 205, 0)});
    }
    void SetUp() override {}
    void TearDown() override {
        WithInstrument::TearDown();
        ::setenv("VIRAN3K_ARCHIVE", previousArchive.c_str(), 1);
        ::unsetenv("VIRAN3K_ARCHIVE_SERVER");
        ::unsetenv("VIRAN3K_STATION");
    }

    // Lets the windows' thread take queued calls until `done` or the limit.
    static bool WaitFor(const std::function<bool()>& done, int limitMs) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        return done();
    }

    std::string previousArchive;
    QTemporaryDir folder;
};

TEST_F(SharedArchiveEndToEnd, ADownloadReachesTheServerWithItsStation) {
    archive::testing::ServerDatabase server;
    SetUpWithServer(server.address().conninfo);
    form->readResultsButton->click();
    EXPECT_EQ(form->lastResults.ResultCount, 2);
    EXPECT_TRUE(WaitFor([&] { return server.value("SELECT count(*) FROM downloads").toInt() == 1; },
                        10000));
    EXPECT_EQ(server.value("SELECT station FROM downloads").toString(), QStringLiteral("bench 1"));
    EXPECT_EQ(server.value("SELECT count(*) FROM results").toInt(), 2);
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
}

// The server being away costs the report nothing and asks nothing of the
// inspector: the main window's tooltip says so, no box.
TEST_F(SharedArchiveEndToEnd, AnUnreachableServerCostsTheReportNothingAndIsToldWithoutABox) {
    archive::testing::SilentServer silent;
    SetUpWithServer(silent.address(1).conninfo);
    form->readResultsButton->click();
    EXPECT_EQ(form->lastResults.ResultCount, 2);
    form->readResultsButton->click();
    EXPECT_EQ(form->lastResults.ResultCount, 2);
    EXPECT_TRUE(
        WaitFor([&] { return form->toolTip().contains(QString::fromUtf8("недоступен")); }, 15000))
        << form->toolTip().toStdString();
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
}

}  // namespace
