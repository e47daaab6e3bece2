// SPDX-License-Identifier: GPL-3.0-or-later
// "Экспорт CSV" as the archive window runs it, to CSV or to a workbook:
// the file asked for, the downloads read on the archive's worker and
// written on a thread of their own, a cancel that leaves no file, and a window thread that is never
// held while two hundred thousand results are written.
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include "tests/archive/ArchiveFiles.h"
#include "tests/support/StallProbe.h"
#include "tests/ui/archive/ArchiveUiFixture.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/CsvExportCommand.h"

namespace archive::ui {
namespace {

// Runs the export as the window's button does and waits for its end; what
// done said, or nothing when it never came.
std::optional<bool> Export(ArchiveWorker& worker, const std::vector<DownloadId>& ids,
                           const ArchiveUiSeam& seam, const QLocale& locale, QWidget& window) {
    std::optional<bool> written;
    ExportDownloadsCsv(worker, ids, seam, locale, &window, [&](bool ok) { written = ok; });
    if (!QTest::qWaitFor([&] { return written.has_value(); }, 120000)) return std::nullopt;
    return written;
}

class CsvExportCommandTest : public testing::ArchiveUiTest {
protected:
    void SetUp() override { testing::StoreParts(store_); }
    ArchiveWorker worker_{[this] { return std::make_unique<ArchiveStore>(path_); }};
    QWidget window_;
};

TEST_F(CsvExportCommandTest, ExportWritesTheChosenFileOrNothing) {
    EXPECT_EQ(Export(worker_, {1, 3}, log_.Seam(), QLocale(QLocale::Russian), window_), false);
    EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("out.*")}).isEmpty());  // cancelled

    // The chosen name's suffix chooses the kind of file.
    const struct {
        const char* name;
        std::function<void(const QByteArray&)> check;
    } cases[] = {
        {"out.csv",
         [](const QByteArray& bytes) {
             const QList<QByteArray> lines = bytes.split('\n');
             EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF"));
             // header, 2 x 4 results, nothing after the last CR LF
             EXPECT_EQ(lines.size(), 1 + 8 + 1);
             EXPECT_TRUE(lines[1].contains(";2026-09-01 07:00:00;part;;01.09.2026;"))
                 << lines[1].toStdString();
             EXPECT_TRUE(lines[8].contains(";2026-09-03 07:00:00;")) << lines[8].toStdString();
         }},
        // A zip whose parts are named in the clear; what the sheets hold is
        // the workbook's own test's.
        {"out.XLSX",
         [](const QByteArray& bytes) {
             EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
             EXPECT_TRUE(bytes.contains("xl/worksheets/sheet1.xml"));
             EXPECT_TRUE(bytes.contains("xl/worksheets/sheet2.xml"));
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        log_.chosenFile = dir_.filePath(QString::fromUtf8(each.name));
        ASSERT_EQ(Export(worker_, {1, 3}, log_.Seam(), QLocale(QLocale::Russian), window_), true);
        each.check(archive::testing::FileBytes(*log_.chosenFile));
    }
    EXPECT_TRUE(log_.errors.isEmpty());
}

TEST_F(CsvExportCommandTest, ExportFailuresReachTheSeam) {
    log_.chosenFile = dir_.filePath(QStringLiteral("missing/out.csv"));
    EXPECT_EQ(Export(worker_, {1}, log_.Seam(), QLocale(QLocale::English), window_), false);
    ASSERT_EQ(log_.errors.size(), 1);
    EXPECT_TRUE(log_.errors[0].startsWith(*log_.chosenFile)) << log_.errors[0].toStdString();

    log_.chosenFile = dir_.filePath(QStringLiteral("out.csv"));
    EXPECT_EQ(Export(worker_, {1, 42}, log_.Seam(), QLocale(QLocale::English), window_), false);
    ASSERT_EQ(log_.errors.size(), 2);
    EXPECT_TRUE(log_.errors[1].startsWith(path_)) << log_.errors[1].toStdString();
    EXPECT_FALSE(QFile::exists(*log_.chosenFile));
}

// Two hundred downloads of a thousand results each, stored once for the
// tests that need a long export.
class LongCsvExportTest : public ::testing::Test {
protected:
    static constexpr int Downloads = 200;
    static constexpr int ResultsEach = 1000;

    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir;
        ArchiveStore store(ArchivePath());
        std::vector<Download> downloads;
        for (int i = 0; i < Downloads; ++i)
            downloads.push_back(samples::MakeDownload(
                samples::VariedReadings(ResultsEach, static_cast<unsigned>(i)),
                QDateTime(QDate(2026, 3, 1), QTime(8, 0), QTimeZone(3 * 3600)).addSecs(600LL * i),
                "\xc4\xe5\xf2\xe0\xeb\xfc " + std::to_string(i)));
        ASSERT_TRUE(store.storeAll(downloads).ok());
    }
    static void TearDownTestSuite() { delete folder_; }
    static QString ArchivePath() { return folder_->filePath(QStringLiteral("long.sqlite")); }

    std::vector<DownloadId> All() const {
        std::vector<DownloadId> ids;
        for (DownloadId id = 1; id <= Downloads; ++id) ids.push_back(id);
        return ids;
    }
    // Files left in the folder of the exports, hidden ones included.
    QStringList Left() const { return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden); }

    static QTemporaryDir* folder_;
    QTemporaryDir out_;
    testing::SeamLog log_;
    ArchiveWorker worker_{[] { return std::make_unique<ArchiveStore>(ArchivePath()); }};
    QWidget window_;
};

QTemporaryDir* LongCsvExportTest::folder_ = nullptr;

TEST_F(LongCsvExportTest, WrittenWholeWhileTheWindowThreadGoesOn) {
    log_.chosenFile = out_.filePath(QStringLiteral("all.csv"));
    const StallProbe probe;
    ASSERT_EQ(Export(worker_, All(), log_.Seam(), QLocale(QLocale::Russian), window_), true);
    EXPECT_LT(probe.longestMs(), LongestStallMs);
    QFile file(*log_.chosenFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count('\n'), 1 + Downloads * ResultsEach);
    EXPECT_TRUE(log_.errors.isEmpty());
    EXPECT_EQ(Left(), QStringList{QStringLiteral("all.csv")});
}

// Cancelled while the downloads are read, or while the file is written:
// neither a new file nor a partial one, and an old file as it was.
TEST_F(LongCsvExportTest, CancelLeavesNoFile) {
    const struct {
        const char* name;
        bool whileWriting;
    } cases[] = {{"while reading", false}, {"while writing", true}};
    const struct {
        QString suffix, label;
    } kinds[] = {{QStringLiteral(".csv"), QStringLiteral("Запись файла CSV…")},
                 {QStringLiteral(".xlsx"), QStringLiteral("Запись книги Excel…")}};
    const QStringList existingOnes = {QStringLiteral("existing.csv"),
                                      QStringLiteral("existing.xlsx")};
    for (const QString& name : existingOnes)
        archive::testing::WriteFile(out_.filePath(name), "old contents");
    for (const auto& kind : kinds) {
        const QString existing = out_.filePath(QStringLiteral("existing") + kind.suffix);
        for (const auto& each : cases) {
            for (const QString& target :
                 {out_.filePath(QStringLiteral("fresh") + kind.suffix), existing}) {
                SCOPED_TRACE(each.name + (" to " + target.toStdString()));
                log_.chosenFile = target;
                std::optional<bool> written;
                ExportDownloadsCsv(worker_, All(), log_.Seam(), QLocale(QLocale::Russian), &window_,
                                   [&](bool ok) { written = ok; });
                auto* dialog = window_.findChild<QProgressDialog*>();
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->labelText(), QStringLiteral("Чтение измерений из архива…"));
                // The range is set once the downloads have come and the file is begun.
                if (each.whileWriting) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->maximum() > 0; }, 60000));
                    EXPECT_EQ(dialog->labelText(), kind.label);
                    if (kind.suffix == QStringLiteral(".csv"))
                        testing::Picture(*dialog, QStringLiteral("csv-export-progress"));
                }
                auto* cancel = dialog->findChild<QPushButton*>();
                ASSERT_NE(cancel, nullptr);
                EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
                cancel->click();
                EXPECT_EQ(written, false);
                // The run ends, with its dialog, once its thread is done.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return window_.findChild<QProgressDialog*>() == nullptr; }, 60000));
                EXPECT_EQ(Left(), existingOnes);
                EXPECT_EQ(archive::testing::FileBytes(existing), QByteArray("old contents"));
            }
        }
    }
    EXPECT_EQ(Left(),
              (QStringList{QStringLiteral("existing.csv"), QStringLiteral("existing.xlsx")}));
    EXPECT_TRUE(log_.errors.isEmpty());
}

}  // namespace
}  // namespace archive::ui
