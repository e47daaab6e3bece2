// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tests/ui/EditorWindows.h"
#include "ui/Cp1251Validator.h"
#include "ui/Fonts.h"

namespace {

// Each row gives a control's name, its parent's name, a rectangle, its text and more expected
// properties for ExpectPlaced(). Rectangles count from the named parent, so the edits at x 176 lie
// inside pointFrame, while the buttons at y 104 lie below the frame, which ends at 89.
const Placement DialogLayout[] = {
    {"pointFrame", "PointDialog", {0, 0, 361, 89}, "", 11, false},
    {"readingLabel", "pointFrame", {56, 19, 106, 16}, "Показание HL", 15, true},
    {"readingEdit", "pointFrame", {176, 16, 145, 24}, "0", 15, false},
    {"hardnessLabel", "pointFrame", {80, 51, 83, 16}, "Показание", 15, true},
    {"hardnessEdit", "pointFrame", {176, 48, 145, 24}, "0", 15, false},
    {"okButton", "PointDialog", {40, 104, 121, 33}, "OK", 15, false},
    {"cancelButton", "PointDialog", {200, 104, 121, 33}, "Отмена", 15, false},
};

class PointDialogTest : public EditorTest {
protected:
    // Runs before each test, so every test body starts with a dialog already open. Tests that want
    // to start without it click cancelButton first.
    PointDialogTest() {
        editor->addButton->click();
        dialog = editor->pointDialog();
    }

    // Keyboard focus exists only in an active window: without this wait
    // QApplication::focusWidget() could be null and focus checks would depend on timing.
    void Activate() {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    // Doesn't own the dialog. It turns null when the dialog is destroyed, which lets tests tell a
    // dialog the editor has let go of from one that is really deleted.
    QPointer<ui::PointDialog> dialog;
};

class PointDialogLayoutTest : public PointDialogTest,
                              public ::testing::WithParamInterface<Placement> {};

TEST_P(PointDialogLayoutTest, ControlHasItsPlaceParentTextAndFont) {
    ExpectPlaced(dialog, GetParam());
}

// Control names become test names, so they must be unique in the table and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Controls, PointDialogLayoutTest, ::testing::ValuesIn(DialogLayout),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointDialogTest, WindowStaysOnTopAndIsNotModal) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Точка аппроксимации"));
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_EQ(dialog->size(), QSize(369, 164));
    EXPECT_EQ(dialog->font(), ui::SansSerif(11));
    // The editor stays usable beside the dialog.
    EXPECT_TRUE(editor->isEnabled());
    editor->nameEdit->setText(QStringLiteral("HB"));
    EXPECT_EQ(editor->nameEdit->text(), QStringLiteral("HB"));
}

TEST_F(PointDialogTest, PlacedFromTheScreenSize) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(dialog->pos(), ui::PointDialogPlace(screen.width(), screen.height()));
    // Fixed sizes pin the rounding. Both results agree with half less a quarter of the width and
    // half less a fifth of the height, each division truncated by itself: 768 gives 384 - 153 =
    // 231, and 1279 gives 639 - 319 = 320.
    EXPECT_EQ(ui::PointDialogPlace(1024, 768), QPoint(256, 231));
    EXPECT_EQ(ui::PointDialogPlace(1279, 1023), QPoint(639 - 319, 511 - 204));
}

TEST_F(PointDialogTest, TabOrderIsEditsThenButtons) {
    Activate();
    dialog->readingEdit->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    // Four Tabs from the first edit visit the other three controls and wrap round, so the list
    // ends with readingEdit again. Each key goes to whichever widget the previous one focused.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"readingEdit", "hardnessEdit", "okButton", "cancelButton",
                                  "readingEdit"}));
}

TEST_F(PointDialogTest, EditsRefuseWhatWindows1251CannotHold) {
    // A missing validator fails here too, since dynamic_cast of a null pointer gives null.
    for (QLineEdit* edit : {dialog->readingEdit, dialog->hardnessEdit})
        EXPECT_NE(dynamic_cast<const ui::Cp1251Validator*>(edit->validator()), nullptr);
}

TEST_F(PointDialogTest, EnterInsertsThePointAndCloses) {
    Activate();
    dialog->readingEdit->setText(QStringLiteral("200"));
    dialog->hardnessEdit->setText(QStringLiteral("90"));
    dialog->hardnessEdit->setFocus();
    QTest::keyClick(dialog->hardnessEdit, Qt::Key_Return);
    // The empty grid already has one blank row, so the first point fills it and adds none.
    EXPECT_EQ(GridRows(), (Rows{{"200", "90"}}));
    EXPECT_EQ(editor->pointsPresent, 1);
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("1"));
    EXPECT_TRUE(editor->pointGrid->Editing());
    // The editor must let go of the dialog at once; the object's destruction is checked after
    // DeleteClosedWindows().
    EXPECT_EQ(editor->pointDialog(), nullptr);
    DeleteClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

// Return on the focused button must act as that button, not as OK: the grid keeps its single blank
// row and the count stays 0.
TEST_F(PointDialogTest, EnterOnTheFocusedCancelButtonCancels) {
    Activate();
    dialog->cancelButton->setFocus();
    QTest::keyClick(dialog->cancelButton, Qt::Key_Return);
    EXPECT_EQ(editor->pointDialog(), nullptr);
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_EQ(editor->pointsPresent, 0);
}

TEST_F(PointDialogTest, EscCancelButtonAndCloseBoxLeaveTheEditorAlone) {
    const std::function<void(ui::PointDialog*)> closings[] = {
        [](ui::PointDialog* d) { QTest::keyClick(d->readingEdit, Qt::Key_Escape); },
        [](ui::PointDialog* d) { d->cancelButton->click(); },
        [](ui::PointDialog* d) { d->close(); },
    };
    // A point already in the grid makes both a lost row and a wrongly added one visible.
    AddPoint("300", "30");
    for (const auto& closeDialog : closings) {
        editor->addButton->click();
        // The previous round's dialog has been deleted and the pointer is null, so it must be set
        // again before Activate().
        dialog = editor->pointDialog();
        Activate();
        dialog->readingEdit->setText(QStringLiteral("100"));
        dialog->readingEdit->setFocus();
        closeDialog(dialog);
        EXPECT_EQ(editor->pointDialog(), nullptr);
        EXPECT_EQ(GridRows(), (Rows{{"300", "30"}}));
        EXPECT_EQ(editor->pointsPresent, 1);
        EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("1"));
        DeleteClosedWindows();
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(PointDialogTest, ClosingShowsAndRaisesTheEditor) {
    // Hidden first, so that closing the dialog is what has to bring the editor back.
    editor->hide();
    dialog->cancelButton->click();
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(PointDialogTest, NextAddOpensAFreshDialog) {
    dialog->readingEdit->setText(QStringLiteral("5"));
    dialog->cancelButton->click();
    DeleteClosedWindows();
    editor->addButton->click();
    ASSERT_NE(editor->pointDialog(), nullptr);
    EXPECT_EQ(editor->pointDialog()->readingEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(editor->pointDialog()->hardnessEdit->text(), QStringLiteral("0"));
}

TEST_F(PointDialogTest, PointsGoInAscendingOrder) {
    dialog->cancelButton->click();
    // Equal readings are both kept. The readings grow as 300; 100 300; 100 200 300; 100 100 200
    // 300. Using one text for both columns shows a pair torn apart by the shifting.
    for (const char* hl : {"300", "100", "200", "100"}) AddPoint(hl, hl);
    EXPECT_EQ(GridRows(), (Rows{{"100", "100"}, {"100", "100"}, {"200", "200"}, {"300", "300"}}));
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("4"));
}

TEST_F(PointDialogTest, InsertionKeepsTheCurrentCellWhereItWas) {
    dialog->cancelButton->click();
    for (const char* hl : {"300", "100"}) AddPoint(hl, "1");
    // The position is kept, not the point: row 1 holds 300 here, and once 50 goes in at row 0 the
    // same row 1 holds 100.
    editor->pointGrid->setCurrentCell(1, 0);
    AddPoint("50", "1");
    EXPECT_EQ(editor->pointGrid->currentRow(), 1);
    EXPECT_EQ(editor->selectedRow, 1);
}

TEST_F(PointDialogTest, ConversionErrorKeepsTheDialogOpenWithTheGridOneRowLonger) {
    dialog->cancelButton->click();
    AddPoint("300", "30");
    editor->addButton->click();
    dialog = editor->pointDialog();
    dialog->readingEdit->setText(QStringLiteral("12.5"));
    dialog->okButton->click();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"'12.5' is not a valid integer value."});
    EXPECT_EQ(editor->pointDialog(), dialog.data());
    EXPECT_TRUE(dialog->isVisible());
    // The row is added before the text is converted and is not taken back on failure, while the
    // point count still says 1.
    EXPECT_EQ(GridRows(), (Rows{{"300", "30"}, {"", ""}}));
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("1"));
}

TEST_F(PointDialogTest, ConversionErrorLeavesTheCarriedTextsInTheEdits) {
    dialog->cancelButton->click();
    AddPoint("100", "1");
    AddPoint("300", "3");
    editor->addButton->click();
    dialog = editor->pointDialog();
    dialog->readingEdit->setText(QStringLiteral("200"));
    dialog->hardnessEdit->setText(QStringLiteral("x"));
    dialog->okButton->click();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"'x' is not a valid integer value."});
    // A failure midway is not rolled back. Row 1 has taken the new reading 200 but keeps its old
    // hardness 3, the displaced 300 stands in the reading edit, and the added last row holds 200
    // and x.
    EXPECT_EQ(dialog->readingEdit->text(), QStringLiteral("300"));
    EXPECT_EQ(dialog->hardnessEdit->text(), QStringLiteral("x"));
    EXPECT_EQ(GridRows(), (Rows{{"100", "1"}, {"200", "3"}, {"200", "x"}}));
}

// Every caption and text is shown whole in its box with this platform's fonts.
void ExpectTextsFit(QWidget* window) {
    // The search is recursive, so labels inside frames are covered as well; controls other than
    // labels and push buttons are skipped.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        QString text;
        int room = control->width();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            text = label->text();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            text = button->text();
            room -= 8;  // the button's frame and margins
        } else {
            continue;
        }
        const QFontMetrics metrics(control->font());
        EXPECT_LE(metrics.horizontalAdvance(text), room) << control->objectName().toStdString();
        // Height is measured on the drawn glyphs rather than the font's full line height, so a low
        // label passes as long as its ink fits.
        EXPECT_LE(metrics.tightBoundingRect(text).height(), control->height())
            << control->objectName().toStdString();
    }
}

TEST_F(PointDialogTest, CaptionsFitTheirBoxes) {
    ExpectTextsFit(editor);
    ExpectTextsFit(dialog);
}

}  // namespace
