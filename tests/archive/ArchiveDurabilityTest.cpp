// SPDX-License-Identifier: GPL-3.0-or-later
// Several writers at once, and a writer killed in the middle of a store:
// every download in the file is whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <chrono>
#include <thread>

#include "archive/ArchiveStore.h"
#include "tests/archive/ArchiveFiles.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

// Checks that concurrent and killed writers leave no partial download. One test runs two threads,
// each with its own store on one file; the other kills a forked child in the midst of endless
// storing, six rounds on the same file. Both then read the file by direct SQL, where
// BrokenDownloads compares each recorded result count with the rows present. The seed sets the
// readings, time and label of a download.
Download Sample(int readings, unsigned seed) {
    return samples::MakeDownload(
        samples::VariedReadings(readings, seed),
        QDateTime(QDate(2026, 5, 1), QTime(10, 0).addSecs(seed), QTimeZone(0)),
        "writer " + std::to_string(seed));
}

// Downloads whose stored count differs from the results they have.
int BrokenDownloads(const QString& path) {
    // A download recorded with 2000 results but holding 1200 rows counts here; with no rows at all
    // the subquery gives 0, which differs as well.
    return testing::QueryValue(
               path, QStringLiteral("SELECT count(*) FROM downloads d WHERE result_count <> "
                                    "(SELECT count(*) FROM results r WHERE r.download_id = d.id)"))
        .toInt();
}

TEST(ArchiveDurabilityTest, TwoConnectionsStoringAtOnceBothLand) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.sqlite"));
    ASSERT_TRUE(ArchiveStore(path).open().ok());
    constexpr int PerWriter = 40;
    int failures[2] = {0, 0};
    // Each thread makes its own store and writes its own element of failures, which is read only
    // after both joins. Seeds 0 to 39 and 1000 to 1039 give the two writers different times and
    // labels.
    auto writer = [&](int which) {
        ArchiveStore store(path);
        for (int i = 0; i < PerWriter; ++i)
            failures[which] +=
                !store.store(Sample(50, static_cast<unsigned>(which * 1000 + i))).ok();
    };
    std::thread first(writer, 0), second(writer, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
    EXPECT_EQ(testing::QueryValue(path, QStringLiteral("SELECT count(*) FROM downloads")).toInt(),
              2 * PerWriter);
    EXPECT_EQ(testing::QueryValue(path, QStringLiteral("SELECT count(*) FROM results")).toInt(),
              2 * PerWriter * 50);
    EXPECT_EQ(BrokenDownloads(path), 0);
}

TEST(ArchiveDurabilityTest, WriterKilledMidStoreLeavesOnlyWholeDownloads) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.sqlite"));
    ASSERT_TRUE(ArchiveStore(path).open().ok());
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Stores until killed; large downloads, so the kill mostly lands
            // inside a transaction.
            ArchiveStore store(path);
            for (unsigned i = 0;; ++i) {
                // _exit skips the test's cleanup in the child, such as removing dir, which the
                // parent still uses; a normal exit also makes WIFSIGNALED false below.
                if (!store.store(Sample(2000, i)).ok()) ::_exit(3);
            }
        }
        // From 120 ms to 470 ms in steps of 70, so the kill falls at a different point each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(120 + 70 * round));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    }
    EXPECT_EQ(testing::QueryValue(path, QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    // Without this, an archive that kept nothing would pass the check for broken downloads.
    EXPECT_GT(testing::QueryValue(path, QStringLiteral("SELECT count(*) FROM downloads")).toInt(),
              0);
    EXPECT_EQ(BrokenDownloads(path), 0);
    // The file takes new downloads after the crashes.
    EXPECT_TRUE(ArchiveStore(path).store(Sample(10, 99)).ok());
}

}  // namespace
}  // namespace archive
