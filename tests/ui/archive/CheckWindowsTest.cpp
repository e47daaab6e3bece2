// SPDX-License-Identifier: GPL-3.0-or-later
// The windows over the lab's reference blocks and the checks made on them:
// "Меры твёрдости" adds and changes blocks in the archive through its
// worker, its form naming what keeps a block from being used; "Проверки
// прибора" lists the checks per instrument and block and charts the bias
// of one tester's checks on one block inside its ± E.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <QTimeZone>

#include "tests/ui/archive/ArchiveUiFixture.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/BlockDialog.h"
#include "ui/archive/BlocksDialog.h"
#include "ui/archive/ChartPane.h"
#include "ui/archive/ChecksWindow.h"

namespace archive::ui {
namespace {

using testing::Picture;
using testing::WaitFor;
using testing::WhenModal;

// Drives the windows as an operator would, by typing, choosing and clicking, then compares the
// widgets with what the archive holds. The form is first tested alone, by spoiling one field of a
// usable block at a time. The dialog tests then pass that form's block through a worker into the
// archive file and read it back through the fixture's own store. The checks window works on
// downloads stored in SetUp, before it opens. Loading and saving run in the background, so a test
// waits for settled() before it reads the table or the store.
const ReferenceBlock Hld760{
    text::ToCp1251(QStringLiteral("МТ-760")), "HLD", 760, 4.5, 6, 6.5, "C-1", QDate(2027, 6, 30)};

// Fills in the whole form from a block, whose texts are kept in Windows-1251 and so are converted
// for the widgets.
void Type(BlockDialog& form, const ReferenceBlock& block) {
    form.idEdit()->setText(text::FromCp1251(block.id));
    form.scaleBox()->setCurrentText(text::FromCp1251(block.scaleName));
    form.certifiedEdit()->setText(QString::number(block.certified));
    // QString::number writes a point whatever the locale. Here 4.5 is typed as "4,5" while the
    // range below stays "6.5", so one filled form covers both decimal marks.
    form.uncertaintyEdit()->setText(QString::number(block.uncertainty).replace('.', ','));
    form.maxErrorEdit()->setText(QString::number(block.maxError));
    form.maxRangeEdit()->setText(QString::number(block.maxRange));
    form.certificateEdit()->setText(text::FromCp1251(block.certificate));
    form.validUntilBox()->setChecked(block.validUntil.has_value());
    // A block without a date leaves the box unchecked and the date editor as it was.
    if (block.validUntil) form.validUntilEdit()->setDate(*block.validUntil);
}

// What the form says of one field typed otherwise than in a usable block.
TEST(BlockDialogTest, NamesWhatKeepsTheBlockFromBeingUsed) {
    const struct {
        // A pointer to the form's accessor, so that a row can name the field it spoils.
        QLineEdit* (BlockDialog::*field)() const;
        const char* typed;
        const char* problem;
    } table[] = {
        {&BlockDialog::idEdit, " ", "Укажите обозначение меры."},
        {&BlockDialog::certifiedEdit, "",
         "Нужно число (например, 760 или 5,5): значение по "
         "сертификату."},
        {&BlockDialog::uncertaintyEdit, "4.5.1",
         "Нужно число (например, 760 или 5,5): "
         "неопределённость U."},
        {&BlockDialog::uncertaintyEdit, "-0,1",
         "Неопределённость меры не может быть меньше "
         "нуля."},
        {&BlockDialog::maxErrorEdit, "-6",
         "Допускаемые погрешность E и размах R не могут быть "
         "меньше нуля."},
        {&BlockDialog::maxRangeEdit, "-0.5",
         "Допускаемые погрешность E и размах R не могут "
         "быть меньше нуля."},
        {&BlockDialog::idEdit, "MT-1",
         "Мера «MT-1» уже зарегистрирована: выберите её в списке "
         "и нажмите «Изменить…»."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.typed);
        // A fresh form for each row keeps one row's bad text out of the next. The set holds the
        // designations already taken, which the last row runs into.
        BlockDialog form(std::set<std::string>{"MT-1"});
        Type(form, Hld760);
        // The form must be usable before the field is spoiled; otherwise the problem found below
        // could come from another field.
        ASSERT_TRUE(form.okButton()->isEnabled()) << form.problem().toStdString();
        ASSERT_EQ(form.block(), Hld760);
        (form.*row.field)()->setText(QString::fromUtf8(row.typed));
        EXPECT_EQ(form.problemLabel()->text(), QString::fromUtf8(row.problem));
        EXPECT_FALSE(form.okButton()->isEnabled());
        EXPECT_EQ(form.block(), std::nullopt);
    }
}

// What Windows-1251 cannot hold is not typed into the texts; the date
// keeps its own check, so a letter never goes into it.
TEST(BlockDialogTest, TextsTakeWindows1251AndTheDateOnlyADate) {
    BlockDialog form(std::set<std::string>{});
    // Sent as a key press because setText puts text into a line edit without asking its validator.
    QTest::sendKeyEvent(QTest::Click, form.certificateEdit(), Qt::Key_unknown, QStringLiteral("≤"),
                        Qt::NoModifier);
    EXPECT_EQ(form.certificateEdit()->text(), QString());
    form.validUntilBox()->setChecked(true);
    const QString before = form.validUntilEdit()->text();
    QTest::sendKeyEvent(QTest::Click, form.validUntilEdit(), Qt::Key_unknown, QStringLiteral("x"),
                        Qt::NoModifier);
    EXPECT_EQ(form.validUntilEdit()->text(), before);
}

class BlocksDialogTest : public testing::ArchiveUiTest {
protected:
    // The worker builds a store of its own from a copy of the path. It shares the file with the
    // fixture's store_, so reading store_ shows what really reached the archive.
    ArchiveWorker worker_{[path = path_] { return std::make_unique<ArchiveStore>(path); }};

    // The button clicked, the form that opens filled in by `fill` and kept.
    void Edit(BlocksDialog& blocks, QPushButton* button,
              const std::function<void(BlockDialog&)>& fill) {
        bool answered = false;
        // Set up before the click: `answered` is checked as soon as click() returns, so the form
        // has to be filled in and accepted while the click is still being handled.
        WhenModal(
            [&](QWidget& dialog) {
                auto* form = qobject_cast<BlockDialog*>(&dialog);
                ASSERT_TRUE(form);
                fill(*form);
                ASSERT_TRUE(form->okButton()->isEnabled()) << form->problem().toStdString();
                form->okButton()->click();
            },
            answered);
        button->click();
        EXPECT_TRUE(answered);
        // Accepting the form does not finish the save, which goes through the worker. Callers may
        // read the table and the store once Edit returns.
        EXPECT_TRUE(WaitFor([&] { return blocks.settled(); }));
    }
};

TEST_F(BlocksDialogTest, AddsAndChangesBlocksInTheArchive) {
    BlocksDialog blocks(worker_);
    blocks.show();
    ASSERT_TRUE(WaitFor([&] { return blocks.settled(); }));
    EXPECT_EQ(blocks.table()->rowCount(), 0);
    EXPECT_FALSE(blocks.changeButton()->isEnabled());

    Edit(blocks, blocks.addButton(), [](BlockDialog& form) {
        EXPECT_FALSE(form.okButton()->isEnabled());  // nothing typed yet
        // A refused value comes first and Type then overwrites it with 6; Edit's check of the OK
        // button shows that the refusal does not outlast its cause.
        form.maxErrorEdit()->setText(QStringLiteral("-6"));
        Type(form, Hld760);
        Picture(form, QStringLiteral("block-dialog"));
    });
    EXPECT_EQ(store_.blocks().value(), std::vector<ReferenceBlock>{Hld760});
    ASSERT_EQ(blocks.table()->rowCount(), 1);
    const QStringList shown{
        QStringLiteral("МТ-760"), "HLD", "760", "4.5", "6", "6.5", "C-1", "30.06.2027"};
    for (int column = 0; column < shown.size(); ++column)
        EXPECT_EQ(blocks.table()->item(0, column)->text(), shown[column]) << column;

    // The change button was disabled over the empty table and needs a selected row.
    blocks.table()->selectRow(0);
    ASSERT_TRUE(blocks.changeButton()->isEnabled());
    Edit(blocks, blocks.changeButton(), [](BlockDialog& form) {
        EXPECT_TRUE(form.idEdit()->isReadOnly());
        EXPECT_EQ(form.idEdit()->text(), QStringLiteral("МТ-760"));
        EXPECT_EQ(form.uncertaintyEdit()->text(), QStringLiteral("4.5"));
        form.certifiedEdit()->setText(QStringLiteral("761,5"));
        form.validUntilBox()->setChecked(false);
    });
    // The expected list still has one block: the change replaces the stored one under its
    // designation and leaves the untouched fields alone.
    ReferenceBlock recertified = Hld760;
    recertified.certified = 761.5;
    recertified.validUntil.reset();
    EXPECT_EQ(store_.blocks().value(), std::vector<ReferenceBlock>{recertified});
    EXPECT_EQ(blocks.table()->item(0, 2)->text(), QStringLiteral("761.5"));
    Picture(blocks, QStringLiteral("blocks-dialog"));
}

// The chart a chart pane's view shows.
QChart* ChartIn(const ChartPane& pane) {
    auto* view = qobject_cast<QChartView*>(pane.view());
    return view ? view->chart() : nullptr;
}

// Finds a series by its legend name. The cast relies on the named series being line or scatter
// ones, both QXYSeries; a missing name fails the test and gives an empty list, so the caller's
// comparison still runs.
QList<QPointF> PointsOf(QChart& chart, const QString& name) {
    for (QAbstractSeries* series : chart.series())
        if (series->name() == name) return static_cast<QXYSeries*>(series)->points();
    ADD_FAILURE() << "no series " << name.toStdString();
    return {};
}

class ChecksWindowTest : public testing::ArchiveUiTest {
protected:
    void SetUp() override {
        const ReferenceBlock hrc{"HRC-45", "HRC", 45.5, 0.3, 0.5, 1.0, "", std::nullopt};
        ASSERT_TRUE(store_.saveBlock(Hld760).ok());
        ASSERT_TRUE(store_.saveBlock(hrc).ok());
        // The bias is the mean reading less the certified value: 770 and 772 give 771, which is 11
        // above 760 and beyond the permitted 6. A reading is an integer with its number of
        // decimals, so {"HRC", 455, 1} is 45.5.
        Check(Hld760, "1234", 0, {{"HLD", 758, 0}, {"HLD", 762, 0}});    // passed, bias 0.0
        Check(Hld760, "1234", 60, {{"HLD", 770, 0}, {"HLD", 772, 0}});   // failed, +11.0
        Check(Hld760, "0007", 90, {{"HLD", 761, 0}, {"HLD", 762, 0}});   // another tester
        Check(hrc, "1234", 120, {{"HRC", 455, 1}, {"HRC", 456, 1}});     // another block
        Check(Hld760, "1234", 180, {{"HLD", 757, 0}, {"HLD", 758, 0}});  // passed, -2.5
    }
    // Stores a download taken `minutes` after Morning; naming a block in checkBlock is what makes
    // it a check of the tester with that serial number.
    void Check(const ReferenceBlock& block, const std::string& serial, int minutes,
               const std::vector<samples::Reading>& readings) {
        Download download = samples::MakeDownload(readings, Morning.addSecs(60 * minutes));
        download.checkBlock = block.id;
        download.conditions.instrument = {"VIRAN", serial, "", ""};
        ASSERT_TRUE(store_.store(download).ok());
    }
    const QDateTime Morning{QDate(2027, 1, 5), QTime(8, 0)};
};

TEST_F(ChecksWindowTest, ListsTheChecksAndChartsTheBiasInsideThePermissibleError) {
    ChecksWindow window(path_, store_.station(), "1234");
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.settled(); }));
    EXPECT_EQ(window.instrumentBox()->currentText(), QStringLiteral("VIRAN № 1234"));
    EXPECT_EQ(window.blockBox()->currentIndex(), 0);  // every block
    // Tester 1234 has three checks on МТ-760 and one on HRC-45; the check by 0007 is left out.
    EXPECT_EQ(window.table()->rowCount(), 4);
    ASSERT_TRUE(ChartIn(*window.chart()));
    EXPECT_TRUE(ChartIn(*window.chart())->series().isEmpty());  // no block chosen

    // The table is read right after the choice with no wait, so filtering has to be complete when
    // setCurrentIndex returns.
    window.blockBox()->setCurrentIndex(
        window.blockBox()->findText(QStringLiteral("МТ-760 (HLD 760)")));
    ASSERT_EQ(window.table()->rowCount(), 3);
    // The table runs newest first, so row 0 is the check at minute 180: readings 757 and 758, mean
    // 757.5, bias −2.5, range 1.
    const QStringList newest{"05.01.2027 11:00:00",
                             QStringLiteral("МТ-760"),
                             "HLD",
                             QStringLiteral("VIRAN № 1234"),
                             "2",
                             "757.5",
                             "-2.5",
                             "1",
                             QStringLiteral("проверка пройдена")};
    for (int column = 0; column < ChecksWindow::ColumnCount; ++column)
        EXPECT_EQ(window.table()->item(0, column)->text(), newest[column]) << column;
    EXPECT_EQ(window.table()->item(1, ChecksWindow::Bias)->text(), QStringLiteral("+11.0"));
    EXPECT_EQ(window.table()->item(1, ChecksWindow::Result)->text(),
              QStringLiteral("проверка не пройдена"));
    EXPECT_EQ(window.table()->item(2, ChecksWindow::Time)->text(),
              QStringLiteral("05.01.2027 08:00:00"));

    QChart* chart = ChartIn(*window.chart());
    ASSERT_TRUE(chart);
    // Oldest first, each at its category.
    EXPECT_EQ(PointsOf(*chart, QStringLiteral("Смещение")),
              (QList<QPointF>{{0, 0.0}, {1, 11.0}, {2, -2.5}}));
    EXPECT_EQ(PointsOf(*chart, QStringLiteral("Проверка не пройдена")),
              (QList<QPointF>{{1, 11.0}}));
    for (const auto& [name, y] :
         {std::pair{QStringLiteral("+E = 6"), 6.0}, std::pair{QStringLiteral("−E = −6"), -6.0}}) {
        // The limit lines reach half a category past the outer points: three checks sit at 0, 1
        // and 2, so the lines run from −0.5 to 2.5.
        const QList<QPointF> band = PointsOf(*chart, name);
        ASSERT_EQ(band.size(), 2) << name.toStdString();
        EXPECT_EQ(band[0], QPointF(-0.5, y));
        EXPECT_EQ(band[1], QPointF(2.5, y));
    }
    Picture(window, QStringLiteral("checks-window"));

    // Another tester: its one check on the block.
    window.instrumentBox()->setCurrentIndex(
        window.instrumentBox()->findText(QStringLiteral("VIRAN № 0007")));
    // The block choice survives the change of tester. Readings 761 and 762 average 761.5, a bias
    // of 1.5, and the categories start again from 0.
    ASSERT_EQ(window.table()->rowCount(), 1);
    EXPECT_EQ(PointsOf(*ChartIn(*window.chart()), QStringLiteral("Смещение")),
              (QList<QPointF>{{0, 1.5}}));
}

}  // namespace
}  // namespace archive::ui
