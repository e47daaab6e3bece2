// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-cli results with the lab's server set: the download goes up as the
// window's do, and waits in the station's file when the server is away.
#include <gtest/gtest.h>

#include "archive/ArchiveStore.h"
#include "sim/Instrument.h"
#include "tests/archive/ServerFixture.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The fixture gives each test a simulated instrument and an empty folder of its own. Results runs
// the command against both, and Waiting afterwards opens the archive file the command left behind,
// so a test can compare what reached the server with what stayed in the station.
class CliServer : public ::testing::Test {
protected:
    void SetUp() override {
        instrument.SetRate(0);
        // Two results make one download, which is why the server is later expected to hold one row
        // in downloads and two in results.
        instrument.SetResults({{"HB", 203, 0}, {"HB", 210, 0}});
        instrument.Start();
    }

    // The environment is the command's whole setup: the instrument's port, the archive file, the
    // server and the station. Only the server differs between tests.
    CliRun Results(const QString& server) {
        return RunCli({"results", "--format", "json", "--description", "shared"},
                      {{"VIRAN3K_COM1", QString::fromStdString(instrument.SlavePath())},
                       {"VIRAN3K_ARCHIVE", folder.File("archive.sqlite")},
                       {"VIRAN3K_ARCHIVE_SERVER", server},
                       {"VIRAN3K_STATION", "bench-cli"}});
    }

    // Opens the same file as the command, so it is called after Results has returned. A failed
    // count gives -1, which no expected number equals; ASSERT cannot be used here because the
    // function returns a value.
    int64_t Waiting() {
        archive::ArchiveStore store(folder.File("archive.sqlite"));
        const auto waiting = store.waitingCount();
        EXPECT_TRUE(waiting.ok());
        return waiting.ok() ? waiting.value() : -1;
    }

    sim::Instrument instrument;
    TempFolder folder;
};

TEST_F(CliServer, TheDownloadIsOnTheServerWhenTheCommandEnds) {
    archive::testing::ServerDatabase database;
    const CliRun run = Results(database.address().conninfo);
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    // A download that went up is silent: anything on the error stream would be a warning about the
    // server.
    EXPECT_TRUE(run.err.isEmpty()) << run.Err().toStdString();
    EXPECT_EQ(database.value("SELECT count(*) FROM downloads").toInt(), 1);
    EXPECT_EQ(database.value("SELECT station FROM downloads").toString(), "bench-cli");
    EXPECT_EQ(database.value("SELECT count(*) FROM results").toInt(), 2);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(CliServer, AnEntryTheServerRefusesForGoodIsToldAndHoldsUpNothing) {
    archive::testing::ServerDatabase database;
    ASSERT_TRUE(archive::ArchiveStore(database.address()).open().ok());  // the owner's tables
    const archive::testing::StationRole role(database, "bench-cli");
    {
        // A change journaled about a download removed before it went up.
        archive::ArchiveStore store(folder.File("archive.sqlite"), {.station = "bench-cli"});
        archive::Download made;
        made.utcTime = QDateTime::currentDateTimeUtc();
        made.localTime = made.utcTime.toLocalTime();
        made.results = {{1, "HB", 200, 0, "200"}};
        const auto id = store.store(made);
        ASSERT_TRUE(id.ok()) << id.error().Message().toStdString();
        // The limits are set while the download still exists and the removal comes last, so the
        // file keeps a change about a download that is gone. The block then closes the store
        // before the command opens the same file.
        ASSERT_TRUE(store.setLimits(id.value(), {{"HB", {100.0, 150.0}}}).ok());
        ASSERT_TRUE(store.remove(id.value()).ok());
    }
    const CliRun run = Results(role.address().conninfo);
    EXPECT_EQ(run.exitCode, 0) << run.Err().toStdString();
    // The words looked for mean "is no longer being sent"; the ones ruled out below mean "will be
    // sent later", which would promise another attempt at an entry that has been given up.
    EXPECT_TRUE(run.Err().contains(QString::fromUtf8("больше не отправляется")))
        << run.Err().toStdString();
    EXPECT_FALSE(run.Err().contains(QString::fromUtf8("будет отправлено позже")))
        << run.Err().toStdString();
    // The one row is the download the command has just made. With nothing left waiting, this shows
    // that the refused entry did not block the entries behind it.
    EXPECT_EQ(database.value("SELECT count(*) FROM downloads").toInt(), 1);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(CliServer, AServerAwayIsToldAndTheDownloadWaitsInTheStationsFile) {
    // A host that begins with a slash is a folder of Unix sockets to libpq, so this connection
    // fails at once on the machine itself, with no network wait.
    const CliRun run = Results("host=/nonexistent/socket-folder dbname=viran3k");
    // An absent server does not fail the command, because the download is already kept in the
    // station's file.
    EXPECT_EQ(run.exitCode, 0) << run.Err().toStdString();
    EXPECT_TRUE(run.Err().contains(QString::fromUtf8("будет отправлено позже")))
        << run.Err().toStdString();
    EXPECT_EQ(Waiting(), 1);
}

}  // namespace
