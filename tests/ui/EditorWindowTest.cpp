// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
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

const Placement EditorLayout[] = {
    {"GroupBox1", "Form2", {0, 0, 337, 481}, "", 11, false},
    {"Label1", "GroupBox1", {16, 27, 125, 16}, "Название шкалы", 15, true},
    {"Edit1", "GroupBox1", {152, 24, 65, 24}, "", 15, false},
    {"Label2", "GroupBox1", {16, 51, 221, 16}, "Кол-во знаков после запятой", 15, true},
    {"ComboBox1", "GroupBox1", {240, 48, 81, 24}, "0", 15, false},
    {"Label3", "GroupBox1", {16, 83, 213, 16}, "Число точек аппроксимации", 15, true},
    {"Edit2", "GroupBox1", {248, 80, 65, 24}, "3", 15, false},
    {"Label4", "GroupBox1", {16, 112, 206, 16}, "Аппроксимационные точки:", 15, true},
    {"StringGrid1", "GroupBox1", {16, 128, 192, 340}, nullptr, 11, true},
    {"Button1", "GroupBox1", {232, 136, 83, 25}, "Добавить", 15, false},
    {"Button2", "GroupBox1", {232, 176, 83, 25}, "Удалить", 15, false},
    {"Button3", "GroupBox1", {232, 304, 83, 25}, "Загрузить", 15, false},
    {"Button4", "GroupBox1", {232, 336, 83, 25}, "Сохранить", 15, false},
    {"Button5", "Form2", {16, 496, 137, 33}, "Записать в прибор", 15, false},
    {"Button6", "Form2", {176, 496, 145, 33}, "Выход", 15, false},
};

class EditorLayoutTest : public EditorTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(EditorLayoutTest, ControlHasItsPlaceParentTextAndFont) {
    ExpectPlaced(editor, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Controls, EditorLayoutTest, ::testing::ValuesIn(EditorLayout),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, WindowStaysOnTopAndIsNotModal) {
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Программирование"));
    EXPECT_TRUE(editor->isWindow());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(editor->windowModality(), Qt::NonModal);
    EXPECT_EQ(editor->size(), QSize(345, 563));
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
    EXPECT_EQ(editor->font(), ui::SansSerif(11));
    EXPECT_EQ(editor->childrenRect().united(QRect(0, 0, 345, 563)), QRect(0, 0, 345, 563));
}

TEST_F(EditorTest, PlacedFromTheScreenSize) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(editor->pos(), EditorPlace(screen.width(), screen.height()));
    EXPECT_EQ(EditorPlace(1024, 768), QPoint(308, 32));
    EXPECT_EQ(EditorPlace(800, 600), QPoint(240, 25));
    EXPECT_EQ(EditorPlace(1279, 1023), QPoint(639 - 255, 42));
}

TEST_F(EditorTest, InitialState) {
    EXPECT_EQ(Form2, editor.data());
    EXPECT_EQ(Form3, nullptr);
    EXPECT_EQ(editor->FHasPoints, 0);
    EXPECT_EQ(editor->FSelectedRow, 0);
    EXPECT_EQ(editor->Edit1->maxLength(), 3);
    EXPECT_FALSE(editor->ComboBox1->isEditable());
    EXPECT_EQ(editor->ComboBox1->count(), 3);
    const QStringList items{editor->ComboBox1->itemText(0), editor->ComboBox1->itemText(1),
                            editor->ComboBox1->itemText(2)};
    EXPECT_EQ(items, (QStringList{"0", "0.0", "0.00"}));
    EXPECT_EQ(editor->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_FALSE(editor->StringGrid1->Editing());
    EXPECT_EQ(editor->StringGrid1->currentRow(), 0);
    EXPECT_EQ(editor->OpenDialog1.filter, QStringLiteral("Шкалы|*.sc|Все файлы|*.*"));
    EXPECT_EQ(editor->SaveDialog1.filter, QStringLiteral("Шкалы|*.sc|Все файлы|*.*"));
}

TEST_F(EditorTest, GridHasTwoFixedColumnsWithoutHeadings) {
    PointGridWidget* grid = editor->StringGrid1;
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 93);
    EXPECT_EQ(grid->columnWidth(1), 93);
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    grid->SetRowCount(16);
    for (int row = 0; row < 16; ++row) EXPECT_EQ(grid->rowHeight(row), 20) << row;
    grid->SetRowCount(17);
    EXPECT_EQ(grid->RowCount(), 16);
    grid->SetRowCount(0);
    EXPECT_EQ(grid->RowCount(), 1);
}

TEST_F(EditorTest, GrownRowsStartEmpty) {
    SetGridRows({{"1", "2"}, {"3", "4"}});
    editor->StringGrid1->SetRowCount(1);
    editor->StringGrid1->SetRowCount(2);
    EXPECT_EQ(GridRows(), (Rows{{"1", "2"}, {"", ""}}));
}

TEST_F(EditorTest, TabOrderFollowsTheLayout) {
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    editor->Edit1->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"Edit1", "ComboBox1", "Edit2", "StringGrid1", "Button1",
                                  "Button2", "Button3", "Button4", "Button5", "Button6", "Edit1"}));
}

TEST_F(EditorTest, TextBoxesRefuseWhatWindows1251CannotHold) {
    for (QLineEdit* edit : {editor->Edit1, editor->Edit2}) {
        ASSERT_NE(dynamic_cast<const ui::Cp1251Validator*>(edit->validator()), nullptr);
        QString text = QStringLiteral("中");
        int pos = 0;
        EXPECT_EQ(edit->validator()->validate(text, pos), QValidator::Invalid);
    }
}

// The in-place cell editor, if one is open.
QLineEdit* CellEditor(PointGridWidget* grid) {
    return grid->viewport()->findChild<QLineEdit*>();
}

void DoubleClickCell(PointGridWidget* grid, int row, int column) {
    const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

TEST_F(EditorTest, CellsAreEditedInPlaceOnlyWhileEditingIsOn) {
    DoubleClickCell(editor->StringGrid1, 0, 1);
    EXPECT_EQ(CellEditor(editor->StringGrid1), nullptr);

    AddPoint("200", "90");
    ASSERT_TRUE(editor->StringGrid1->Editing());
    DoubleClickCell(editor->StringGrid1, 0, 1);
    QLineEdit* cell = CellEditor(editor->StringGrid1);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(dynamic_cast<const ui::Cp1251Validator*>(cell->validator()), nullptr);
    cell->setText(QStringLiteral("Ф5"));
    editor->StringGrid1->setCurrentCell(0, 0);  // leaves the cell, committing its text
    EXPECT_EQ(editor->StringGrid1->Cell(1, 0), text::Cp1251("Ф5"));
}

TEST_F(EditorTest, SelectedRowFollowsTheCurrentCell) {
    SetGridRows(PointsAt({100, 200, 300}));
    editor->StringGrid1->setCurrentCell(2, 1);
    EXPECT_EQ(editor->FSelectedRow, 2);
    editor->StringGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(editor->FSelectedRow, 1);
    const QPoint row0 =
        editor->StringGrid1->visualRect(editor->StringGrid1->model()->index(0, 1)).center();
    QTest::mouseClick(editor->StringGrid1->viewport(), Qt::LeftButton, {}, row0);
    EXPECT_EQ(editor->FSelectedRow, 0);
}

TEST_F(EditorTest, DeleteWithoutASelectionRemovesRowZero) {
    SetGridRows(PointsAt({100, 200, 300}));
    editor->Button2->click();
    EXPECT_EQ(GridRows(), PointsAt({200, 300}));
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("2"));
}

TEST_F(EditorTest, DeletingFromTheEndFollowsTheNewLastRow) {
    SetGridRows(PointsAt({100, 200, 300}));
    editor->StringGrid1->setCurrentCell(2, 0);
    editor->Button2->click();
    EXPECT_EQ(GridRows(), PointsAt({100, 200}));
    EXPECT_EQ(editor->FSelectedRow, 1);
    EXPECT_EQ(editor->StringGrid1->currentRow(), 1);
    editor->Button2->click();
    EXPECT_EQ(GridRows(), PointsAt({100}));
    EXPECT_EQ(editor->FSelectedRow, 0);
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("1"));
}

TEST_F(EditorTest, DeletingTheOnlyRowEmptiesItAndStopsEditing) {
    AddPoint("200", "90");
    ASSERT_EQ(editor->FHasPoints, 1);
    editor->Button2->click();
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_EQ(editor->FHasPoints, 0);
    EXPECT_FALSE(editor->StringGrid1->Editing());
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("1"));
}

TEST_F(EditorTest, DeleteOverANonIntegerShowsTheErrorAndChangesNothing) {
    SetGridRows({{"100", "1"}, {"200", ""}});
    editor->Button2->click();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(GridRows(), (Rows{{"100", "1"}, {"200", ""}}));
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("3"));
}

TEST_F(EditorTest, AddOpensOneDialogOnly) {
    editor->Button1->click();
    QPointer<TForm3> dialog = Form3;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    editor->Button1->click();
    EXPECT_EQ(Form3, dialog.data());
    int dialogs = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TForm3*>(window)) ++dialogs;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(EditorTest, ExitClosesTheDialogAndClearsBothWindows) {
    editor->Button1->click();
    QPointer<TForm3> dialog = Form3;
    editor->Button6->click();
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(Form3, nullptr);
    DeleteClosedWindows();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(EditorTest, EscClosesTheEditor) {
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    editor->Edit1->setFocus();
    QTest::keyClick(editor->Edit1, Qt::Key_Escape);
    EXPECT_EQ(Form2, nullptr);
    DeleteClosedWindows();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(EditorTest, ReopenedEditorStartsAfresh) {
    AddPoint("200", "90");
    editor->Edit1->setText(QStringLiteral("HB"));
    editor->close();
    DeleteClosedWindows();
    ASSERT_EQ(Form2, nullptr);
    editor = OpenEditor();
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_EQ(editor->Edit1->text(), QString());
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("3"));
    EXPECT_EQ(editor->FHasPoints, 0);
}

TEST_F(EditorTest, DestroyingTheEditorClearsForm2) {
    delete editor.data();
    EXPECT_EQ(Form2, nullptr);
}

}  // namespace

namespace {

// The calibration curve opens beside the editor and follows its grid; a
// segment where the scale value falls while HL rises is drawn red.
TEST_F(EditorTest, TheCurveFollowsTheGridAndShowsAFallInRed) {
    AddPoint("300", "150");
    AddPoint("200", "90");
    editor->CurveButton->click();
    QPointer<archive::ui::CalibrationCurveView> curve = editor->Curve();
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->isVisible());
    EXPECT_GE(curve->frameGeometry().left(), editor->frameGeometry().right());
    EXPECT_EQ(editor->GridPoints(), (std::vector<std::pair<int, int>>{{200, 90}, {300, 150}}));
    // Lines drawn in a red: strong red, little green and blue.
    const auto redLines = [&curve] {
        int red = 0;
        for (QAbstractSeries* series : curve->chart()->series()) {
            const auto* line = qobject_cast<QLineSeries*>(series);
            const QColor color = line ? line->pen().color() : QColor();
            if (line && color.red() > 150 && color.green() < 100 && color.blue() < 100) ++red;
        }
        return red;
    };
    EXPECT_EQ(redLines(), 0);

    AddPoint("400", "100");
    EXPECT_EQ(editor->GridPoints(),
              (std::vector<std::pair<int, int>>{{200, 90}, {300, 150}, {400, 100}}));
    EXPECT_EQ(redLines(), 1);

    editor->close();
    DeleteClosedWindows();
    EXPECT_TRUE(curve.isNull());
}

}  // namespace
