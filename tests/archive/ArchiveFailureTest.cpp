// SPDX-License-Identifier: GPL-3.0-or-later
// A file the archive cannot use gives an error value naming the file and
// the reason, leaves the file as it was, and the next call, once the file
// is fixed, works on the same store.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/Uploader.h"
#include "tests/archive/ArchiveFiles.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using testing::FileBytes;

Download Sample(int readings = 3) {
    return samples::MakeDownload(samples::VariedReadings(readings, 7),
                                 QDateTime(QDate(2026, 4, 1), QTime(8, 0), QTimeZone(3 * 3600)),
                                 "sample");
}

void ExpectError(const Outcome<DownloadId>& outcome, Problem problem, const QString& path) {
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().problem, problem) << outcome.error().Message().toStdString();
    EXPECT_TRUE(outcome.error().Message().startsWith(path + QStringLiteral(": ")))
        << outcome.error().Message().toStdString();
}

class ArchiveFailureTest : public ::testing::Test {
protected:
    // An archive with one download, closed, so its journal is folded into the file.
    void MakeArchive() { ASSERT_TRUE(ArchiveStore(path_).store(Sample()).ok()); }

    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("archive.sqlite"));
};

TEST_F(ArchiveFailureTest, ReadOnlyFileRefusesTheStoreAndStaysAsItWas) {
    MakeArchive();
    const QByteArray before = FileBytes(path_);
    ArchiveStore store(path_);
    {
        testing::Immutable readOnly(path_);
        if (!readOnly.applied()) GTEST_SKIP() << "chattr +i does not work here";
        ExpectError(store.store(Sample()), Problem::ReadOnly, path_);
        // What is there can still be read.
        const auto list = store.list({}, std::nullopt, 10);
        ASSERT_TRUE(list.ok()) << list.error().Message().toStdString();
        EXPECT_EQ(list.value().size(), 1u);
        ExpectError(store.store(Sample()), Problem::ReadOnly, path_);
    }
    EXPECT_EQ(FileBytes(path_), before);
    ASSERT_TRUE(store.store(Sample()).ok());
    EXPECT_EQ(store.list({}, std::nullopt, 10).value().size(), 2u);
}

TEST_F(ArchiveFailureTest, DamagedFileIsNeitherUsedNorTouched) {
    QByteArray garbage;
    for (int i = 0; i < 8192; ++i) garbage += static_cast<char>((i * 7919) % 251);
    testing::WriteFile(path_, garbage);
    ArchiveStore store(path_);
    ExpectError(store.store(Sample()), Problem::Damaged, path_);
    EXPECT_EQ(store.list({}, std::nullopt, 10).error().problem, Problem::Damaged);
    EXPECT_EQ(store.tolerances().error().problem, Problem::Damaged);
    EXPECT_EQ(FileBytes(path_), garbage);
    EXPECT_FALSE(QFile::exists(path_ + QStringLiteral("-wal")));

    ASSERT_TRUE(QFile::rename(path_, path_ + QStringLiteral(".damaged")));
    const auto id = store.store(Sample());
    ASSERT_TRUE(id.ok()) << id.error().Message().toStdString();
    EXPECT_TRUE(store.load(id.value()).ok());
}

// Random bytes over pages in the middle of an archive of a few hundred
// downloads, closed first so every page is in the file itself.
QByteArray DamageMiddle(const QString& path) {
    QByteArray bytes = FileBytes(path);
    std::mt19937 random(22);
    const qsizetype start = (bytes.size() / 2) & ~qsizetype{4095};
    for (qsizetype i = start; i < start + 8192 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(random());
    testing::WriteFile(path, bytes);
    return bytes;
}

// The database files and folders in the archive's folder other than the
// archive itself, journals left out.
std::string OtherFiles(const QString& path) {
    const QFileInfo archive(path);
    QStringList names =
        archive.dir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(archive.fileName());
    names.removeIf([](const QString& name) {
        return name.endsWith(QStringLiteral("-wal")) || name.endsWith(QStringLiteral("-shm"));
    });
    return names.join(QLatin1Char('|')).toStdString();
}

TEST_F(ArchiveFailureTest, DamagedPagesAreSetAsideUntouchedAndDownloadsGoToAFreshArchive) {
    {
        ArchiveStore maker(path_);
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(maker.store(Sample(20)).ok());
    }
    const QByteArray damaged = DamageMiddle(path_);
    ASSERT_NE(testing::QueryValue(path_, QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));

    ArchiveStore store(path_);
    const auto first = store.store(Sample(3));
    ASSERT_TRUE(first.ok()) << first.error().Message().toStdString();
    const std::optional<SetAside> setAside = store.takeSetAside();
    ASSERT_TRUE(setAside.has_value());
    EXPECT_EQ(setAside->damaged, path_);
    EXPECT_TRUE(setAside->Message().contains(path_));
    EXPECT_TRUE(setAside->Message().contains(setAside->keptAs));
    const auto second = store.store(Sample(4));
    ASSERT_TRUE(second.ok()) << second.error().Message().toStdString();
    EXPECT_FALSE(store.takeSetAside().has_value());  // told once

    // The damaged file is kept under its own name in a folder beside the
    // archive, byte for byte.
    const QFileInfo kept(setAside->keptAs);
    EXPECT_EQ(kept.fileName(), QFileInfo(path_).fileName());
    EXPECT_EQ(OtherFiles(path_), kept.dir().dirName().toStdString());
    EXPECT_EQ(FileBytes(setAside->keptAs), damaged);
    // Both downloads are whole in the fresh archive, and nothing else.
    const auto list = store.list({}, std::nullopt, 10);
    ASSERT_TRUE(list.ok()) << list.error().Message().toStdString();
    EXPECT_EQ(list.value().size(), 2u);
    EXPECT_EQ(store.load(first.value()).value().results.size(), 3u);
    EXPECT_EQ(store.load(second.value()).value().results.size(), 4u);
    EXPECT_EQ(testing::QueryValue(path_, QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

// Setting a damaged archive aside loses nothing but the damage: the test
// objects and limits go on in force in the fresh archive, protocol numbers
// go on after the last given, and the inspector is told what was carried
// over. The mark kept beside the archive does the same for numbers when
// the archive file itself is gone.
TEST_F(ArchiveFailureTest, TheFreshArchiveKeepsTheObjectsLimitsAndProtocolNumbers) {
    const std::string shaft = "\xc2\xe0\xeb";  // "Вал"
    const auto makeArchive = [&] {
        ArchiveStore maker(path_);
        ASSERT_TRUE(maker.addObject({shaft, "shaft"}).ok());
        ASSERT_TRUE(maker.setObjectTolerance(shaft, "HRC", {42.0, 50.0}).ok());
        ASSERT_TRUE(maker.setTolerance("HB", {180.0, 250.0}).ok());
        for (int i = 0; i < 300; ++i) {
            const auto id = maker.store(Sample(20));
            ASSERT_TRUE(id.ok());
            if (i < 3) {
                ASSERT_TRUE(maker
                                .issueProtocol(id.value(), QDateTime::currentDateTime(),
                                               QStringLiteral("ЛНК2"), {})
                                .ok());
            }
        }
    };
    enum class Loss { DamagedMarkGone, FileGone };
    for (const Loss loss : {Loss::DamagedMarkGone, Loss::FileGone}) {
        SCOPED_TRACE(static_cast<int>(loss));
        for (const QString& name :
             QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QFileInfo(dir_.filePath(name)).isDir()
                            ? QDir(dir_.filePath(name)).removeRecursively()
                            : QFile::remove(dir_.filePath(name)));
        makeArchive();
        if (loss == Loss::DamagedMarkGone) {
            // Numbers then come from the damaged file alone.
            ASSERT_TRUE(QFile::remove(path_ + QStringLiteral(".protocol-mark")));
            DamageMiddle(path_);
        } else {
            ASSERT_TRUE(QFile::remove(path_));
        }
        ArchiveStore store(path_);
        Download batch = samples::MakeDownload(
            {{"HRC", 455, 1}}, QDateTime(QDate(2026, 4, 2), QTime(8, 0), QTimeZone(3 * 3600)),
            "shaft");
        batch.object = TestObject{shaft, "shaft"};
        const auto id = store.store(batch);
        ASSERT_TRUE(id.ok()) << id.error().Message().toStdString();
        // The damaged file's last protocol fixes the prefix in the fresh
        // archive; without the file the station's settings give it again.
        const QString asked =
            loss == Loss::DamagedMarkGone ? QStringLiteral("ДРУГОЙ") : QStringLiteral("ЛНК2");
        const auto issued =
            store.issueProtocol(id.value(), QDateTime::currentDateTime(), asked, {});
        ASSERT_TRUE(issued.ok());
        EXPECT_EQ(issued.value().number, (ProtocolNumber{"ЛНК2", 4}));
        if (loss == Loss::FileGone) continue;

        const std::optional<SetAside> setAside = store.takeSetAside();
        ASSERT_TRUE(setAside.has_value());
        EXPECT_TRUE(setAside->carriedOver);
        EXPECT_EQ(setAside->objects, 1);
        EXPECT_EQ(setAside->limits, 2);
        EXPECT_EQ(setAside->lastProtocol, (ProtocolNumber{"ЛНК2", 3}));
        EXPECT_TRUE(
            setAside->Message().contains(QStringLiteral("объекты контроля (1) и допуски (2)")))
            << setAside->Message().toStdString();
        EXPECT_TRUE(setAside->Message().contains(QStringLiteral("после № ЛНК2-0003")));
        EXPECT_EQ(store.load(id.value()).value().limits, (ToleranceTable{{"HRC", {42.0, 50.0}}}));
        EXPECT_EQ(store.objectTolerances(shaft).value(), (ToleranceTable{{"HRC", {42.0, 50.0}}}));
        EXPECT_EQ(store.tolerances().value(), (ToleranceTable{{"HB", {180.0, 250.0}}}));
    }
}

TEST_F(ArchiveFailureTest, AnotherStoreOnTheSetAsideFileMovesToTheFreshArchive) {
    MakeArchive();
    ArchiveStore other(path_);
    ASSERT_TRUE(other.open().ok());
    const auto kept = SetAsideDamaged(path_, QDateTime::currentDateTime());
    ASSERT_TRUE(kept.ok()) << kept.error().Message().toStdString();
    const QByteArray before = FileBytes(kept.value().keptAs);

    ASSERT_TRUE(other.store(Sample()).ok());
    EXPECT_EQ(other.list({}, std::nullopt, 10).value().size(), 1u);
    EXPECT_EQ(testing::QueryValue(path_, QStringLiteral("SELECT count(*) FROM downloads")), 1);
    EXPECT_EQ(FileBytes(kept.value().keptAs), before);
}

// The program's stores, each on its own thread, storing a download into
// the same file at once; how many of them told of a damaged file set aside.
int StoreAtOnce(const QString& path) {
    constexpr int Stores = 4;
    std::atomic<int> ready = 0;
    std::atomic<int> told = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < Stores; ++i)
        threads.emplace_back(QThread::create([&] {
            ArchiveStore store(path);
            ++ready;
            while (ready < Stores) std::this_thread::yield();
            const auto outcome = store.store(Sample());
            EXPECT_TRUE(outcome.ok()) << outcome.error().Message().toStdString();
            if (store.takeSetAside()) ++told;
        }));
    for (const auto& thread : threads) thread->start();
    for (const auto& thread : threads) thread->wait();
    EXPECT_EQ(testing::QueryValue(path, QStringLiteral("SELECT count(*) FROM downloads")), Stores);
    return told;
}

// The folders of kept damaged archives in the archive's folder.
QStringList KeptDamaged(const QString& path) {
    return QFileInfo(path).dir().entryList({QStringLiteral("archive-damaged-*")},
                                           QDir::Dirs | QDir::NoDotAndDotDot);
}

// Each round starts from nothing in the archive's folder but what it names.
class StoresAtOnceTest : public ArchiveFailureTest {
protected:
    void TearDown() override { EmptyFolder(); }
    void EmptyFolder() {
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(dir_.filePath(name)));
        for (const QString& name : KeptDamaged(path_))
            ASSERT_TRUE(QDir(dir_.filePath(name)).removeRecursively());
    }
    static constexpr int Rounds = 20;
};

// A new station: no archive yet, and every store makes it at once.
TEST_F(StoresAtOnceTest, AFreshArchiveMadeAtOnceTakesEveryDownload) {
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(StoreAtOnce(path_), 0);
        EXPECT_TRUE(KeptDamaged(path_).isEmpty());
        EmptyFolder();
    }
}

// The damaged file is set aside once and told once, and the fresh archive
// one of them made is never moved.
TEST_F(StoresAtOnceTest, DamageMetAtOnceIsSetAsideOnce) {
    {
        ArchiveStore maker(path_);
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(maker.store(Sample(20)).ok());
    }
    const QByteArray whole = FileBytes(path_);
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        testing::WriteFile(path_, whole);
        const QByteArray damaged = DamageMiddle(path_);
        EXPECT_EQ(StoreAtOnce(path_), 1);
        const QStringList kept = KeptDamaged(path_);
        ASSERT_EQ(kept.size(), 1) << kept.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(
            FileBytes(QDir(dir_.filePath(kept[0])).filePath(QStringLiteral("archive.sqlite"))),
            damaged);
        EmptyFolder();
    }
}

// With a server named, the uploader may be first to open the archive: it
// sets the damaged file aside and says so, whether the server answers or not.
TEST_F(ArchiveFailureTest, TheUploaderFindingTheArchiveDamagedSaysSo) {
    {
        ArchiveStore maker(path_);
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(maker.store(Sample(20)).ok());
    }
    DamageMiddle(path_);
    const auto nowhere = ServerAddress::Parse(
        QStringLiteral("host=127.0.0.1 port=1 dbname=viran3k connect_timeout=1"));
    ASSERT_TRUE(nowhere.ok());
    Uploader uploader(path_, nowhere.value());
    QSignalSpy told(&uploader, &Uploader::archiveSetAside);
    uploader.start();
    ASSERT_TRUE(told.wait(10000));
    uploader.stop();
    EXPECT_EQ(told.count(), 1);
    EXPECT_TRUE(told.at(0).at(0).toString().contains(path_));
    EXPECT_EQ(testing::QueryValue(path_, QStringLiteral("SELECT count(*) FROM downloads")), 0);
}

TEST_F(ArchiveFailureTest, NewerLayoutIsRefusedUntouched) {
    MakeArchive();
    testing::WithConnection(path_, [](QSqlDatabase& db) {
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99")));
    });
    const QByteArray before = FileBytes(path_);
    ArchiveStore store(path_);
    ExpectError(store.store(Sample()), Problem::TooNew, path_);
    EXPECT_TRUE(store.open().error().detail.contains(QStringLiteral("99")));
    EXPECT_EQ(FileBytes(path_), before);
}

TEST_F(ArchiveFailureTest, WriterHoldingTheFileTooLongIsReportedAsBusy) {
    MakeArchive();
    ArchiveStore store(path_, {.busyTimeoutMs = 200});
    testing::WithConnection(path_, [&](QSqlDatabase& db) {
        QSqlQuery holder(db);
        ASSERT_TRUE(holder.exec(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(holder.exec(QStringLiteral("DELETE FROM tolerances")));
        ExpectError(store.store(Sample()), Problem::Busy, path_);
        ASSERT_TRUE(holder.exec(QStringLiteral("COMMIT")));
    });
    EXPECT_TRUE(store.store(Sample()).ok());
}

TEST_F(ArchiveFailureTest, FolderThatCannotBeMadeIsReported) {
    testing::WriteFile(dir_.filePath(QStringLiteral("file")), "x");
    const QString path = dir_.filePath(QStringLiteral("file/archive.sqlite"));
    ArchiveStore store(path);
    ExpectError(store.store(Sample()), Problem::CannotOpen, path);
}

// A real full disk: a small tmpfs, mounted in a mount namespace of this
// process alone, so nothing outside sees it and it goes when the test does.
class FullDiskTest : public ArchiveFailureTest {
protected:
    void SetUp() override {
        mountPoint_ = dir_.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(mountPoint_));
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint_.toUtf8().constData(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here";
        mounted_ = true;
        path_ = mountPoint_ + QStringLiteral("/archive.sqlite");
    }
    void TearDown() override {
        if (mounted_) ::umount2(mountPoint_.toUtf8().constData(), MNT_DETACH);
    }

    // Takes what room is left.
    void FillDisk() {
        QFile filler(mountPoint_ + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    QString mountPoint_;
    bool mounted_ = false;
};

TEST_F(FullDiskTest, FullDiskRefusesTheStoreAndKeepsWhatWasThere) {
    ArchiveStore store(path_);
    const auto first = store.store(Sample());
    ASSERT_TRUE(first.ok()) << first.error().Message().toStdString();
    FillDisk();
    ExpectError(store.store(Sample(2000)), Problem::DiskFull, path_);

    ASSERT_TRUE(QFile::remove(mountPoint_ + QStringLiteral("/filler")));
    const auto next = store.store(Sample(2000));
    ASSERT_TRUE(next.ok()) << next.error().Message().toStdString();
    EXPECT_EQ(store.load(next.value()).value().results.size(), 2000u);
    EXPECT_EQ(store.load(first.value()).value().results.size(), 3u);
    EXPECT_EQ(testing::QueryValue(path_, QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

}  // namespace
}  // namespace archive
