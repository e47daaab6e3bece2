// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tests/ui/EditorWindows.h"
#include "text/Cp1251.h"
#include "ui/Cp1251Validator.h"
#include "ui/Fonts.h"

namespace {

// Drives the scale editor through its real widgets: control placement, the state it opens in, cell
// editing, deleting points, and the windows that open and close with it. Each test gets a fresh
// editor from the EditorTest fixture, where message boxes are recorded by the scripted ui and the
// serial line is a fake. SetGridRows fills the grid directly, while AddPoint goes through the
// point dialog and so also turns editing on and counts the point. Closing a window just hides it
// at first; tests that check its deletion call DeleteClosedWindows() and then look at a QPointer.
const Placement EditorLayout[] = {
    {"scaleFrame", "ScaleEditorWindow", {0, 0, 337, 481}, "", 11, false},
    {"nameLabel", "scaleFrame", {16, 27, 125, 16}, "Название шкалы", 15, true},
    {"nameEdit", "scaleFrame", {152, 24, 65, 24}, "", 15, false},
    {"decimalsLabel", "scaleFrame", {16, 51, 221, 16}, "Кол-во знаков после запятой", 15, true},
    {"decimalsBox", "scaleFrame", {240, 48, 81, 24}, "0", 15, false},
    {"pointCountLabel", "scaleFrame", {16, 83, 213, 16}, "Число точек аппроксимации", 15, true},
    {"pointCountEdit", "scaleFrame", {248, 80, 65, 24}, "3", 15, false},
    {"pointsLabel", "scaleFrame", {16, 112, 206, 16}, "Аппроксимационные точки:", 15, true},
    {"pointGrid", "scaleFrame", {16, 128, 192, 340}, nullptr, 11, true},
    {"addButton", "scaleFrame", {232, 136, 83, 25}, "Добавить", 15, false},
    {"deleteButton", "scaleFrame", {232, 176, 83, 25}, "Удалить", 15, false},
    {"loadButton", "scaleFrame", {232, 304, 83, 25}, "Загрузить", 15, false},
    {"saveButton", "scaleFrame", {232, 336, 83, 25}, "Сохранить", 15, false},
    {"writeButton", "ScaleEditorWindow", {16, 496, 137, 33}, "Записать в прибор", 15, false},
    {"exitButton", "ScaleEditorWindow", {176, 496, 145, 33}, "Выход", 15, false},
};

// Joins the editor fixture with one row of EditorLayout, so each control is checked in a newly
// opened window and a misplaced one fails under its own name.
class EditorLayoutTest : public EditorTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(EditorLayoutTest, ControlHasItsPlaceParentTextAndFont) {
    ExpectPlaced(editor, GetParam());
}

// The control's name becomes the test's name. GoogleTest needs these to be unique and made of
// letters, digits and underscores, so a new row must not repeat a name.
INSTANTIATE_TEST_SUITE_P(Controls, EditorLayoutTest, ::testing::ValuesIn(EditorLayout),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, WindowStaysOnTopAndIsNotModal) {
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Программирование"));
    EXPECT_TRUE(editor->isWindow());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(editor->windowModality(), Qt::NonModal);
    EXPECT_EQ(editor->size(), QSize(345, 563));
    // Equal minimum and maximum sizes are what keep the operator from resizing the window.
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
    EXPECT_EQ(editor->font(), ui::SansSerif(11));
    // Uniting the children's bounds with the window's own rectangle changes nothing as long as no
    // child sticks out. The lowest buttons end at 496 + 33 = 529, inside the height of 563.
    EXPECT_EQ(editor->childrenRect().united(QRect(0, 0, 345, 563)), QRect(0, 0, 345, 563));
}

TEST_F(EditorTest, PlacedFromTheScreenSize) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(editor->pos(), ui::EditorPlace(screen.width(), screen.height()));
    EXPECT_EQ(ui::EditorPlace(1024, 768), QPoint(308, 32));
    EXPECT_EQ(ui::EditorPlace(800, 600), QPoint(240, 25));
    // Odd sizes pin the rounding. The expected left edge is half the width less a fifth, each cut
    // to a whole number first: 639 - 255 = 384, where three tenths of 1279 in one step would give
    // 383.
    EXPECT_EQ(ui::EditorPlace(1279, 1023), QPoint(639 - 255, 42));
}

TEST_F(EditorTest, InitialState) {
    EXPECT_EQ(editor->pointDialog(), nullptr);
    // Points are counted apart from rows: the grid opens with one blank row, which is not a point.
    EXPECT_EQ(editor->pointsPresent, 0);
    EXPECT_EQ(editor->selectedRow, 0);
    EXPECT_EQ(editor->nameEdit->maxLength(), 3);
    EXPECT_FALSE(editor->decimalsBox->isEditable());
    EXPECT_EQ(editor->decimalsBox->count(), 3);
    const QStringList items{editor->decimalsBox->itemText(0), editor->decimalsBox->itemText(1),
                            editor->decimalsBox->itemText(2)};
    EXPECT_EQ(items, (QStringList{"0", "0.0", "0.00"}));
    EXPECT_EQ(editor->decimalsBox->currentIndex(), 0);
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_FALSE(editor->pointGrid->Editing());
    EXPECT_EQ(editor->pointGrid->currentRow(), 0);
    EXPECT_EQ(editor->openDialog.filter, QStringLiteral("Шкалы|*.sc|Все файлы|*.*"));
    EXPECT_EQ(editor->saveDialog.filter, QStringLiteral("Шкалы|*.sc|Все файлы|*.*"));
}

TEST_F(EditorTest, GridHasTwoFixedColumnsWithoutHeadings) {
    PointGridWidget* grid = editor->pointGrid;
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 93);
    EXPECT_EQ(grid->columnWidth(1), 93);
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    // Sixteen rows of 20 pixels take 320 of the grid's 340, so a full grid needs no scrolling. The
    // row count stays within 1 to 16: asking for 17 leaves 16, and asking for 0 leaves one row.
    grid->SetRowCount(16);
    for (int row = 0; row < 16; ++row) EXPECT_EQ(grid->rowHeight(row), 20) << row;
    grid->SetRowCount(17);
    EXPECT_EQ(grid->RowCount(), 16);
    grid->SetRowCount(0);
    EXPECT_EQ(grid->RowCount(), 1);
}

TEST_F(EditorTest, GrownRowsStartEmpty) {
    SetGridRows({{"1", "2"}, {"3", "4"}});
    // Shrinking has to discard the dropped row's texts. If they were merely hidden, "3" and "4"
    // would come back when the grid grows again.
    editor->pointGrid->SetRowCount(1);
    editor->pointGrid->SetRowCount(2);
    EXPECT_EQ(GridRows(), (Rows{{"1", "2"}, {"", ""}}));
}

TEST_F(EditorTest, TabOrderFollowsTheLayout) {
    // Without an active window QApplication::focusWidget() can be null, and the loop below would
    // send its key to nothing.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    editor->nameEdit->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    // Ten presses pass through the nine other controls and return to the start. A single Tab has
    // to leave the grid, although a Qt table by default uses Tab to move between its cells.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"nameEdit", "decimalsBox", "pointCountEdit", "pointGrid",
                                  "addButton", "deleteButton", "loadButton", "saveButton",
                                  "writeButton", "exitButton", "nameEdit"}));
}

TEST_F(EditorTest, TextBoxesRefuseWhatWindows1251CannotHold) {
    for (QLineEdit* edit : {editor->nameEdit, editor->pointCountEdit}) {
        ASSERT_NE(dynamic_cast<const ui::Cp1251Validator*>(edit->validator()), nullptr);
        // validate() takes the text and the cursor position by reference, hence the two variables.
        // The character has no place in Windows-1251, and an Invalid answer is what makes a line
        // edit refuse typed input.
        QString text = QStringLiteral("中");
        int pos = 0;
        EXPECT_EQ(edit->validator()->validate(text, pos), QValidator::Invalid);
    }
}

// The in-place cell editor, if one is open.
QLineEdit* CellEditor(PointGridWidget* grid) {
    // Qt's item views create a cell's editor as a child of the viewport. With no cell being edited
    // findChild gives nullptr, which the tests read as "editing did not start".
    return grid->viewport()->findChild<QLineEdit*>();
}

// Plays a real double-click. The single click comes first because an item view accepts a
// double-click only on the cell that was pressed before it. Events go to the viewport, since
// visualRect() is in its coordinates.
void DoubleClickCell(PointGridWidget* grid, int row, int column) {
    const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

TEST_F(EditorTest, CellsAreEditedInPlaceOnlyWhileEditingIsOn) {
    DoubleClickCell(editor->pointGrid, 0, 1);
    EXPECT_EQ(CellEditor(editor->pointGrid), nullptr);

    // The first point added switches editing on; the same double-click was without effect on the
    // blank grid.
    AddPoint("200", "90");
    ASSERT_TRUE(editor->pointGrid->Editing());
    DoubleClickCell(editor->pointGrid, 0, 1);
    QLineEdit* cell = CellEditor(editor->pointGrid);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(dynamic_cast<const ui::Cp1251Validator*>(cell->validator()), nullptr);
    cell->setText(QStringLiteral("Ф5"));
    editor->pointGrid->setCurrentCell(0, 0);  // leaves the cell, committing its text
    // Cell() takes the column first and then the row, the reverse of setCurrentCell(). The text is
    // not a number, yet it is kept: a cell accepts what Windows-1251 can hold, and conversion to
    // integers comes later.
    EXPECT_EQ(editor->pointGrid->Cell(1, 0), text::Cp1251("Ф5"));
}

TEST_F(EditorTest, SelectedRowFollowsTheCurrentCell) {
    SetGridRows(PointsAt({100, 200, 300}));
    editor->pointGrid->setCurrentCell(2, 1);
    EXPECT_EQ(editor->selectedRow, 2);
    editor->pointGrid->setCurrentCell(1, 0);
    EXPECT_EQ(editor->selectedRow, 1);
    // The row has to follow a mouse click as well as a change made in code, so the last step
    // clicks into row 0.
    const QPoint row0 =
        editor->pointGrid->visualRect(editor->pointGrid->model()->index(0, 1)).center();
    QTest::mouseClick(editor->pointGrid->viewport(), Qt::LeftButton, {}, row0);
    EXPECT_EQ(editor->selectedRow, 0);
}

// selectedRow starts at 0, so Delete has a target before any cell was chosen. The count field,
// which opened with "3", is rewritten from the rows left.
TEST_F(EditorTest, DeleteWithoutASelectionRemovesRowZero) {
    SetGridRows(PointsAt({100, 200, 300}));
    editor->deleteButton->click();
    EXPECT_EQ(GridRows(), PointsAt({200, 300}));
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("2"));
}

TEST_F(EditorTest, DeletingFromTheEndFollowsTheNewLastRow) {
    SetGridRows(PointsAt({100, 200, 300}));
    editor->pointGrid->setCurrentCell(2, 0);
    editor->deleteButton->click();
    EXPECT_EQ(GridRows(), PointsAt({100, 200}));
    // Row 2 no longer exists after the deletion, so both the editor's selectedRow and the grid's
    // current row step back to 1. The second click then removes 200 without a new selection.
    EXPECT_EQ(editor->selectedRow, 1);
    EXPECT_EQ(editor->pointGrid->currentRow(), 1);
    editor->deleteButton->click();
    EXPECT_EQ(GridRows(), PointsAt({100}));
    EXPECT_EQ(editor->selectedRow, 0);
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("1"));
}

TEST_F(EditorTest, DeletingTheOnlyRowEmptiesItAndStopsEditing) {
    AddPoint("200", "90");
    ASSERT_EQ(editor->pointsPresent, 1);
    editor->deleteButton->click();
    // The grid never drops below one row, so the last point is blanked instead of removed. The
    // count field therefore says 1 while pointsPresent is 0.
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_EQ(editor->pointsPresent, 0);
    EXPECT_FALSE(editor->pointGrid->Editing());
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("1"));
}

TEST_F(EditorTest, DeleteOverANonIntegerShowsTheErrorAndChangesNothing) {
    // The empty cell is in row 1, not in row 0 which is to be deleted: the remaining rows are
    // converted too. A failure there must leave the grid untouched.
    SetGridRows({{"100", "1"}, {"200", ""}});
    editor->deleteButton->click();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(GridRows(), (Rows{{"100", "1"}, {"200", ""}}));
    // SetGridRows leaves the count field alone, so the opening "3" still standing beside two rows
    // shows that the failed deletion did not write it.
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("3"));
}

TEST_F(EditorTest, AddOpensOneDialogOnly) {
    editor->addButton->click();
    QPointer<ui::PointDialog> dialog = editor->pointDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    editor->addButton->click();
    EXPECT_EQ(editor->pointDialog(), dialog.data());
    // Comparing pointers alone would miss a second dialog that the editor does not know of, so the
    // program's top-level windows are counted as well.
    int dialogs = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<ui::PointDialog*>(window)) ++dialogs;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(EditorTest, ExitClosesTheDialogAndClearsBothWindows) {
    editor->addButton->click();
    QPointer<ui::PointDialog> dialog = editor->pointDialog();
    ASSERT_NE(dialog, nullptr);
    editor->exitButton->click();
    // Visibility is checked before the deferred deletions run, because both pointers are null
    // afterwards.
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(dialog->isVisible());
    DeleteClosedWindows();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(EditorTest, EscClosesTheEditor) {
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    editor->nameEdit->setFocus();
    // The key goes to the focused text field, not to the window, so this also shows that the field
    // does not swallow Esc.
    QTest::keyClick(editor->nameEdit, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    DeleteClosedWindows();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(EditorTest, ReopenedEditorStartsAfresh) {
    AddPoint("200", "90");
    editor->nameEdit->setText(QStringLiteral("HB"));
    editor->close();
    DeleteClosedWindows();
    ASSERT_TRUE(editor.isNull());
    // Stored in the fixture's pointer again, so that its destructor closes the second window too.
    editor = OpenEditor();
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_EQ(editor->nameEdit->text(), QString());
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(editor->pointsPresent, 0);
}

// The point dialog outlives an editor deleted outright (not closed): its
// "OK" then reaches no editor, and nothing is inserted anywhere.
TEST_F(EditorTest, TheDialogOfADeletedEditorInsertsNothing) {
    editor->addButton->click();
    QPointer<ui::PointDialog> dialog = editor->pointDialog();
    ASSERT_NE(dialog, nullptr);
    // Deleting sends no close event, so the closing of the dialog that normally goes with the
    // editor does not happen. The QPointer turns null by itself.
    delete editor.data();
    // Both texts are valid numbers, so the absence of a box cannot be put down to a failed
    // conversion.
    dialog->readingEdit->setText(QStringLiteral("200"));
    dialog->hardnessEdit->setText(QStringLiteral("90"));
    dialog->okButton->click();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(dialog->isVisible());
    // With its editor gone, the fixture's destructor has nothing that would close this dialog, so
    // the test does it.
    dialog->close();
}

}  // namespace

namespace {

// The calibration curve opens beside the editor and follows its grid; a
// segment where the scale value falls while HL rises is drawn red.
TEST_F(EditorTest, TheCurveFollowsTheGridAndShowsAFallInRed) {
    // Added in falling order on purpose: gridPoints() is expected in rising order, 200 before 300.
    AddPoint("300", "150");
    AddPoint("200", "90");
    editor->curveButton->click();
    QPointer<archive::ui::CalibrationCurveView> curve = editor->curveView();
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->isVisible());
    EXPECT_GE(curve->frameGeometry().left(), editor->frameGeometry().right());
    EXPECT_EQ(editor->gridPoints(), (std::vector<std::pair<int, int>>{{200, 90}, {300, 150}}));
    // Lines drawn in a red: strong red, little green and blue.
    const auto redLines = [&curve] {
        int red = 0;
        for (QAbstractSeries* series :
             qobject_cast<QChartView*>(curve->view())->chart()->series()) {
            // A series of another kind gives nullptr here and an invalid colour, and is not
            // counted.
            const auto* line = qobject_cast<QLineSeries*>(series);
            const QColor color = line ? line->pen().color() : QColor();
            if (line && color.red() > 150 && color.green() < 100 && color.blue() < 100) ++red;
        }
        return red;
    };
    EXPECT_EQ(redLines(), 0);

    // From 300 to 400 the value drops from 150 to 100, which makes one red segment. The curve is
    // not reopened in between, so it has to redraw itself when the grid changes.
    AddPoint("400", "100");
    EXPECT_EQ(editor->gridPoints(),
              (std::vector<std::pair<int, int>>{{200, 90}, {300, 150}, {400, 100}}));
    EXPECT_EQ(redLines(), 1);

    editor->close();
    DeleteClosedWindows();
    EXPECT_TRUE(curve.isNull());
}

}  // namespace
