// The archive window with the lab's server set: every station's downloads
// from the server while it answers, this station's own while it does not,
// said in the window; the station and upload columns, the station filter,
// and commands that get the archive their ids belong to.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimeZone>

#include "archive/Uploader.h"
#include "tests/archive/ServerFixture.h"
#include "tests/ui/archive/ArchiveUiFixture.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/ArchiveWindow.h"

namespace archive::ui {
namespace {

using namespace std::chrono_literals;
using archive::testing::WaitUntil;

const UploaderOptions Quick{.firstRetry = 50ms, .longestRetry = 400ms, .batch = 50};

Download Sample(int day, const char* description) {
    return samples::MakeDownload(
        samples::VariedReadings(4, static_cast<unsigned>(day)),
        QDateTime(QDate(2026, 9, day), QTime(10, 30), QTimeZone::systemTimeZone()), description,
        "\xd1\xe8\xe4\xee\xf0\xee\xe2");
}

class ArchiveWindowServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        actions_.saveToFile = [this](ArchiveWorker& from, DownloadId id) {
            calls_ << QStringLiteral("save %1 from %2").arg(id).arg(testing::PathThrough(from));
        };
        actions_.protocol = [this](ArchiveWorker& from, DownloadId id) {
            calls_ << QStringLiteral("protocol %1 from %2").arg(id).arg(testing::PathThrough(from));
        };
    }

    QString Cell(ArchiveWindow& window, int row, int column) {
        return window.model().data(window.model().index(row, column)).toString();
    }
    QStringList Column(ArchiveWindow& window, int column) {
        QStringList cells;
        for (int row = 0; row < window.model().rowCount(); ++row)
            cells << Cell(window, row, column);
        return cells;
    }
    void SelectFirst(ArchiveWindow& window) {
        window.table()->clearSelection();
        window.table()->selectionModel()->select(
            window.model().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("archive.sqlite"));
    ArchiveStore store_{path_, {.station = QStringLiteral("bench-1")}};
    testing::SeamLog log_;
    ArchiveActions actions_;
    QStringList calls_;
};

TEST_F(ArchiveWindowServerTest, WithTheServerUpItListsEveryStationsDownloads) {
    archive::testing::ServerDatabase database;
    ASSERT_TRUE(store_.store(Sample(1, "Shaft")).ok());
    ASSERT_TRUE(store_.store(Sample(3, "Gear")).ok());
    ASSERT_TRUE(ArchiveStore(database.address(), {.station = QStringLiteral("bench-2")})
                    .store(Sample(2, "\xc2\xe0\xeb"))
                    .ok());
    Uploader uploader(path_, database.address(), Quick);
    uploader.start();
    ASSERT_TRUE(
        WaitUntil([&] { return uploader.status().lastSuccess && uploader.status().pending == 0; }));

    ArchiveWindow window(store_, actions_, log_.Seam());
    window.shareThrough(uploader);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    ASSERT_TRUE(window.showsServer());
    EXPECT_TRUE(window.sourceLabel()->isVisible());
    EXPECT_TRUE(window.sourceLabel()->text().startsWith(QStringLiteral("Общий архив лаборатории")))
        << window.sourceLabel()->text().toStdString();
    EXPECT_FALSE(window.table()->isColumnHidden(DownloadListModel::Station));
    EXPECT_FALSE(window.table()->isColumnHidden(DownloadListModel::Upload));
    EXPECT_EQ(Column(window, DownloadListModel::Description),
              (QStringList{"Gear", "Вал", "Shaft"}));
    EXPECT_EQ(Column(window, DownloadListModel::Station),
              (QStringList{"bench-1", "bench-2", "bench-1"}));
    EXPECT_EQ(Column(window, DownloadListModel::Upload),
              (QStringList{"на сервере", "на сервере", "на сервере"}));
    EXPECT_EQ(window.model().headerData(DownloadListModel::Upload, Qt::Horizontal).toString(),
              QStringLiteral("Отправка"));
    testing::Picture(window, QStringLiteral("archive-window-server"));

    // The station filter offers the stations the server knows.
    QComboBox* stations = window.stationBox();
    ASSERT_EQ(stations->count(), 3);
    EXPECT_EQ(stations->itemText(0), QStringLiteral("Все станции"));
    EXPECT_EQ(stations->itemText(2), QStringLiteral("bench-2"));
    stations->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    EXPECT_EQ(Column(window, DownloadListModel::Description), QStringList{"Вал"});

    // Commands get the server's ids with the server; deleting is not offered.
    SelectFirst(window);
    window.saveButton()->click();
    window.deleteButton()->click();
    EXPECT_FALSE(window.deleteButton()->isEnabled());
    // Nor is a protocol of another station's download: the server refuses it.
    EXPECT_FALSE(window.protocolButton()->isEnabled());
    EXPECT_TRUE(log_.questions.isEmpty());
    ASSERT_EQ(calls_.size(), 1);
    EXPECT_EQ(calls_[0], QStringLiteral("save %1 from %2")
                             .arg(window.model().idAt(0).value())
                             .arg(window.shownStore().path()));
    EXPECT_TRUE(window.shownStore().isServer());
    EXPECT_TRUE(log_.errors.isEmpty());

    // A new download of this station shows once it is up.
    stations->setCurrentIndex(0);
    ASSERT_TRUE(store_.store(Sample(4, "Axle")).ok());
    uploader.nudge();
    ASSERT_TRUE(WaitUntil([&] { return window.model().rowCount() == 4; }));
    EXPECT_EQ(Cell(window, 0, DownloadListModel::Description), QStringLiteral("Axle"));
    SelectFirst(window);
    // Its protocol is numbered by this station's own archive, under the
    // download's id there, never by the server.
    ASSERT_TRUE(window.protocolButton()->isEnabled());
    window.protocolButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return calls_.size() == 2; }));
    const auto own = store_.list({.text = QStringLiteral("Axle")}, std::nullopt, 1).value();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(calls_[1], QStringLiteral("protocol %1 from %2").arg(own[0].id).arg(path_));
    EXPECT_TRUE(log_.errors.isEmpty()) << log_.errors.join('|').toStdString();
}

TEST_F(ArchiveWindowServerTest, WithTheServerDownItListsThisStationAndSaysSo) {
    archive::testing::OwnServer server;
    server.stop();
    ASSERT_TRUE(store_.store(Sample(1, "Shaft")).ok());
    ASSERT_TRUE(store_.store(Sample(2, "Gear")).ok());
    Uploader uploader(path_, server.address(), Quick);
    uploader.start();
    ASSERT_TRUE(WaitUntil([&] { return !uploader.status().lastError.isEmpty(); }));

    ArchiveWindow window(store_, actions_, log_.Seam());
    window.shareThrough(uploader);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    EXPECT_FALSE(window.showsServer());
    EXPECT_EQ(window.sourceLabel()->text(),
              QStringLiteral("Сервер архива недоступен, показаны только измерения этой станции"));
    // Why, for whoever looks closer.
    EXPECT_TRUE(window.sourceLabel()->toolTip().contains(uploader.server().display))
        << window.sourceLabel()->toolTip().toStdString();
    EXPECT_EQ(Column(window, DownloadListModel::Upload), (QStringList{"ожидает", "ожидает"}));
    EXPECT_EQ(Column(window, DownloadListModel::Station), (QStringList{"bench-1", "bench-1"}));
    SelectFirst(window);
    EXPECT_TRUE(window.deleteButton()->isEnabled());
    // Deleting this station's own asks why; without a reason nothing goes.
    window.deleteButton()->click();
    ASSERT_EQ(log_.questions.size(), 1);
    EXPECT_TRUE(log_.questions[0].startsWith(QStringLiteral("Удалить измерение из архива?\n")))
        << log_.questions[0].toStdString();
    ASSERT_TRUE(testing::WaitForList(window));
    EXPECT_EQ(window.model().rowCount(), 2);
    testing::Picture(window, QStringLiteral("archive-window-server-down"));
    // The uploader tells the inspector; the window shows no box of its own.
    EXPECT_TRUE(log_.errors.isEmpty());

    // Once the server is back, the window turns to it by itself and says so.
    server.start();
    ASSERT_TRUE(WaitUntil([&] { return window.showsServer(); }));
    ASSERT_TRUE(WaitUntil([&] { return window.model().rowCount() == 2; }));
    EXPECT_EQ(Column(window, DownloadListModel::Upload), (QStringList{"на сервере", "на сервере"}));
    ASSERT_TRUE(WaitUntil([&] { return window.sourceLabel()->text().startsWith("Сервер"); }));
    EXPECT_EQ(window.sourceLabel()->text(),
              QStringLiteral("Сервер архива снова доступен. Общий архив лаборатории (%1): "
                             "измерения всех станций")
                  .arg(uploader.server().display));
    // A list read again later is just the lab's.
    window.reload();
    ASSERT_TRUE(testing::WaitForList(window));
    ASSERT_TRUE(WaitUntil([&] { return window.sourceLabel()->text().startsWith("Общий"); }));
}

}  // namespace
}  // namespace archive::ui
