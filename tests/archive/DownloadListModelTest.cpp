// SPDX-License-Identifier: GPL-3.0-or-later
// The list model over a real archive: pages as a view scrolls, decoded
// texts, filters, and a file that cannot be read.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include "archive/DownloadListModel.h"
#include "tests/archive/ArchiveFiles.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

// Fills a fresh archive before each test and leaves the model empty: rows come when a test fetches
// them. Ids follow the order of storing, so download i has id i + 1, and the last one stored is
// row 0 of the unfiltered list.
class DownloadListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 450 downloads a minute apart, every tenth by "Иванов".
        std::vector<Download> downloads;
        // A fixed offset keeps the displayed times the same on any machine. Download 449 comes 449
        // minutes, or 7 h 29 min, after 06:00, which is 13:29.
        const QDateTime start(QDate(2026, 7, 1), QTime(6, 0), QTimeZone(3 * 3600));
        for (int i = 0; i < Count; ++i) {
            // The number of readings runs through 0 to 4, so download 449 has four and download 0
            // none. Texts are given in the single-byte Cyrillic the archive stores, and the tests
            // expect them decoded.
            downloads.push_back(samples::MakeDownload(
                samples::VariedReadings(i % 5, static_cast<unsigned>(i)), start.addSecs(60 * i),
                "\xc4\xe5\xf2\xe0\xeb\xfc " + std::to_string(i),
                i % 10 == 0 ? "\xc8\xe2\xe0\xed\xee\xe2" : "Smith"));
        }
        ASSERT_TRUE(store_.storeAll(downloads).ok());
    }

    // Plays a view that scrolls to the end. It ends because canFetchMore() turns false after the
    // last page; a model that kept answering true would hang the test.
    void FetchAll() {
        while (model_.canFetchMore({})) model_.fetchMore({});
    }
    QString Cell(int row, int column) { return model_.data(model_.index(row, column)).toString(); }

    static constexpr int Count = 450;
    // The order of these members matters: the folder must exist before the store takes a path in
    // it, and the store before the model that works on it. They are destroyed in reverse.
    QTemporaryDir dir_;
    ArchiveStore store_{dir_.filePath(QStringLiteral("archive.sqlite"))};
    DownloadListModel model_{store_};
};

TEST_F(DownloadListModelTest, RowsArriveAPageAtATimeNewestFirst) {
    EXPECT_EQ(model_.rowCount(), 0);
    ASSERT_TRUE(model_.canFetchMore({}));
    // Nothing is loaded before the first fetchMore(). The archive must hold at least PageSize
    // downloads for this step to show one full page.
    model_.fetchMore({});
    EXPECT_EQ(model_.rowCount(), DownloadListModel::PageSize);
    FetchAll();
    ASSERT_EQ(model_.rowCount(), Count);
    EXPECT_FALSE(model_.canFetchMore({}));

    // Newest first, each once: ids Count .. 1.
    for (int row = 0; row < Count; ++row) ASSERT_EQ(model_.idAt(row), Count - row);
    // One past the last row has no id: idAt() answers with an empty optional there.
    EXPECT_FALSE(model_.idAt(Count).has_value());

    // The newest (i = 449): 4 readings of seed 449.
    EXPECT_EQ(Cell(0, DownloadListModel::Time), QStringLiteral("01.07.2026 13:29:00"));
    EXPECT_EQ(Cell(0, DownloadListModel::Description), QStringLiteral("Деталь 449"));
    EXPECT_EQ(Cell(0, DownloadListModel::Operator), QStringLiteral("Smith"));
    EXPECT_EQ(Cell(0, DownloadListModel::InspectionDate), QStringLiteral("01.07.2026"));
    EXPECT_EQ(Cell(0, DownloadListModel::ResultCount), QStringLiteral("4"));
    EXPECT_FALSE(Cell(0, DownloadListModel::Scales).isEmpty());
    // The oldest download, i = 0, has no readings: its count is a plain 0 and its scales are
    // empty.
    EXPECT_EQ(Cell(Count - 1, DownloadListModel::ResultCount), QStringLiteral("0"));
    EXPECT_EQ(Cell(Count - 1, DownloadListModel::Scales), QString());
    EXPECT_EQ(model_.headerData(DownloadListModel::Operator, Qt::Horizontal).toString(),
              QStringLiteral("Оператор"));
}

TEST_F(DownloadListModelTest, FilterStartsOverWithMatchingRowsOnly) {
    model_.fetchMore({});
    // The filter is in capitals and the stored name is not, so the match must ignore case for
    // Cyrillic too. Setting it empties the list at once and leaves the loading to the next fetch.
    model_.setFilter({QStringLiteral("ИВАНОВ"), {}, {}});
    EXPECT_EQ(model_.rowCount(), 0);
    FetchAll();
    // Downloads 0, 10 and so on up to 440 match, 45 in all, and the newest of them, 440, comes
    // first.
    ASSERT_EQ(model_.rowCount(), Count / 10);
    for (int row = 0; row < model_.rowCount(); ++row)
        EXPECT_EQ(Cell(row, DownloadListModel::Operator), QStringLiteral("Иванов"));
    EXPECT_EQ(Cell(0, DownloadListModel::Description), QStringLiteral("Деталь 440"));
}

TEST_F(DownloadListModelTest, UploadColumnSaysNothingWithoutAServerAndFollowsUploads) {
    model_.fetchMore({});
    EXPECT_EQ(Cell(0, DownloadListModel::Upload), QString());
    EXPECT_EQ(Cell(0, DownloadListModel::Station), store_.station());
    EXPECT_EQ(model_.headerData(DownloadListModel::Station, Qt::Horizontal).toString(),
              QStringLiteral("Станция"));

    // Takes effect on rows already loaded: the same cell that was empty now says the download is
    // waiting.
    model_.setUploadShown(true);
    EXPECT_EQ(Cell(0, DownloadListModel::Upload), QStringLiteral("ожидает"));
    // Rows 0 and 2 are downloads 450 and 448; 9999 is not listed.
    QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);
    // Changes what the loaded rows show, not the archive. One dataChanged comes for a listed id,
    // and an id that is not listed is passed over without a signal.
    model_.markUploaded({Count, Count - 2, 9999});
    EXPECT_EQ(changes.count(), 2);
    for (const int row : {0, 2})
        EXPECT_EQ(Cell(row, DownloadListModel::Upload), QStringLiteral("на сервере"));
    EXPECT_EQ(Cell(1, DownloadListModel::Upload), QStringLiteral("ожидает"));
    // What the list says is what the archive holds, once read again.
    ASSERT_TRUE(store_.markUploaded({Count}, QDateTime::currentDateTimeUtc()).ok());
    // Reading again drops what the model was merely told. Download 450 was marked in the archive
    // and stays uploaded, while 448 was marked in the model alone and goes back to waiting.
    model_.reload();
    model_.fetchMore({});
    EXPECT_EQ(Cell(0, DownloadListModel::Upload), QStringLiteral("на сервере"));
    EXPECT_EQ(Cell(2, DownloadListModel::Upload), QStringLiteral("ожидает"));
}

TEST(DownloadListModelFailureTest, UnreadableArchiveIsReportedOnceAndStopsFetching) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.sqlite"));
    // A file that is there but does not start with an SQLite header, so reading it gives Damaged
    // and not an empty list.
    testing::WriteFile(path, QByteArray(4096, '\x5a'));
    ArchiveStore store(path);
    DownloadListModel model(store);
    QSignalSpy failures(&model, &DownloadListModel::loadFailed);
    model.fetchMore({});
    EXPECT_EQ(failures.count(), 1);
    // After a failure the model must stop offering more, or a view would go on asking and the same
    // error would be reported again and again.
    EXPECT_FALSE(model.canFetchMore({}));
    ASSERT_TRUE(model.lastError().has_value());
    EXPECT_EQ(model.lastError()->problem, Problem::Damaged);
    EXPECT_EQ(model.rowCount(), 0);

    // With the damaged file gone, reload() allows fetching again. The next fetch clears the error
    // and adds no failure, so a missing archive counts as an empty one.
    ASSERT_TRUE(QFile::remove(path));
    model.reload();
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_FALSE(model.lastError().has_value());
    EXPECT_EQ(failures.count(), 1);
}

TEST_F(DownloadListModelTest, ACutShortDownloadSaysSoAndAProtocolShowsItsNumber) {
    Download cut = samples::MakeDownload({{"HB", 200, 0}}, QDateTime::currentDateTime());
    // The first raw byte is the low byte of the announced count. It now says 10 while one result
    // is stored, and together with the cancelled end this gives both halves of the text expected
    // below.
    cut.rawBytes[0] = 10;
    cut.end = DownloadEnd::Cancelled;
    const auto id = store_.store(cut);
    ASSERT_TRUE(id.ok());
    ASSERT_TRUE(
        store_.issueProtocol(id.value(), QDateTime::currentDateTime(), QStringLiteral("ЛНК2"), {})
            .ok());
    // The download and its protocol went straight into the store, so the model learns of them only
    // by reading again.
    model_.reload();
    FetchAll();
    EXPECT_EQ(Cell(0, DownloadListModel::ResultCount),
              QStringLiteral("1 (объявлено прибором: 10, получено: 1; загрузка отменена)"));
    EXPECT_EQ(Cell(0, DownloadListModel::Protocol), QStringLiteral("ЛНК2-0001"));
    // A complete download shows its count alone and no protocol yet.
    EXPECT_EQ(Cell(1, DownloadListModel::ResultCount),
              QString::number(store_.load(Count).value().results.size()));
    EXPECT_EQ(Cell(1, DownloadListModel::Protocol), QString());
}

}  // namespace
}  // namespace archive
