// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window over real downloads: its figures, each download
// judged by its own limits, limits typed into it set in the archive, marks,
// clipboard, chart pictures.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineSeries>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QThread>
#include <QTimeZone>
#include <QValueAxis>

#include "tests/archive/ArchiveFiles.h"
#include "tests/ui/archive/ArchiveUiFixture.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/ChartPane.h"
#include "ui/archive/StatisticsCharts.h"
#include "ui/archive/StatisticsWindow.h"

namespace archive::ui {
namespace {

// The chart a window's chart view shows.
QChart* ChartIn(QWidget* view) {
    auto* chartView = qobject_cast<QChartView*>(view);
    return chartView ? chartView->chart() : nullptr;
}

// Drives StatisticsWindow over downloads that have gone through a real archive file. A test stores
// downloads through store_, which gives them the limits in force at that moment, so any
// setTolerance has to come first; the loaded copies then go to the window with worker_ and the
// seam of log_. Limits typed into the scale table are set by the worker, and LimitsSet waits for
// that before anything is checked. Outcomes are read from the window's cells and marks, from the
// archive opened anew, and from log_, which also supplies the operator's answers, reasons and
// chosen files. The last test builds a chart directly, with neither window nor archive.
class StatisticsWindowTest : public testing::ArchiveUiTest {
protected:
    // Stored now, so each gets the limits in force, and read back as the
    // archive window hands them over.
    std::vector<Download> Stored(const std::vector<Download>& downloads) {
        std::vector<Download> stored;
        for (const Download& download : downloads)
            stored.push_back(store_.load(store_.store(download).value()).value());
        return stored;
    }
    // A reading is its scale, its digits without the point, and the number of decimals: {"HRC",
    // 455, 1} is 45.5 and {"HB", 200, 0} is 200.
    Download First() const {
        const QDateTime time(QDate(2026, 10, 5), QTime(11, 30), QTimeZone(3 * 3600));
        return samples::MakeDownload({{"HRC", 455, 1}, {"HB", 200, 0}, {"HRC", 460, 1}}, time);
    }
    Download Second() const {
        const QDateTime time(QDate(2026, 10, 5), QTime(11, 40), QTimeZone(3 * 3600));
        return samples::MakeDownload({{"HRC", 450, 1}, {"HB", 210, 0}, {"HRC", 440, 1}}, time);
    }
    // HRC 45.5, 46.0, 45.0 and 44.0 over two downloads; HB 200 and 210.
    std::vector<Download> Downloads() { return Stored({First(), Second()}); }
    // The limits typed have been set in the archive and the window told.
    bool LimitsSet(const StatisticsWindow& window) {
        // The outcome reaches the window through the event loop, so events are processed while
        // waiting; the pause keeps the loop from spinning, and the deadline turns a hang into a
        // failure. True says only that nothing is being set any more: a refused or failed change
        // ends the wait as well, so callers check log_.errors or the limits themselves.
        for (QDeadlineTimer limit(60000); window.settingLimits() && !limit.hasExpired();
             QThread::msleep(2))
            QApplication::processEvents();
        return !window.settingLimits();
    }
    // Reads through a store of its own, so the answer is what the archive holds and not what the
    // window or its copies of the downloads say.
    ToleranceTable LimitsOf(DownloadId id) const {
        return ArchiveStore(path_).load(id).value().limits;
    }
    QString Cell(StatisticsWindow& window, int row, int column) {
        return window.scaleTable()->item(row, column)->text();
    }
    // Setting an item's text raises the table's change signal as an edit by hand does, so the
    // window's checks and questions have run by the time this returns. Only the writing to the
    // archive is still to be waited for.
    void Type(StatisticsWindow& window, int row, int column, const QString& text) {
        window.scaleTable()->item(row, column)->setText(text);
    }
    // Rows run over the readings of all scales, counted from 0, and column 3 is the value. An
    // unmarked cell gives no background at all, hence an invalid variant.
    bool Marked(StatisticsWindow& window, int reading) {
        const QAbstractItemModel* model = window.readingTable()->model();
        return model->data(model->index(reading, 3), Qt::BackgroundRole).isValid();
    }

    // The path is copied into the factory, so making the store does not reach back into the
    // fixture.
    ArchiveWorker worker_{[path = path_] { return std::make_unique<ArchiveStore>(path); }};
};

TEST_F(StatisticsWindowTest, FiguresPerScale) {
    StatisticsWindow window(Downloads(), &worker_, log_.Seam());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Статистика"));
    ASSERT_EQ(window.scaleTable()->rowCount(), 2);
    // HRC: mean 45.125, deviation sqrt(2.1875 / 3) = 0.8539.
    // Several downloads: no uncertainty stated.
    const QStringList hrc = {"HRC", "4",   "45.13", "0.85", "44.0", "46.0",
                             "2.0", "1.9", "",      "",     "—",    "—",   "—"};
    for (int column = 0; column < StatisticsWindow::ScaleColumnCount; ++column)
        EXPECT_EQ(Cell(window, 0, column), hrc[column]) << column;
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::Mean), QStringLiteral("205.0"));
    const QAbstractItemModel* readings = window.readingTable()->model();
    ASSERT_EQ(readings->rowCount(), 6);
    EXPECT_EQ(readings->data(readings->index(5, 3)).toString(), QStringLiteral("44.0"));
    EXPECT_EQ(readings->data(readings->index(4, 2)).toString(), QStringLiteral("HB"));
    EXPECT_EQ(readings->data(readings->index(4, 0)).toString(), QStringLiteral("05.10.2026 11:40"));
}

// One download with its tester's check states each mean's expanded
// uncertainty as the protocol does, the mean with it in the tooltip; a
// scale without a check says why there is none.
TEST_F(StatisticsWindowTest, EachMeanStatesItsUncertaintyFromTheDownloadsCheck) {
    const Download download = samples::MakeDownload(
        {{"HLD", 750, 0}, {"HLD", 752, 0}, {"HLD", 754, 0}, {"HB", 200, 0}, {"HB", 204, 0}},
        QDateTime(QDate(2027, 1, 5), QTime(9, 0), QTimeZone(3 * 3600)));
    const ReferenceBlock block{"B", "HLD", 760, 4, 6, 6, "", std::nullopt};
    const std::vector<ScaleCheck> checks = {
        {"HLD", block, QDateTime(QDate(2027, 1, 5), QTime(8, 0)),
         CheckOutcome{3, 0, 761, 1, 4, 2.0, true}, CheckStanding::Valid, 1, 41},
        {"HB", std::nullopt, {}, std::nullopt, CheckStanding::NoCheck, 1, std::nullopt}};
    StatisticsWindow window({download}, nullptr, log_.Seam(), {}, checks);
    const QTableWidget& table = *window.scaleTable();
    // 1.3213 · 2 / √3 twice, 4 / 2 and 1 / (2√3): U = 5.91, stated as 6.0.
    EXPECT_EQ(table.item(0, StatisticsWindow::Uncertainty)->text(), QStringLiteral("6.0"));
    EXPECT_EQ(table.item(0, StatisticsWindow::Uncertainty)->toolTip(),
              QStringLiteral("752.0 ± 6.0 HLD (k = 2)"));
    EXPECT_EQ(table.item(1, StatisticsWindow::Uncertainty)->text(), QStringLiteral("—"));
    EXPECT_EQ(table.item(1, StatisticsWindow::Uncertainty)->toolTip(),
              QStringLiteral("не определена: нет проверки прибора по мере этой шкалы"));
}

TEST_F(StatisticsWindowTest, TypedLimitsAreSetForEachDownloadShownAfterAsking) {
    const std::vector<Download> downloads = Downloads();
    StatisticsWindow window(downloads, &worker_, log_.Seam());
    QSignalSpy changed(&window, &StatisticsWindow::limitsChanged);
    // A comma is taken as the decimal mark here, a point in the next limit typed. Each edit is a
    // change of its own and is waited for before the next.
    Type(window, 0, StatisticsWindow::LowerLimit, QStringLiteral("45,0"));
    ASSERT_TRUE(LimitsSet(window));
    Type(window, 0, StatisticsWindow::UpperLimit, QStringLiteral("45.5"));
    ASSERT_TRUE(LimitsSet(window));
    EXPECT_TRUE(log_.errors.isEmpty()) << log_.errors.join('\n').toStdString();
    EXPECT_EQ(changed.count(), 2);  // the archive window's verdicts follow
    ASSERT_EQ(log_.questions.size(), 2);
    // The question names the whole pair, with the lower limit typed before, and drops needless
    // decimals: "45,0" comes back as 45.
    EXPECT_TRUE(log_.questions[1].contains(QStringLiteral("45 … 45.5")))
        << log_.questions[1].toStdString();
    // 46.0 and 44.0 are outside, 2 of 4. The readings of 45.0 and 45.5 equal the limits and count
    // as within. HB was given no limits and keeps its dash.
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::Outside), QStringLiteral("2 (50.0 %)"));
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::Outside), QStringLiteral("—"));
    const bool expected[] = {false, false, true, false, false, true};  // 46.0 and 44.0
    for (int reading = 0; reading < 6; ++reading)
        EXPECT_EQ(Marked(window, reading), expected[reading]) << reading;

    EXPECT_TRUE(log_.questions[1].endsWith(
        QStringLiteral("Новые измерения без объекта по шкале HRC получат те же допуски.")))
        << log_.questions[1].toStdString();
    // Each download's own limits, journaled; and those of new downloads
    // without an object.
    for (const Download& download : downloads)
        EXPECT_EQ(LimitsOf(*download.id), (ToleranceTable{{"HRC", {45.0, 45.5}}}));
    // Two edits over two downloads make four entries, one for each download and edit. The cap of
    // 10 leaves room for a surplus entry to show.
    EXPECT_EQ(ArchiveStore(path_).journal({.kind = JournalKind::LimitsSet}, 10).value().size(), 4u);
    EXPECT_EQ(ArchiveStore(path_).tolerances().value(), (ToleranceTable{{"HRC", {45.0, 45.5}}}));
    // A new window over the downloads as stored starts with their limits.
    std::vector<Download> again;
    for (const Download& download : downloads) again.push_back(store_.load(*download.id).value());
    StatisticsWindow reopened(again, &worker_, log_.Seam());
    EXPECT_EQ(Cell(reopened, 0, StatisticsWindow::LowerLimit), QStringLiteral("45"));
    EXPECT_EQ(Cell(reopened, 0, StatisticsWindow::Outside), QStringLiteral("2 (50.0 %)"));
    testing::Picture(reopened, QStringLiteral("statistics-window"));
}

// Limits typed over downloads of which one has a protocol are set only with
// a reason, which every change journals; without one nothing changes.
TEST_F(StatisticsWindowTest, LimitsOverADownloadWithAProtocolAreSetOnlyWithAReason) {
    std::vector<Download> downloads = Downloads();
    ASSERT_TRUE(store_.issueProtocol(*downloads[0].id, QDateTime::currentDateTime(), {}, {}).ok());
    // Loaded again, because the copy in the list was taken before the protocol was issued.
    downloads[0] = store_.load(*downloads[0].id).value();
    StatisticsWindow window(downloads, &worker_, log_.Seam());
    // An empty reason plays the operator who gives none when asked.
    log_.reason.reset();
    Type(window, 0, StatisticsWindow::LowerLimit, QStringLiteral("45"));
    // Nothing was handed to the worker, so there is nothing to wait for and the cell is already
    // back to empty.
    EXPECT_FALSE(window.settingLimits());
    ASSERT_EQ(log_.reasonsAsked, std::vector{ReasonFor::Changing});
    EXPECT_TRUE(
        log_.questions.back().contains(QStringLiteral("Протоколы выпущены для измерений: 1")))
        << log_.questions.back().toStdString();
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::LowerLimit), QString());
    // The download without a protocol is left alone too: the change is made for both or for
    // neither.
    for (const Download& download : downloads) EXPECT_TRUE(LimitsOf(*download.id).empty());

    log_.reason = QStringLiteral("по чертежу изм. Б");
    Type(window, 0, StatisticsWindow::LowerLimit, QStringLiteral("45"));
    ASSERT_TRUE(LimitsSet(window));
    EXPECT_TRUE(log_.errors.isEmpty()) << log_.errors.join('\n').toStdString();
    // Only a lower limit was typed, so the upper side stays open in both downloads.
    for (const Download& download : downloads)
        EXPECT_EQ(LimitsOf(*download.id), (ToleranceTable{{"HRC", {45.0, std::nullopt}}}));
    const auto journaled =
        ArchiveStore(path_).journal({.kind = JournalKind::LimitsSet}, 10).value();
    // One edit over two downloads gives two entries, and the refused attempt before it left none.
    ASSERT_EQ(journaled.size(), 2u);
    for (const JournalEntry& entry : journaled) EXPECT_EQ(entry.reason, *log_.reason);
}

TEST_F(StatisticsWindowTest, RefusedLimitsAreSaidOrDeclinedAndUndone) {
    // Set before the downloads are stored, so that both carry 190 … 220.
    ASSERT_TRUE(store_.setTolerance("HB", {190.0, 220.0}).ok());
    const std::vector<Download> downloads = Downloads();
    StatisticsWindow window(downloads, &worker_, log_.Seam());
    const struct {
        int column;
        QString text;
    } cases[] = {{StatisticsWindow::LowerLimit, QStringLiteral("abc")},
                 {StatisticsWindow::LowerLimit, QStringLiteral("230")}};  // above the upper limit
    // Neither text gets as far as a question: "abc" is no number, and 230 would lie above the
    // upper limit of 220. The cell is back at 190 as soon as Type returns.
    for (const auto& each : cases) {
        Type(window, 1, each.column, each.text);
        EXPECT_EQ(Cell(window, 1, StatisticsWindow::LowerLimit), QStringLiteral("190"));
    }
    EXPECT_EQ(log_.errors.size(), 2);
    EXPECT_TRUE(log_.questions.isEmpty());

    // Declined: nothing changes, in the window or the archive.
    log_.answer = false;
    // Emptying a cell asks for that limit to be taken away, and this needs the operator's consent
    // like any other change.
    Type(window, 1, StatisticsWindow::LowerLimit, QString());
    EXPECT_FALSE(window.settingLimits());
    EXPECT_EQ(log_.questions.size(), 1);
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::LowerLimit), QStringLiteral("190"));
    for (const Download& download : downloads)
        EXPECT_EQ(LimitsOf(*download.id), (ToleranceTable{{"HB", {190.0, 220.0}}}));

    log_.answer = true;
    // Taken away one side at a time: after the first edit only the upper 220 is left, after the
    // second HB drops out of the limits altogether, which is why the table is empty and the count
    // outside a dash.
    Type(window, 1, StatisticsWindow::LowerLimit, QString());
    ASSERT_TRUE(LimitsSet(window));
    Type(window, 1, StatisticsWindow::UpperLimit, QString());
    ASSERT_TRUE(LimitsSet(window));
    for (const Download& download : downloads) EXPECT_TRUE(LimitsOf(*download.id).empty());
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::Outside), QStringLiteral("—"));
}

// Two downloads judged by different limits: the readings outside add up
// each one's own judgement, and the window shows no one pair of limits.
TEST_F(StatisticsWindowTest, DownloadsWithDifferentLimitsAreEachJudgedByTheirOwn) {
    ASSERT_TRUE(store_.setTolerance("HRC", {45.0, 46.0}).ok());
    std::vector<Download> downloads = Stored({First()});  // 45.5 and 46.0: both within
    // Changed between the two stores: the first download keeps 45.0 … 46.0, the second gets 44.5 …
    // 45.5.
    ASSERT_TRUE(store_.setTolerance("HRC", {44.5, 45.5}).ok());
    const std::vector<Download> second = Stored({Second()});  // 45.0 within, 44.0 outside
    downloads.push_back(second.front());
    StatisticsWindow window(downloads, &worker_, log_.Seam());
    // The one reading outside is counted against all four HRC readings of both downloads, hence 25
    // %.
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::Outside), QStringLiteral("1 (25.0 %)"));
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::LowerLimit), QStringLiteral("различаются"));
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::UpperLimit), QStringLiteral("различаются"));
    // Only 44.0 is outside; by the second's limits 46.0 would have been too.
    const bool expected[] = {false, false, false, false, false, true};
    for (int reading = 0; reading < 6; ++reading)
        EXPECT_EQ(Marked(window, reading), expected[reading]) << reading;
    // The copied text carries the same word in both limit columns, so neither download's pair
    // passes for the common one.
    EXPECT_TRUE(window.text().contains(QStringLiteral(
        "\r\nHRC\t4\t45.13\t0.85\t44.0\t46.0\t2.0\t1.9\tразличаются\tразличаются\t1 (25.0 %)\r\n")))
        << window.text().toStdString();
    testing::Picture(window, QStringLiteral("statistics-window-differing-limits"));

    // Typing one pair sets it for both, and they are judged alike again.
    Type(window, 0, StatisticsWindow::UpperLimit, QStringLiteral("46"));
    ASSERT_TRUE(LimitsSet(window));
    // The lower cell showed a word, not a number, and was not typed over. The new pair therefore
    // has an open lower side for both downloads, and neither keeps its former 45.0 or 44.5.
    for (const Download& download : downloads)
        EXPECT_EQ(LimitsOf(*download.id), (ToleranceTable{{"HRC", {std::nullopt, 46.0}}}));
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::LowerLimit), QString());
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::UpperLimit), QStringLiteral("46"));
    // 46.0 equals the new upper limit and is within; 44.0 no longer has a lower limit to fall
    // below.
    EXPECT_EQ(Cell(window, 0, StatisticsWindow::Outside), QStringLiteral("0 (0.0 %)"));
}

// Limits typed while inspecting shafts are the shafts' from then on: a
// later batch of gears has none, a later batch of shafts has them. Shown
// together, batches of two objects change no object's limits.
TEST_F(StatisticsWindowTest, TypedLimitsBecomeTheirObjectsAndNoOtherObjects) {
    const TestObject shaft{"\xc2\xe0\xeb", ""};                     // "Вал"
    const TestObject gear{"\xd8\xe5\xf1\xf2\xe5\xf0\xed\xff", ""};  // "Шестерня"
    for (const TestObject& object : {shaft, gear}) ASSERT_TRUE(store_.addObject(object).ok());
    // The object is put on the download before it is stored, since storing is what picks the
    // limits: those of its object when it has one.
    const auto of = [this](Download download, const TestObject& object) {
        download.object = object;
        return Stored({download}).front();
    };
    StatisticsWindow shafts({of(First(), shaft)}, &worker_, log_.Seam());
    Type(shafts, 0, StatisticsWindow::LowerLimit, QStringLiteral("42"));
    ASSERT_TRUE(LimitsSet(shafts));
    Type(shafts, 0, StatisticsWindow::UpperLimit, QStringLiteral("50"));
    ASSERT_TRUE(LimitsSet(shafts));
    ASSERT_TRUE(log_.errors.isEmpty()) << log_.errors.join('\n').toStdString();
    EXPECT_TRUE(log_.questions.back().endsWith(
        QStringLiteral("Новые измерения объекта Вал по шкале HRC получат те же допуски.")))
        << log_.questions.back().toStdString();

    // Stored after the shafts got their limits, so a limit leaking from one object to another
    // would show here.
    const Download gears = of(Second(), gear);
    EXPECT_TRUE(gears.limits.empty());
    StatisticsWindow gearsShown({gears}, &worker_, log_.Seam());
    EXPECT_EQ(Cell(gearsShown, 0, StatisticsWindow::LowerLimit), QString());
    EXPECT_EQ(Cell(gearsShown, 0, StatisticsWindow::Outside), QStringLiteral("—"));
    const Download nextShafts = of(Second(), shaft);
    EXPECT_EQ(nextShafts.limits, (ToleranceTable{{"HRC", {42.0, 50.0}}}));
    // The limits for downloads without an object are kept apart from those of objects, and typing
    // over shafts leaves them empty.
    EXPECT_TRUE(ArchiveStore(path_).tolerances().value().empty());

    // The log still holds the questions about the shafts, so the new one is counted from here.
    const auto questions = log_.questions.size();
    // The shafts come with 42 … 50 and the gears with none. The edit below reaches both downloads,
    // yet as they are of different objects the question promises nothing for new downloads.
    StatisticsWindow both({nextShafts, gears}, &worker_, log_.Seam());
    Type(both, 0, StatisticsWindow::UpperLimit, QStringLiteral("45"));
    ASSERT_TRUE(LimitsSet(both));
    ASSERT_EQ(log_.questions.size(), questions + 1);
    EXPECT_FALSE(log_.questions.back().contains(QStringLiteral("Новые измерения")))
        << log_.questions.back().toStdString();
    // The gears on show did get the limit of 45; what follows checks that their object did not,
    // and that the shafts' object still has 42 … 50.
    EXPECT_EQ(LimitsOf(*gears.id), (ToleranceTable{{"HRC", {std::nullopt, 45.0}}}));
    EXPECT_EQ(ArchiveStore(path_).objectTolerances(shaft.designation).value(),
              (ToleranceTable{{"HRC", {42.0, 50.0}}}));
    EXPECT_TRUE(ArchiveStore(path_).objectTolerances(gear.designation).value().empty());
}

// The archive cannot keep the limits (its file read-only): the operator is
// told why, and the window shows the limits the downloads still have.
TEST_F(StatisticsWindowTest, LimitsTheArchiveRefusesAreSaidAndPutBack) {
    ASSERT_TRUE(store_.setTolerance("HB", {190.0, 220.0}).ok());
    StatisticsWindow window(Downloads(), &worker_, log_.Seam());
    ASSERT_EQ(Cell(window, 1, StatisticsWindow::LowerLimit), QStringLiteral("190"));
    // The fixture's store holds the file open: its write-ahead log is locked too.
    archive::testing::Immutable readOnly(path_);
    archive::testing::Immutable log(path_ + QStringLiteral("-wal"));
    // Making a file immutable takes privileges and a file system that supports it. Without them
    // the write would succeed and the test would prove nothing, so it is skipped.
    if (!readOnly.applied() || !log.applied()) GTEST_SKIP() << "chattr +i does not work here";
    Type(window, 1, StatisticsWindow::LowerLimit, QStringLiteral("205"));
    // Here the wait ends with a failure: the window stops setting limits whether or not the
    // archive took them.
    ASSERT_TRUE(LimitsSet(window));
    ASSERT_EQ(log_.errors.size(), 1);
    EXPECT_TRUE(log_.errors[0].startsWith(path_)) << log_.errors[0].toStdString();
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::LowerLimit), QStringLiteral("190"));
    // Judged by 190 … 220 again, 200 and 210 are both within; had 205 stayed in force, 200 would
    // be outside and the cell would read 1 (50.0 %).
    EXPECT_EQ(Cell(window, 1, StatisticsWindow::Outside), QStringLiteral("0 (0.0 %)"));
}

TEST_F(StatisticsWindowTest, CopyPutsTheFiguresOnTheClipboard) {
    StatisticsWindow window(Downloads(), &worker_, log_.Seam());
    window.copyToClipboard();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text, window.text());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Шкала\tЧисло\t")));
    // Rows end in CR LF and cells are parted by tabs. Limits that are not set stay as empty cells,
    // so the last column keeps its place.
    EXPECT_TRUE(
        text.contains(QStringLiteral("\r\nHRC\t4\t45.13\t0.85\t44.0\t46.0\t2.0\t1.9\t\t\t—\r\n")))
        << text.toStdString();
}

// A Russian spreadsheet takes "45,13" as a number and "45.13" as text: the
// copy uses the mark the CSV export chooses, limits included.
TEST_F(StatisticsWindowTest, CopyUsesTheLocalesDecimalMarkAndCarriesTheLimits) {
    ASSERT_TRUE(store_.setTolerance("HRC", {44.5, 46.0}).ok());
    // Holds the default locale as it was. The default belongs to the whole process, so it is put
    // back right after the copy, before any check; left Russian, it would put commas into the
    // figures other tests expect with points.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    StatisticsWindow window(Downloads(), &worker_, log_.Seam());
    window.copyToClipboard();
    QLocale::setDefault(previous);
    const QString text = QGuiApplication::clipboard()->text();
    // The mark changes in the percentage and the limits too. The upper limit stays 46 as it was
    // set, while the largest reading shows its decimal as 46,0. Only 44,0 lies below 44,5, which
    // is 1 of 4.
    EXPECT_TRUE(text.contains(
        QStringLiteral("\r\nHRC\t4\t45,13\t0,85\t44,0\t46,0\t2,0\t1,9\t44,5\t46\t1 (25,0 %)\r\n")))
        << text.toStdString();
}

// Readings outside their scale's plausible range are counted per scale, in
// the figures all the same; a scale without a range says it has none.
TEST_F(StatisticsWindowTest, ReadingsOutsideTheirScalesPlausibleRangeAreCountedPerScale) {
    const QDateTime time(QDate(2026, 10, 5), QTime(11, 30), QTimeZone(3 * 3600));
    const std::vector<Download> downloads = Stored(
        {samples::MakeDownload(
             {{"HRC", -32768, 1}, {"HRC", -5, 1}, {"HRC", 0, 1}, {"HB", 29, 0}, {"HSD", 5, 0}},
             time),
         samples::MakeDownload({{"HRC", 455, 1}, {"HB", 30, 0}}, time.addSecs(60))});
    StatisticsWindow window(downloads, &worker_, log_.Seam(), DefaultPlausibleRanges());
    ASSERT_EQ(window.scaleTable()->rowCount(), 3);
    const struct {
        const char* scale;
        const char* count;
        const char* suspect;
    } rows[] = {{"HRC", "4", "3"}, {"HB", "2", "1"}, {"HSD", "1", "—"}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(rows[row].scale);
        EXPECT_EQ(Cell(window, row, StatisticsWindow::Scale), QString::fromUtf8(rows[row].scale));
        EXPECT_EQ(Cell(window, row, StatisticsWindow::Count), QString::fromUtf8(rows[row].count));
        EXPECT_EQ(Cell(window, row, StatisticsWindow::Suspect),
                  QString::fromUtf8(rows[row].suspect));
    }
    EXPECT_TRUE(window.scaleTable()
                    ->item(0, StatisticsWindow::Suspect)
                    ->toolTip()
                    .contains(QStringLiteral("20–70")));
    EXPECT_EQ(window.scaleTable()->horizontalHeaderItem(StatisticsWindow::Suspect)->text(),
              QStringLiteral("Сомнительные"));
    testing::Picture(window, QStringLiteral("statistics-window-suspect"));
}

// Scale names are the tester's: on the clipboard each reads as text in a
// spreadsheet and keeps to its own cell and row; a chart's title shows it
// as it is, no markup.
TEST_F(StatisticsWindowTest, ScaleNamesStayTextOnTheClipboardAndInTheCharts) {
    const QDateTime time(QDate(2026, 10, 5), QTime(11, 30), QTimeZone(3 * 3600));
    const std::vector<std::pair<std::string, QString>> names = {
        {"=1+1", "'=1+1"},   {"+A", "'+A"},  {"-B", "'-B"}, {"@C", "'@C"},
        {"\tD\r\n", "?D??"}, {"<b>", "<b>"}, {"HRC", "HRC"}};
    std::vector<samples::Reading> readings;
    for (const auto& name : names) readings.push_back({name.first, 455, 1});
    StatisticsWindow window(Stored({samples::MakeDownload(readings, time)}), &worker_, log_.Seam());
    window.copyToClipboard();
    const QStringList lines =
        QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + static_cast<qsizetype>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        const QStringList cells = lines[static_cast<qsizetype>(i) + 1].split('\t');
        EXPECT_EQ(cells.size(), 11) << lines[static_cast<qsizetype>(i) + 1].toStdString();
        EXPECT_EQ(cells.value(0), names[i].second);
    }
    window.scaleChoice()->setCurrentIndex(5);
    QTextDocument title;
    ASSERT_NE(ChartIn(window.runChartView()), nullptr);
    title.setHtml(ChartIn(window.runChartView())->title());
    EXPECT_EQ(title.toPlainText(), QStringLiteral("<b>: показания по порядку"));
}

// A 1024×600 screen less its title bar and panel holds the whole window;
// it opens no larger than the screen.
TEST_F(StatisticsWindowTest, FitsASmallScreen) {
    StatisticsWindow window(Downloads(), &worker_, log_.Seam());
    // The hint is the least size the layout allows. The height of 560 leaves 40 of the 600 pixels
    // for the title bar and panel.
    const QSize least = window.minimumSizeHint();
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 560);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
}

TEST_F(StatisticsWindowTest, ChartsFollowTheChosenScaleAndSaveAsPictures) {
    ASSERT_TRUE(store_.setTolerance("HRC", {44.5, 46.0}).ok());
    StatisticsWindow window(Downloads(), &worker_, log_.Seam());
    window.show();
    QApplication::processEvents();
    // Run chart: readings, mean, two limits, the marked reading.
    QChart* run = ChartIn(window.runChartView());
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->series().size(), 5);
    const auto* readings = static_cast<QLineSeries*>(run->series()[0]);
    EXPECT_EQ(readings->points(), (QList<QPointF>{{1, 45.5}, {2, 46.0}, {3, 45.0}, {4, 44.0}}));

    log_.chosenFile = dir_.filePath(QStringLiteral("run.png"));
    ASSERT_TRUE(window.saveRunChart());
    EXPECT_GT(QImage(*log_.chosenFile).width(), 300);
    window.scaleChoice()->setCurrentIndex(1);
    EXPECT_TRUE(ChartIn(window.runChartView())->title().startsWith(QStringLiteral("HB")));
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
    StatisticsWindow window(Stored(downloads), &worker_, log_.Seam());
    // Found by name, so the test does not depend on which scale comes first in the sample
    // readings.
    window.scaleChoice()->setCurrentIndex(window.scaleChoice()->findText(QStringLiteral("HRC")));
    const QImage picture = testing::Picture(window, QStringLiteral("statistics-window-many"));
    EXPECT_GE(picture.height(), 600);
}

// Readings of no decimals, limits of one: the legend and the axis show the
// limits as typed, never rounded to the readings' decimals.
TEST(StatisticsChartsTest, LimitsAreShownAsPreciseAsTheyWereTyped) {
    std::vector<StoredResult> results;
    for (const int16_t reading : {50, 53, 55})
        results.push_back({static_cast<int32_t>(results.size() + 1), "HRC", reading, 0, ""});
    const auto statistics = ComputeStatistics(results);
    ASSERT_EQ(statistics.size(), 1u);
    ChartPane pane;
    pane.showChart(RunChart(QStringLiteral("HRC"), {50, 53, 55}, {true, false, false},
                            statistics[0], {52.5, std::optional<double>(60.0)}));
    QChart* chart = ChartIn(pane.view());
    ASSERT_NE(chart, nullptr);
    QStringList names;
    for (QAbstractSeries* series : chart->series()) names << series->name();
    EXPECT_TRUE(names.contains(QStringLiteral("Нижний допуск 52.5")))
        << names.join('|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Верхний допуск 60")))
        << names.join('|').toStdString();
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->labelFormat(), QStringLiteral("%.1f"));
}

}  // namespace
}  // namespace archive::ui
