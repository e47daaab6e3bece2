// SPDX-License-Identifier: GPL-3.0-or-later
// The archive's worker thread: its own connection, answers on the asking
// thread, every write finished before it goes, and a read stuck on a
// silent server broken off so that closing never hangs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include "archive/ArchiveWorker.h"
#include "tests/archive/ServerFixture.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using testing::WaitUntil;

Download Sample(int i) {
    return samples::MakeDownload(samples::VariedReadings(3, static_cast<unsigned>(i)),
                                 QDateTime(QDate(2026, 5, 1), QTime(8, 0)).addSecs(i),
                                 "sample " + std::to_string(i));
}

TEST(ArchiveWorkerTest, AnswersComeInOrderOnTheAskingThreadFromAThreadOfItsOwn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.sqlite"));
    ArchiveWorker worker([path] { return std::make_unique<ArchiveStore>(path); });
    QObject receiver;
    std::vector<QThread*> ranOn;
    std::vector<int> answered;
    for (int i = 0; i < 3; ++i) {
        worker.post<Outcome<DownloadId>>(
            &receiver, ArchiveWorker::Kind::Write,
            [&ranOn, i](ArchiveStore& store) {
                ranOn.push_back(QThread::currentThread());
                return store.store(Sample(i));
            },
            [&answered](Outcome<DownloadId> id) {
                EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                answered.push_back(id.ok() ? static_cast<int>(id.value()) : -1);
            });
    }
    ASSERT_TRUE(WaitUntil([&] { return answered.size() == 3; }));
    EXPECT_EQ(answered, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(ranOn.size(), 3u);
    EXPECT_NE(ranOn[0], QThread::currentThread());
    EXPECT_EQ(worker.pending(), 0);
}

// Closing at once: every download posted is stored, none twice; the reads
// still waiting are dropped.
TEST(ArchiveWorkerTest, EveryWritePostedIsDoneBeforeItGoes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.sqlite"));
    QObject receiver;
    int readsAnswered = 0;
    {
        ArchiveWorker worker([path] { return std::make_unique<ArchiveStore>(path); });
        for (int i = 0; i < 40; ++i) {
            worker.post<bool>(
                &receiver, ArchiveWorker::Kind::Write,
                [i](ArchiveStore& store) { return store.store(Sample(i)).ok(); }, [](bool) {});
            worker.post<bool>(
                &receiver, ArchiveWorker::Kind::Read,
                [](ArchiveStore& store) { return store.stations().ok(); },
                [&readsAnswered](bool) { ++readsAnswered; });
        }
    }
    ArchiveStore store(path);
    const auto listed = store.list({}, std::nullopt, 100);
    ASSERT_TRUE(listed.ok()) << listed.error().Message().toStdString();
    EXPECT_EQ(listed.value().size(), 40u);
    QCoreApplication::processEvents();
    EXPECT_LT(readsAnswered, 40);
}

// A server that takes the connection and never answers: the read waiting
// on it is broken off when the worker goes, long before the server's wait.
TEST(ArchiveWorkerTest, AReadStuckOnASilentServerDoesNotHoldTheEnd) {
    testing::SilentServer silent;
    QObject receiver;
    std::optional<ArchiveError> failure;
    {
        ArchiveWorker worker(
            [address = silent.address(600)] { return std::make_unique<ArchiveStore>(address); });
        worker.post<Outcome<std::vector<QString>>>(
            &receiver, ArchiveWorker::Kind::Read,
            [](ArchiveStore& store) { return store.stations(); },
            [&failure](const Outcome<std::vector<QString>>& names) {
                if (!names.ok()) failure = names.error();
            });
        QThread::msleep(200);
        EXPECT_EQ(worker.pending(), 1);
    }
    ASSERT_TRUE(WaitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->problem, Problem::Unreachable);
}

}  // namespace
}  // namespace archive
