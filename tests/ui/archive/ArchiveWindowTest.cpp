// SPDX-License-Identifier: GPL-3.0-or-later
// The archive window over a real archive: lines, search, period, the
// buttons' callbacks with the selected downloads, and its picture.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeZone>

#include "tests/ui/archive/ArchiveUiFixture.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/ArchiveWindow.h"

namespace archive::ui {
namespace {

// Drives the archive window over twelve stored downloads and checks its model, its widgets and two
// records: calls_, a line of text for each callback the window made, and log_, what it asked or
// reported. SetUp stores one download a day in date order, and the tests rely on a new archive
// giving them ids 1 to 12, so row r of the full list, newest first, holds id 12 - r. The list is
// read on workers, so a test calls WaitForList after opening the window or changing a filter,
// before it looks at the rows.
class ArchiveWindowTest : public testing::ArchiveUiTest {
protected:
    void SetUp() override {
        // 12 downloads, one a day from 1 August, every third by "Сидоров".
        std::vector<Download> downloads;
        const char* parts[] = {"\xc2\xe0\xeb \xf0\xee\xf2\xee\xf0\xe0",
                               "\xd8\xe5\xf1\xf2\xe5\xf0\xed\xff",
                               "\xca\xee\xf0\xef\xf3\xf1 \xf0\xe5\xe4\xf3\xea\xf2\xee\xf0\xe0"};
        // Download i falls on day 1 + i and takes name i % 3 and number 100 + i. For i = 11 that
        // is 12 August, the third name and number 111, the line expected at the top. The first
        // name and the first operator both go with i % 3 == 0, so a search for either finds the
        // same four downloads.
        for (int i = 0; i < 12; ++i) {
            downloads.push_back(samples::MakeDownload(
                samples::VariedReadings(5 + i, static_cast<unsigned>(i)),
                QDateTime(QDate(2026, 8, 1 + i), QTime(9, 15), QTimeZone::systemTimeZone()),
                std::string(parts[i % 3]) + " \xb9" + std::to_string(100 + i),
                i % 3 == 0 ? "\xd1\xe8\xe4\xee\xf0\xee\xe2" : "\xca\xf3\xe7\xed\xe5\xf6\xee\xe2"));
        }
        ASSERT_TRUE(store_.storeAll(downloads).ok());
        // Each call names the archive its ids belong to, unless it is this
        // station's own.
        auto single = [this](const char* what) {
            // Keeps the bare pointer, which holds because only string literals are passed in.
            return [this, what](ArchiveWorker& from, DownloadId id) {
                // Where runs the event loop until the worker has told its path, so the line is
                // added before the callback returns.
                calls_
                    << QStringLiteral("%1 %2%3").arg(QLatin1String(what)).arg(id).arg(Where(from));
            };
        };
        actions_.open = single("open");
        actions_.saveToFile = single("save");
        actions_.print = single("print");
        auto several = [this](const char* what) {
            // The auto& lets one lambda serve callbacks that pass a store as well as those that
            // pass a worker; Where has an overload for each.
            return [this, what](auto& from, const std::vector<DownloadId>& ids) {
                QStringList list;
                for (const DownloadId id : ids) list << QString::number(id);
                // The ids are joined in the order the window hands them over, unsorted, so the
                // tests can check that order too.
                calls_ << QStringLiteral("%1 %2%3").arg(QLatin1String(what),
                                                        list.join(QLatin1Char(',')), Where(from));
            };
        };
        actions_.exportCsv = several("csv");
        actions_.statistics = several("statistics");
    }

    void Select(ArchiveWindow& window, std::initializer_list<int> rows) {
        window.table()->clearSelection();
        // Select without Clear adds each row to the selection, which is why the old one is cleared
        // first.
        for (const int row : rows)
            window.table()->selectionModel()->select(
                window.model().index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QString Where(const ArchiveStore& from) const { return Where(from.path()); }
    QString Where(ArchiveWorker& from) const { return Where(testing::PathThrough(from)); }
    // Empty for this station's own archive, so the usual entry is just "save 10". A worker that
    // does not answer gives an empty path, which still differs and leaves a trailing " from ".
    QString Where(const QString& path) const {
        return path == store_.path() ? QString() : QStringLiteral(" from ") + path;
    }

    ArchiveActions actions_;
    QStringList calls_;
};

TEST_F(ArchiveWindowTest, ListsTheArchiveNewestFirstAndReadsWell) {
    ArchiveWindow window(store_, actions_, log_.Seam());
    ASSERT_TRUE(testing::WaitForList(window));
    // Picture also shows the window, which this test does not do itself.
    const QImage picture = testing::Picture(window, QStringLiteral("archive-window"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Архив измерений"));
    ASSERT_EQ(window.model().rowCount(), 12);
    EXPECT_EQ(
        window.model().data(window.model().index(0, DownloadListModel::Description)).toString(),
        QStringLiteral("Корпус редуктора №111"));
    EXPECT_EQ(window.model().data(window.model().index(0, DownloadListModel::Time)).toString(),
              QStringLiteral("12.08.2026 09:15:00"));
    EXPECT_GE(picture.width(), 800);
    EXPECT_TRUE(log_.errors.isEmpty());
}

TEST_F(ArchiveWindowTest, WithoutAServerNothingOfTheServerShows) {
    ArchiveWindow window(store_, actions_, log_.Seam());
    // isVisible() is false for any child of a window that is not shown, so without this the two
    // visibility checks below would prove nothing.
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    EXPECT_TRUE(window.table()->isColumnHidden(DownloadListModel::Station));
    EXPECT_TRUE(window.table()->isColumnHidden(DownloadListModel::Upload));
    EXPECT_FALSE(window.stationBox()->isVisible());
    EXPECT_FALSE(window.sourceLabel()->isVisible());
    EXPECT_FALSE(window.showsServer());
    // Compares addresses: the window has to use the very store it was given, not another one on
    // the same path.
    EXPECT_EQ(&window.shownStore(), &store_);
}

TEST_F(ArchiveWindowTest, ButtonsHandTheSelectionToTheirCallbacks) {
    ArchiveWindow window(store_, actions_, log_.Seam());
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    QPushButton* buttons[] = {window.saveButton(), window.printButton(), window.exportButton(),
                              window.statisticsButton()};
    // Nothing is selected after loading, so no button may be enabled yet.
    for (QPushButton* button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();

    // Row 2 holds id 12 - 2 = 10.
    Select(window, {2});
    for (QPushButton* button : buttons) {
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
        button->click();
    }
    EXPECT_EQ(calls_, (QStringList{"save 10", "print 10", "csv 10", "statistics 10"}));

    calls_.clear();
    // Rows 4, 0 and 1 hold ids 8, 12 and 11, yet the callbacks are to get 12,11,8: the order of
    // the list, not of the selecting.
    Select(window, {4, 0, 1});
    EXPECT_FALSE(window.saveButton()->isEnabled());
    EXPECT_FALSE(window.printButton()->isEnabled());
    // click() does nothing on a disabled button, so save and print, which take a single download,
    // leave no entry.
    for (QPushButton* button : buttons) button->click();
    EXPECT_EQ(calls_, (QStringList{"csv 12,11,8", "statistics 12,11,8"}));
}

TEST_F(ArchiveWindowTest, EnterOnALineOpensIt) {
    ArchiveWindow window(store_, actions_, log_.Seam());
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    // Enter acts on the current line, here row 3 with id 12 - 3 = 9.
    window.table()->setCurrentIndex(window.model().index(3, 1));
    QTest::keyClick(window.table(), Qt::Key_Return);
    EXPECT_EQ(calls_, QStringList{"open 9"});
}

TEST_F(ArchiveWindowTest, SearchAndPeriodNarrowTheList) {
    ArchiveWindow window(store_, actions_, log_.Seam());
    window.show();
    // Typed in lower case while the stored name has a capital, so the match has to ignore case in
    // Cyrillic too.
    window.searchBox()->setText(QStringLiteral("сидоров"));
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    ASSERT_EQ(window.model().rowCount(), 4);  // days 1, 4, 7, 10
    EXPECT_EQ(window.model().idAt(0), 10);

    window.searchBox()->setText(QStringLiteral("вал"));
    // Setting the dates alone must not filter; only the check box turns the period on.
    window.fromDate()->setDate(QDate(2026, 8, 3));
    window.toDate()->setDate(QDate(2026, 8, 7));
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    EXPECT_EQ(window.model().rowCount(), 4);  // the period is not on yet
    window.periodBox()->setChecked(true);
    QApplication::processEvents();
    ASSERT_TRUE(testing::WaitForList(window));
    // "Вал" is on days 1, 4, 7 and 10; from the 3rd to the 7th, both whole.
    ASSERT_EQ(window.model().rowCount(), 2);
    // The download of the 7th is at 09:15, so it is found only if the last date counts to the end
    // of its day.
    EXPECT_EQ(window.model().idAt(0), 7);
    EXPECT_EQ(window.model().idAt(1), 4);
    testing::Picture(window, QStringLiteral("archive-window-filtered"));
}

TEST_F(ArchiveWindowTest, UnreadableArchiveIsShownThroughTheSeam) {
    const QString path = dir_.filePath(QStringLiteral("damaged.sqlite"));
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // These bytes lack the header of an SQLite file, so reading it as a database fails. Closing
    // the file puts them on disk before the store is made.
    damaged.write(QByteArray(2048, 'x'));
    damaged.close();
    ArchiveStore store(path);
    ArchiveWindow window(store, actions_, log_.Seam());
    window.show();
    QApplication::processEvents();
    // A failed read has to settle the window as well, or this wait would run out its minute.
    ASSERT_TRUE(testing::WaitForList(window));
    // Exactly one message, however many reads the window tried, and it begins with the damaged
    // file's path.
    ASSERT_EQ(log_.errors.size(), 1);
    EXPECT_TRUE(log_.errors[0].startsWith(path)) << log_.errors[0].toStdString();
    EXPECT_EQ(window.model().rowCount(), 0);
}

}  // namespace
}  // namespace archive::ui
