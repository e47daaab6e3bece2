// SPDX-License-Identifier: GPL-3.0-or-later
// CSV export as the archive window's button runs it, answered through the
// seam.
#include <QFile>
#include <QTimeZone>

#include "tests/ui/archive/ArchiveUiFixture.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/ArchiveCommands.h"

namespace archive::ui {
namespace {

// Runs ExportDownloadsCsv against an archive in a temporary folder, with the file chooser and the
// error messages played by log_. SetUp stores three downloads, one a day, and the tests rely on a
// new archive numbering them 1 to 3 and holding no id 42. The file to write comes from
// log_.chosenFile, so a test sets it before the call; while it is unset the chooser counts as
// cancelled.
class ArchiveCommandsTest : public testing::ArchiveUiTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const auto id = store_.store(samples::MakeDownload(
                samples::VariedReadings(4, static_cast<unsigned>(i)),
                QDateTime(QDate(2026, 9, 1 + i), QTime(7, 0), QTimeZone(3 * 3600)), "part"));
            ASSERT_TRUE(id.ok());
        }
    }
};

TEST_F(ArchiveCommandsTest, ExportWritesTheChosenFileOrNothing) {
    const QString target = dir_.filePath(QStringLiteral("out.csv"));
    EXPECT_FALSE(ExportDownloadsCsv(store_, {1, 3}, log_.Seam(), QLocale(QLocale::Russian)));
    EXPECT_FALSE(QFile::exists(target));  // the chooser was cancelled

    log_.chosenFile = target;
    ASSERT_TRUE(ExportDownloadsCsv(store_, {1, 3}, log_.Seam(), QLocale(QLocale::Russian)));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The UTF-8 byte order mark is still there because split() cuts only at line ends.
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(lines.size(), 1 + 8 + 1);  // header, 2 x 4 results, nothing after the last CR LF
    EXPECT_TRUE(lines[1].contains(";2026-09-01 07:00:00;part;;01.09.2026;"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[8].contains(";2026-09-03 07:00:00;")) << lines[8].toStdString();
    EXPECT_TRUE(log_.errors.isEmpty());
}

TEST_F(ArchiveCommandsTest, ExportFailuresReachTheSeam) {
    // Nothing creates the folder "missing", so the file cannot be written and the message has to
    // begin with its path.
    log_.chosenFile = dir_.filePath(QStringLiteral("missing/out.csv"));
    EXPECT_FALSE(ExportDownloadsCsv(store_, {1}, log_.Seam(), QLocale(QLocale::English)));
    ASSERT_EQ(log_.errors.size(), 1);
    EXPECT_TRUE(log_.errors[0].startsWith(*log_.chosenFile)) << log_.errors[0].toStdString();

    log_.chosenFile = dir_.filePath(QStringLiteral("out.csv"));
    // One unknown id fails the whole export, though download 1 exists. The message names the
    // archive, not the chosen file, and no partly written file may stay.
    EXPECT_FALSE(ExportDownloadsCsv(store_, {1, 42}, log_.Seam(), QLocale(QLocale::English)));
    ASSERT_EQ(log_.errors.size(), 2);
    EXPECT_TRUE(log_.errors[1].startsWith(path_)) << log_.errors[1].toStdString();
    EXPECT_FALSE(QFile::exists(*log_.chosenFile));
}

}  // namespace
}  // namespace archive::ui
