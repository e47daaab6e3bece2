// The uploader against real PostgreSQL 15 servers: a new download goes up
// once; downloads stored while the server is down arrive once it is back;
// four stations uploading together leave one copy of each; and a server
// that cannot be reached costs storing nothing and stopping no wait.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <chrono>
#include <memory>
#include <thread>

#include "archive/ArchiveStore.h"
#include "archive/Uploader.h"
#include "tests/archive/ServerFixture.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using namespace std::chrono_literals;
using testing::WaitUntil;

// Quick retries, so a test does not sit through the program's long waits.
const UploaderOptions Quick{.firstRetry = 50ms, .longestRetry = 400ms, .batch = 50};

Download Sample(unsigned seed, int readings = 20) {
    return samples::MakeDownload(
        samples::VariedReadings(readings, seed),
        QDateTime(QDate(2026, 6, 1), QTime(7, 0), QTimeZone(3 * 3600)).addSecs(seed),
        "part " + std::to_string(seed), "\xcf\xe5\xf2\xf0\xee\xe2");
}

int64_t Waiting(ArchiveStore& store) {
    const auto count = store.waitingCount();
    EXPECT_TRUE(count.ok());
    return count.ok() ? count.value() : -1;
}

// Every download of the local archive is on the server once, with its results.
void ExpectAllOnServerOnce(ArchiveStore& local, const ServerAddress& server, int expected) {
    const auto uploadedLocally = local.list({}, std::nullopt, 100000);
    ASSERT_TRUE(uploadedLocally.ok());
    ASSERT_EQ(uploadedLocally.value().size(), static_cast<size_t>(expected));
    ArchiveStore there(server);
    for (const DownloadSummary& line : uploadedLocally.value()) {
        EXPECT_TRUE(line.uploaded);
        const Download mine = local.load(line.id).value();
        const QVariant count = testing::ServerValue(
            server,
            QStringLiteral("SELECT count(*) FROM downloads WHERE uuid = '%1'").arg(mine.uuid));
        EXPECT_EQ(count.toInt(), 1) << mine.uuid.toStdString();
        const QVariant id = testing::ServerValue(
            server, QStringLiteral("SELECT id FROM downloads WHERE uuid = '%1'").arg(mine.uuid));
        const auto theirs = there.load(id.toLongLong());
        ASSERT_TRUE(theirs.ok());
        EXPECT_EQ(theirs.value().results, mine.results);
        EXPECT_EQ(theirs.value().rawBytes, mine.rawBytes);
        EXPECT_EQ(theirs.value().station, mine.station);
    }
}

class UploaderTest : public ::testing::Test {
protected:
    QString Path(const char* name) { return dir_.filePath(QLatin1String(name)); }

    // An uploader to a server whose socket folder holds nothing; after a
    // failure it waits a minute.
    std::unique_ptr<Uploader> ToNowhere(const ArchiveStore& local) {
        return std::make_unique<Uploader>(
            local.path(),
            testing::Address(QStringLiteral("host=%1 dbname=viran3k").arg(nothingThere_.path())),
            UploaderOptions{.firstRetry = 60s});
    }

    QTemporaryDir dir_;
    QTemporaryDir nothingThere_;
};

TEST_F(UploaderTest, ANewDownloadReachesTheServerOnceAndIsNotedAsUploaded) {
    testing::ServerDatabase database;
    ArchiveStore local(Path("a.sqlite"), {.station = QStringLiteral("bench-1")});
    ASSERT_TRUE(local.open().ok());
    Uploader uploader(local.path(), database.address(), {.station = QStringLiteral("bench-1")});
    QSignalSpy uploaded(&uploader, &Uploader::uploaded);
    QSignalSpy failures(&uploader, &Uploader::firstFailure);
    uploader.start();
    ASSERT_TRUE(WaitUntil([&] { return uploader.status().lastSuccess.has_value(); }));
    EXPECT_TRUE(uploader.status().reachable);
    EXPECT_TRUE(uploaded.isEmpty());

    const auto id = local.store(Sample(1));
    ASSERT_TRUE(id.ok());
    EXPECT_EQ(local.list({}, std::nullopt, 1).value().front().uploaded, false);
    uploader.nudge();
    ASSERT_TRUE(WaitUntil([&] { return !uploaded.isEmpty(); }));
    EXPECT_EQ(uploaded.takeFirst().at(0).value<QList<qint64>>(), QList<qint64>{id.value()});
    ASSERT_TRUE(WaitUntil([&] { return uploader.status().pending == 0; }));
    ExpectAllOnServerOnce(local, database.address(), 1);
    EXPECT_EQ(Waiting(local), 0);
    const UploadStatus status = uploader.status();
    EXPECT_TRUE(status.serverConfigured);
    EXPECT_TRUE(status.lastError.isEmpty());
    EXPECT_TRUE(failures.isEmpty());

    // Nothing goes up twice: another nudge with nothing new sends nothing.
    const QDateTime before = *uploader.status().lastSuccess;
    QThread::msleep(5);  // so the next round's time differs
    uploader.nudge();
    ASSERT_TRUE(WaitUntil([&] { return *uploader.status().lastSuccess > before; }));
    EXPECT_TRUE(uploaded.isEmpty());
    EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) FROM downloads")).toInt(), 1);
}

TEST_F(UploaderTest, AChangeAfterTheUploadReachesTheServerAsAJournalEntryOnce) {
    testing::ServerDatabase database;
    ArchiveStore local(Path("a.sqlite"), {.station = QStringLiteral("bench-1")});
    const auto id = local.store(Sample(1));
    ASSERT_TRUE(id.ok());
    Uploader uploader(local.path(), database.address(), {.station = QStringLiteral("bench-1")});
    uploader.start();
    ASSERT_TRUE(WaitUntil([&] { return Waiting(local) == 0; }));

    ASSERT_TRUE(local.markDeleted(id.value(), QStringLiteral("wrong part")).ok());
    const QString uuid = local.load(id.value()).value().uuid;
    uploader.nudge();
    ASSERT_TRUE(WaitUntil([&] { return local.waitingJournal(10).value().empty(); }));
    // The round that sent the entry may still be finishing, and its
    // success may be the first one seen after a nudge: two successes after
    // two nudges make sure a whole round ran after the entry went.
    ASSERT_TRUE(WaitUntil([&] { return uploader.status().lastSuccess.has_value(); }));
    for (int round = 0; round < 2; ++round) {
        const QDateTime before = *uploader.status().lastSuccess;
        QThread::msleep(5);
        uploader.nudge();
        ASSERT_TRUE(WaitUntil([&] { return *uploader.status().lastSuccess > before; }));
    }
    EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) FROM journal")).toInt(), 1);
    const auto there = ArchiveStore(database.address()).journal({.downloadUuid = uuid}, 10);
    ASSERT_TRUE(there.ok());
    ASSERT_EQ(there.value().size(), 1u);
    EXPECT_EQ(there.value()[0].kind, JournalKind::Deleted);
    EXPECT_EQ(there.value()[0].reason, QStringLiteral("wrong part"));
    EXPECT_EQ(there.value()[0].station, QStringLiteral("bench-1"));
}

TEST_F(UploaderTest, DownloadsStoredWhileTheServerIsDownArriveOnceWhenItIsBack) {
    testing::OwnServer server;
    ArchiveStore local(Path("a.sqlite"), {.station = QStringLiteral("bench-1")});
    // One download already went up, its note in the station's archive lost:
    // the server's copy stays the only one.
    const auto early = local.store(Sample(100));
    ASSERT_TRUE(early.ok());
    ASSERT_TRUE(ArchiveStore(server.address())
                    .receive(local.load(early.value()).value(), QDateTime::currentDateTimeUtc())
                    .value());
    for (unsigned i = 0; i < 3; ++i) ASSERT_TRUE(local.store(Sample(i)).ok());
    server.stop();

    Uploader uploader(local.path(), server.address(), Quick);
    QSignalSpy failures(&uploader, &Uploader::firstFailure);
    uploader.start();
    ASSERT_TRUE(WaitUntil([&] { return !failures.isEmpty(); }));
    // More downloads during the outage; each is stored at once and waits.
    for (unsigned i = 3; i < 6; ++i) {
        ASSERT_TRUE(local.store(Sample(i)).ok());
        uploader.nudge();
    }
    ASSERT_TRUE(WaitUntil([&] { return uploader.status().pending == 7; }));
    const UploadStatus down = uploader.status();
    EXPECT_FALSE(down.reachable);
    EXPECT_FALSE(down.lastError.isEmpty());
    EXPECT_FALSE(down.lastSuccess.has_value());
    EXPECT_TRUE(failures.at(0).at(0).toString().contains(down.lastError))
        << failures.at(0).at(0).toString().toStdString();

    server.start();
    ASSERT_TRUE(WaitUntil([&] { return uploader.status().lastSuccess.has_value(); }));
    EXPECT_EQ(uploader.status().pending, 0);
    EXPECT_TRUE(uploader.status().lastError.isEmpty());
    ExpectAllOnServerOnce(local, server.address(), 7);
    EXPECT_EQ(
        testing::ServerValue(server.address(), QStringLiteral("SELECT count(*) FROM downloads"))
            .toInt(),
        7);
    // However long it was down, it was said once.
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(UploaderTest, FourStationsUploadingTogetherLeaveOneCopyOfEach) {
    constexpr int Stations = 4;
    constexpr int PerStation = 250;
    testing::ServerDatabase database;
    std::vector<std::unique_ptr<ArchiveStore>> locals;
    for (int station = 0; station < Stations; ++station) {
        locals.push_back(std::make_unique<ArchiveStore>(
            Path(("station-" + std::to_string(station) + ".sqlite").c_str()),
            StoreOptions{.station = QStringLiteral("bench-%1").arg(station)}));
        std::vector<Download> downloads;
        for (int i = 0; i < PerStation; ++i)
            downloads.push_back(Sample(static_cast<unsigned>(station * 1000 + i), 5 + i % 7));
        ASSERT_TRUE(locals.back()->storeAll(downloads).ok());
    }
    // All start at once against a server that has no layout yet; the first
    // station runs two programs over one archive.
    std::vector<std::unique_ptr<Uploader>> uploaders;
    for (int station = 0; station < Stations; ++station)
        uploaders.push_back(std::make_unique<Uploader>(locals[static_cast<size_t>(station)]->path(),
                                                       database.address(), Quick));
    uploaders.push_back(
        std::make_unique<Uploader>(locals.front()->path(), database.address(), Quick));
    for (const auto& uploader : uploaders) uploader->start();
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& uploader : uploaders) {
            if (!uploader->status().lastSuccess || uploader->status().pending != 0) return false;
        }
        return true;
    }));
    uploaders.clear();

    EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) FROM downloads")).toInt(),
              Stations * PerStation);
    EXPECT_EQ(database.value(QStringLiteral("SELECT count(DISTINCT uuid) FROM downloads")).toInt(),
              Stations * PerStation);
    EXPECT_EQ(
        database.value(QStringLiteral("SELECT count(DISTINCT station) FROM downloads")).toInt(),
        Stations);
    // Every download's results are all there, and no more.
    EXPECT_EQ(
        database
            .value(QStringLiteral("SELECT count(*) FROM downloads d WHERE result_count <> "
                                  "(SELECT count(*) FROM results r WHERE r.download_id = d.id)"))
            .toInt(),
        0);
    for (const auto& local : locals) EXPECT_EQ(Waiting(*local), 0);
    ExpectAllOnServerOnce(*locals.back(), database.address(), PerStation);
}

// The first round may fail at once; its failure is told to whoever
// connected before the start, however long the connecting took.
TEST_F(UploaderTest, NothingHappensBeforeTheStartSoTheFirstFailureIsNeverMissed) {
    ArchiveStore local(Path("a.sqlite"));
    const auto uploader = ToNowhere(local);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(uploader->status().lastError.isEmpty());
    QSignalSpy failures(uploader.get(), &Uploader::firstFailure);
    uploader->start();
    ASSERT_TRUE(failures.wait(10000));
    EXPECT_TRUE(failures.at(0).at(0).toString().contains(nothingThere_.path()))
        << failures.at(0).at(0).toString().toStdString();
}

TEST_F(UploaderTest, AServerThatRefusesCostsStoringNothing) {
    ArchiveStore local(Path("a.sqlite"));
    const auto uploader = ToNowhere(local);
    QSignalSpy failures(uploader.get(), &Uploader::firstFailure);
    uploader->start();
    ASSERT_TRUE(WaitUntil([&] { return !uploader->status().lastError.isEmpty(); }));
    // The uploader now waits a minute before it tries again; the station
    // stores as usual meanwhile.
    for (unsigned i = 0; i < 5; ++i) {
        ASSERT_TRUE(local.store(Sample(i)).ok());
        uploader->nudge();
    }
    EXPECT_EQ(Waiting(local), 5);
    // A nudge does not cut the wait short: nothing was counted again.
    EXPECT_EQ(uploader->status().pending, 0);
    ASSERT_TRUE(WaitUntil([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(uploader->status().reachable);
    // Stopping does not sit out the wait.
    const auto start = std::chrono::steady_clock::now();
    uploader->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

TEST_F(UploaderTest, AServerThatNeverAnswersCostsStoringAndStoppingNothing) {
    testing::SilentServer silent;
    ArchiveStore local(Path("a.sqlite"));
    ASSERT_TRUE(local.open().ok());
    // It would wait two minutes for the server's first word.
    Uploader uploader(local.path(), silent.address(120));
    QSignalSpy failures(&uploader, &Uploader::firstFailure);
    uploader.start();
    for (unsigned i = 0; i < 5; ++i) {
        ASSERT_TRUE(local.store(Sample(i)).ok());
        uploader.nudge();
    }
    EXPECT_EQ(Waiting(local), 5);
    // The uploader is still waiting for the server: stored while it waited.
    const UploadStatus waiting = uploader.status();
    EXPECT_FALSE(waiting.reachable);
    EXPECT_TRUE(waiting.lastError.isEmpty());
    const auto start = std::chrono::steady_clock::now();
    uploader.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    QCoreApplication::processEvents();
    // Being stopped is no failure to tell the inspector about.
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(Waiting(local), 5);
}

}  // namespace
}  // namespace archive
