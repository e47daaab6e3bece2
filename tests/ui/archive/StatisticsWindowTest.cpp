// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window over real downloads: its figures, tolerances typed
// into it and kept in the archive, marks, clipboard, chart pictures.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineSeries>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeZone>

#include "tests/archive/ArchiveFiles.h"
#include "tests/ui/archive/ArchiveUiFixture.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/StatisticsWindow.h"

namespace archive::ui {
namespace {

class StatisticsWindowTest : public testing::ArchiveUiTest {
protected:
    std::vector<Download> Downloads() const {
        // HRC 45.5, 46.0, 45.0 and 44.0 over two downloads; HB 200 and 210.
        const QDateTime time(QDate(2026, 10, 5), QTime(11, 30), QTimeZone(3 * 3600));
        return {samples::MakeDownload({{"HRC", 455, 1}, {"HB", 200, 0}, {"HRC", 460, 1}}, time),
                samples::MakeDownload({{"HRC", 450, 1}, {"HB", 210, 0}, {"HRC", 440, 1}},
                                      time.addSecs(600))};
    }
    QString Cell(StatisticsWindow& window, int row, int column) {
        return window.scaleTable()->item(row, column)->text();
    }
    // Typed, and kept or refused by the archive's worker.
    void Type(StatisticsWindow& window, int row, int column, const QString& text) {
        window.scaleTable()->item(row, column)->setText(text);
        EXPECT_TRUE(Settled(window));
    }
    static bool Settled(const StatisticsWindow& window) {
        return QTest::qWaitFor([&] { return window.settled(); }, 60000);
    }
    bool Marked(StatisticsWindow& window, int reading) {
        const QAbstractItemModel* model = window.readingTable()->model();
        return model->data(model->index(reading, 3), Qt::BackgroundRole).isValid();
    }

    ArchiveWorker worker_{[this] { return std::make_unique<ArchiveStore>(path_); }};
};

TEST_F(StatisticsWindowTest, FiguresPerScale) {
    StatisticsWindow window(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Статистика"));
    ASSERT_EQ(window.scaleTable()->rowCount(), 2);
    // HRC: mean 45.125, deviation sqrt(2.1875 / 3) = 0.8539.
    const QStringList hrc = {"HRC", "4",   "45.13", "0.85", "44.0", "46.0",
                             "2.0", "1.9", "",      "",     "—"};
    for (int column = 0; column < StatisticsWindow::ScaleColumnCount; ++column)
        EXPECT_EQ(Cell(window, 0, column), hrc[column]) << column;
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::Mean), QStringLiteral("205.0"));
    const QAbstractItemModel* readings = window.readingTable()->model();
    ASSERT_EQ(readings->rowCount(), 6);
    EXPECT_EQ(readings->data(readings->index(5, 3)).toString(), QStringLiteral("44.0"));
    EXPECT_EQ(readings->data(readings->index(4, 2)).toString(), QStringLiteral("HB"));
    EXPECT_EQ(readings->data(readings->index(4, 0)).toString(), QStringLiteral("05.10.2026 11:40"));
}

TEST_F(StatisticsWindowTest, TypedTolerancesAreKeptAndMarkTheReadingsOutside) {
    StatisticsWindow window(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    Type(window, 0, StatisticsWindow::LowerLimit, QStringLiteral("45,0"));
    Type(window, 0, StatisticsWindow::UpperLimit, QStringLiteral("45.5"));
    EXPECT_TRUE(log_.errors.isEmpty()) << log_.errors.join('\n').toStdString();
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::Outside), QStringLiteral("2 (50.0 %)"));
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::Outside), QStringLiteral("—"));
    const bool expected[] = {false, false, true, false, false, true};  // 46.0 and 44.0
    for (int reading = 0; reading < 6; ++reading)
        EXPECT_EQ(Marked(window, reading), expected[reading]) << reading;

    EXPECT_EQ(ArchiveStore(path_).tolerances().value(), (ToleranceTable{{"HRC", {45.0, 45.5}}}));
    // A new window starts with what was kept.
    StatisticsWindow again(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(again));
    EXPECT_EQ(Cell(again, 0, StatisticsWindow::LowerLimit), QStringLiteral("45"));
    EXPECT_EQ(Cell(again, 0, StatisticsWindow::Outside), QStringLiteral("2 (50.0 %)"));
    testing::Picture(again, QStringLiteral("statistics-window"));
}

TEST_F(StatisticsWindowTest, RefusedToleranceIsSaidAndUndone) {
    ASSERT_TRUE(store_.setTolerance("HB", {190.0, 220.0}).ok());
    StatisticsWindow window(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    const struct {
        int column;
        QString text;
    } cases[] = {{StatisticsWindow::LowerLimit, QStringLiteral("abc")},
                 {StatisticsWindow::LowerLimit, QStringLiteral("230")}};  // above the upper limit
    for (const auto& each : cases) {
        Type(window, 1, each.column, each.text);
        EXPECT_EQ(Cell(window, 1, StatisticsWindow::LowerLimit), QStringLiteral("190"));
    }
    EXPECT_EQ(log_.errors.size(), 2);
    EXPECT_EQ(ArchiveStore(path_).tolerances().value(), (ToleranceTable{{"HB", {190.0, 220.0}}}));

    Type(window, 1, StatisticsWindow::LowerLimit, QString());
    Type(window, 1, StatisticsWindow::UpperLimit, QString());
    EXPECT_TRUE(ArchiveStore(path_).tolerances().value().empty());
}

// The archive cannot keep a limit (its file read-only): the operator is
// told why, and the window shows the limits the archive still holds.
TEST_F(StatisticsWindowTest, ALimitTheArchiveRefusesIsSaidAndPutBack) {
    ASSERT_TRUE(store_.setTolerance("HB", {190.0, 220.0}).ok());
    StatisticsWindow window(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    ASSERT_EQ(Cell(window, 1, StatisticsWindow::LowerLimit), QStringLiteral("190"));
    // The worker's connection is open: its write-ahead log is locked too.
    archive::testing::Immutable readOnly(path_);
    archive::testing::Immutable log(path_ + QStringLiteral("-wal"));
    if (!readOnly.applied() || !log.applied()) GTEST_SKIP() << "chattr +i does not work here";
    Type(window, 1, StatisticsWindow::LowerLimit, QStringLiteral("205"));
    ASSERT_EQ(log_.errors.size(), 1);
    EXPECT_TRUE(log_.errors[0].startsWith(path_)) << log_.errors[0].toStdString();
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::LowerLimit), QStringLiteral("190"));
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::Outside), QStringLiteral("0 (0.0 %)"));
}

TEST_F(StatisticsWindowTest, CopyPutsTheFiguresOnTheClipboard) {
    StatisticsWindow window(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    window.copyToClipboard();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text, window.text());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Шкала\tЧисло\t")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("\r\nHRC\t4\t45.13\t0.85\t44.0\t46.0\t2.0\t1.9\t\t\t—\r\n")))
        << text.toStdString();
}

// A Russian spreadsheet takes "45,13" as a number and "45.13" as text: the
// copy uses the mark the CSV export chooses, limits included.
TEST_F(StatisticsWindowTest, CopyUsesTheLocalesDecimalMarkAndCarriesTheLimits) {
    ASSERT_TRUE(store_.setTolerance("HRC", {44.5, 46.0}).ok());
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    StatisticsWindow window(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    window.copyToClipboard();
    QLocale::setDefault(previous);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(
        QStringLiteral("\r\nHRC\t4\t45,13\t0,85\t44,0\t46,0\t2,0\t1,9\t44,5\t46\t1 (25,0 %)\r\n")))
        << text.toStdString();
}

// A 1024×600 screen less its title bar and panel holds the whole window;
// it opens no larger than the screen.
TEST_F(StatisticsWindowTest, FitsASmallScreen) {
    StatisticsWindow window(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    const QSize least = window.minimumSizeHint();
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 560);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
}

TEST_F(StatisticsWindowTest, ChartsFollowTheChosenScaleAndSaveAsPictures) {
    ASSERT_TRUE(store_.setTolerance("HRC", {44.5, 46.0}).ok());
    StatisticsWindow window(Downloads(), worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    window.show();
    QApplication::processEvents();
    // Run chart: readings, mean, two limits, the marked reading.
    EXPECT_EQ(window.runChartView()->chart()->series().size(), 5);
    const auto* readings = static_cast<QLineSeries*>(window.runChartView()->chart()->series()[0]);
    EXPECT_EQ(readings->points(), (QList<QPointF>{{1, 45.5}, {2, 46.0}, {3, 45.0}, {4, 44.0}}));

    log_.chosenFile = dir_.filePath(QStringLiteral("run.png"));
    ASSERT_TRUE(window.saveRunChart());
    EXPECT_GT(QImage(*log_.chosenFile).width(), 300);
    window.scaleChoice()->setCurrentIndex(1);
    EXPECT_TRUE(window.runChartView()->chart()->title().startsWith(QStringLiteral("HB")));
    log_.chosenFile = dir_.filePath(QStringLiteral("histogram.png"));
    ASSERT_TRUE(window.saveHistogram());
    EXPECT_GT(QImage(*log_.chosenFile).width(), 300);

    log_.chosenFile = dir_.filePath(QStringLiteral("no/folder/x.png"));
    EXPECT_FALSE(window.saveHistogram());
    ASSERT_EQ(log_.errors.size(), 1);
    EXPECT_TRUE(log_.errors[0].startsWith(*log_.chosenFile));
    log_.chosenFile.reset();
    EXPECT_FALSE(window.saveRunChart());
    EXPECT_EQ(log_.errors.size(), 1);
}

TEST_F(StatisticsWindowTest, ManyReadingsRenderReadably) {
    std::vector<Download> downloads;
    for (int i = 0; i < 4; ++i) {
        downloads.push_back(samples::MakeDownload(
            samples::VariedReadings(60, static_cast<unsigned>(i + 20)),
            QDateTime(QDate(2026, 10, 1 + i), QTime(8, 0), QTimeZone(3 * 3600))));
    }
    ASSERT_TRUE(store_.setTolerance("HRC", {44.0, 47.0}).ok());
    StatisticsWindow window(downloads, worker_, log_.Seam());
    ASSERT_TRUE(Settled(window));
    window.scaleChoice()->setCurrentIndex(window.scaleChoice()->findText(QStringLiteral("HRC")));
    const QImage picture = testing::Picture(window, QStringLiteral("statistics-window-many"));
    EXPECT_GE(picture.height(), 600);
}

}  // namespace
}  // namespace archive::ui
