// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed while it sets a damaged archive aside: the next start
// brings the file and its journal together in the kept folder, so every
// download the journal held is still there, and none is left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <random>

#include "archive/ArchiveStore.h"
#include "tests/archive/ArchiveFiles.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

constexpr int InFile = 300;   // downloads folded into the file itself
constexpr int InJournal = 2;  // downloads only the journal holds

Download Sample(int readings) {
    return samples::MakeDownload(samples::VariedReadings(readings, 7),
                                 QDateTime(QDate(2026, 4, 1), QTime(8, 0), QTimeZone(3 * 3600)),
                                 "sample");
}

// Runs the archive child; how it ended.
struct Ending {
    QProcess::ExitStatus status;
    int code;
};
Ending RunChild(const QStringList& arguments, int stopAfterStep = 0) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIRAN3K_TEST_SET_ASIDE_STOP"),
                       QString::number(stopAfterStep));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(VIRAN3K_ARCHIVE_CHILD), arguments);
    EXPECT_TRUE(child.waitForFinished(60000));
    return {child.exitStatus(), child.exitCode()};
}

// Where the setting aside stops: after the step, or not at all (0).
struct KilledCase {
    const char* name;
    int stopAfterStep;
    bool toldAtStart;  // the next start finishes the setting aside and tells it
};

void PrintTo(const KilledCase& c, std::ostream* out) {
    *out << c.name;
}

class SetAsideKilled : public ::testing::TestWithParam<KilledCase> {
protected:
    // An archive with downloads in the file and more only in its journal,
    // whose file has broken pages in the middle.
    void SetUp() override {
        {
            ArchiveStore maker(path_);
            for (int i = 0; i < InFile; ++i) ASSERT_TRUE(maker.store(Sample(20)).ok());
        }
        const Ending stored =
            RunChild({QStringLiteral("store"), path_, QString::number(InJournal)});
        ASSERT_EQ(stored.status, QProcess::NormalExit);
        ASSERT_EQ(stored.code, 0);
        ASSERT_GT(QFileInfo(path_ + QStringLiteral("-wal")).size(), 0);
        QByteArray bytes = testing::FileBytes(path_);
        std::mt19937 random(22);
        const qsizetype start = (bytes.size() / 2) & ~qsizetype{4095};
        for (qsizetype i = start; i < start + 8192; ++i) bytes[i] = static_cast<char>(random());
        testing::WriteFile(path_, bytes);
        journal_ = testing::FileBytes(path_ + QStringLiteral("-wal"));
    }

    // Everything in the archive's folder, folders with a slash, their
    // contents after it.
    QStringList Contents() const {
        QStringList names;
        const QDir folder(dir_.path());
        for (const QFileInfo& entry :
             folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!entry.isDir()) {
                names << entry.fileName();
                continue;
            }
            names << entry.fileName() + QLatin1Char('/');
            for (const QString& inside : QDir(entry.filePath()).entryList(QDir::Files, QDir::Name))
                names << entry.fileName() + QLatin1Char('/') + inside;
        }
        return names;
    }

    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("archive.sqlite"));
    QByteArray journal_;
};

TEST_P(SetAsideKilled, TheNextStartKeepsTheFileWithItsJournalAndLosesNoDownload) {
    const KilledCase& c = GetParam();
    const Ending setting = RunChild({QStringLiteral("open"), path_}, c.stopAfterStep);
    if (c.stopAfterStep > 0) {
        ASSERT_EQ(setting.status, QProcess::CrashExit) << "the child was not stopped";
    } else {
        ASSERT_EQ(setting.code, 0);
    }

    // The next start, and a download into the fresh archive.
    ArchiveStore started(path_);
    const auto stored = started.store(Sample(4));
    ASSERT_TRUE(stored.ok()) << stored.error().Message().toStdString();
    const std::optional<SetAside> told = started.takeSetAside();
    EXPECT_EQ(told.has_value(), c.toldAtStart);

    // One kept folder with the file and its journal; beside it nothing but
    // the fresh archive with its own journal.
    const QStringList contents = Contents();
    const QStringList kept =
        QDir(dir_.path())
            .entryList({QStringLiteral("archive-damaged-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(kept.size(), 1) << contents.join(QLatin1Char(' ')).toStdString();
    const QString keptFile =
        QDir(dir_.filePath(kept[0])).filePath(QStringLiteral("archive.sqlite"));
    if (told) {
        EXPECT_EQ(told->keptAs, keptFile);
    }
    for (const QString& name : contents) {
        const bool fresh = name.startsWith(QStringLiteral("archive.sqlite")) &&
                           !name.startsWith(QStringLiteral("archive.sqlite."));
        const bool inKept = name.startsWith(kept[0] + QLatin1Char('/'));
        EXPECT_TRUE(fresh || inKept) << "left over: " << name.toStdString();
    }
    EXPECT_EQ(testing::FileBytes(keptFile + QStringLiteral("-wal")), journal_);

    // The kept copy, opened elsewhere, holds every download its journal held.
    const QTemporaryDir copyDir;
    const QString copy = copyDir.filePath(QStringLiteral("copy.sqlite"));
    ASSERT_TRUE(QFile::copy(keptFile, copy));
    ASSERT_TRUE(QFile::copy(keptFile + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
    EXPECT_EQ(
        testing::QueryValue(copy, QStringLiteral("SELECT count(*) FROM downloads "
                                                 "WHERE id > %1 AND CAST(description AS TEXT) = "
                                                 "'journal only'")
                                      .arg(InFile)),
        InJournal);
    // The fresh archive holds the new download and nothing of the damaged one.
    EXPECT_EQ(testing::QueryValue(
                  path_, QStringLiteral("SELECT count(*) FROM downloads "
                                        "WHERE CAST(description AS TEXT) = 'journal only'")),
              0);
    EXPECT_TRUE(started.load(stored.value()).ok());
}

// The steps: 1 the gathering folder is made, 2 the journal is moved into
// it, 3 the journal's index, 4 the file, 5 the folder takes its kept name.
INSTANTIATE_TEST_SUITE_P(Steps, SetAsideKilled,
                         ::testing::Values(KilledCase{"notStopped", 0, false},
                                           KilledCase{"afterTheFolder", 1, true},
                                           KilledCase{"afterTheJournal", 2, true},
                                           KilledCase{"afterTheIndex", 3, true},
                                           KilledCase{"afterTheFile", 4, true},
                                           KilledCase{"afterTheKeptName", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace archive
