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

const Placement DialogLayout[] = {
    {"GroupBox1", "Form3", {0, 0, 361, 89}, "", 11, false},
    {"Label1", "GroupBox1", {56, 19, 106, 16}, "Показание HL", 15, true},
    {"Edit1", "GroupBox1", {176, 16, 145, 24}, "0", 15, false},
    {"Label2", "GroupBox1", {80, 51, 83, 16}, "Показание", 15, true},
    {"Edit2", "GroupBox1", {176, 48, 145, 24}, "0", 15, false},
    {"Button1", "Form3", {40, 104, 121, 33}, "OK", 15, false},
    {"Button2", "Form3", {200, 104, 121, 33}, "Отмена", 15, false},
};

class PointDialogTest : public EditorTest {
protected:
    PointDialogTest() {
        editor->Button1->click();
        dialog = Form3;
    }

    void Activate() {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    QPointer<TForm3> dialog;
};

class PointDialogLayoutTest : public PointDialogTest,
                              public ::testing::WithParamInterface<Placement> {};

TEST_P(PointDialogLayoutTest, ControlHasItsPlaceParentTextAndFont) {
    ExpectPlaced(dialog, GetParam());
}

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
    editor->Edit1->setText(QStringLiteral("HB"));
    EXPECT_EQ(editor->Edit1->text(), QStringLiteral("HB"));
}

TEST_F(PointDialogTest, PlacedFromTheScreenSize) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(dialog->pos(), PointDialogPlace(screen.width(), screen.height()));
    EXPECT_EQ(PointDialogPlace(1024, 768), QPoint(256, 231));
    EXPECT_EQ(PointDialogPlace(1279, 1023), QPoint(639 - 319, 511 - 204));
}

TEST_F(PointDialogTest, TabOrderIsEditsThenButtons) {
    Activate();
    dialog->Edit1->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"Edit1", "Edit2", "Button1", "Button2", "Edit1"}));
}

TEST_F(PointDialogTest, EditsRefuseWhatWindows1251CannotHold) {
    for (QLineEdit* edit : {dialog->Edit1, dialog->Edit2})
        EXPECT_NE(dynamic_cast<const ui::Cp1251Validator*>(edit->validator()), nullptr);
}

TEST_F(PointDialogTest, EnterInsertsThePointAndCloses) {
    Activate();
    dialog->Edit1->setText(QStringLiteral("200"));
    dialog->Edit2->setText(QStringLiteral("90"));
    dialog->Edit2->setFocus();
    QTest::keyClick(dialog->Edit2, Qt::Key_Return);
    EXPECT_EQ(GridRows(), (Rows{{"200", "90"}}));
    EXPECT_EQ(editor->FHasPoints, 1);
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("1"));
    EXPECT_TRUE(editor->StringGrid1->Editing());
    EXPECT_EQ(Form3, nullptr);
    DeleteClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(PointDialogTest, EnterOnTheFocusedCancelButtonCancels) {
    Activate();
    dialog->Button2->setFocus();
    QTest::keyClick(dialog->Button2, Qt::Key_Return);
    EXPECT_EQ(Form3, nullptr);
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_EQ(editor->FHasPoints, 0);
}

TEST_F(PointDialogTest, EscCancelButtonAndCloseBoxLeaveTheEditorAlone) {
    const std::function<void(TForm3*)> closings[] = {
        [](TForm3* d) { QTest::keyClick(d->Edit1, Qt::Key_Escape); },
        [](TForm3* d) { d->Button2->click(); },
        [](TForm3* d) { d->close(); },
    };
    AddPoint("300", "30");
    for (const auto& closeDialog : closings) {
        editor->Button1->click();
        dialog = Form3;
        Activate();
        dialog->Edit1->setText(QStringLiteral("100"));
        dialog->Edit1->setFocus();
        closeDialog(dialog);
        EXPECT_EQ(Form3, nullptr);
        EXPECT_EQ(GridRows(), (Rows{{"300", "30"}}));
        EXPECT_EQ(editor->FHasPoints, 1);
        EXPECT_EQ(editor->Edit2->text(), QStringLiteral("1"));
        DeleteClosedWindows();
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(PointDialogTest, ClosingShowsAndRaisesTheEditor) {
    editor->hide();
    dialog->Button2->click();
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(PointDialogTest, NextAddOpensAFreshDialog) {
    dialog->Edit1->setText(QStringLiteral("5"));
    dialog->Button2->click();
    DeleteClosedWindows();
    editor->Button1->click();
    ASSERT_NE(Form3, nullptr);
    EXPECT_EQ(Form3->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form3->Edit2->text(), QStringLiteral("0"));
}

TEST_F(PointDialogTest, PointsGoInAscendingOrder) {
    dialog->Button2->click();
    for (const char* hl : {"300", "100", "200", "100"}) AddPoint(hl, hl);
    EXPECT_EQ(GridRows(), (Rows{{"100", "100"}, {"100", "100"}, {"200", "200"}, {"300", "300"}}));
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("4"));
}

TEST_F(PointDialogTest, InsertionKeepsTheCurrentCellWhereItWas) {
    dialog->Button2->click();
    for (const char* hl : {"300", "100"}) AddPoint(hl, "1");
    editor->StringGrid1->setCurrentCell(1, 0);
    AddPoint("50", "1");
    EXPECT_EQ(editor->StringGrid1->currentRow(), 1);
    EXPECT_EQ(editor->FSelectedRow, 1);
}

TEST_F(PointDialogTest, ConversionErrorKeepsTheDialogOpenWithTheGridOneRowLonger) {
    dialog->Button2->click();
    AddPoint("300", "30");
    editor->Button1->click();
    dialog = Form3;
    dialog->Edit1->setText(QStringLiteral("12.5"));
    dialog->Button1->click();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"'12.5' is not a valid integer value."});
    EXPECT_EQ(Form3, dialog.data());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(GridRows(), (Rows{{"300", "30"}, {"", ""}}));
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("1"));
}

TEST_F(PointDialogTest, ConversionErrorLeavesTheCarriedTextsInTheEdits) {
    dialog->Button2->click();
    AddPoint("100", "1");
    AddPoint("300", "3");
    editor->Button1->click();
    dialog = Form3;
    dialog->Edit1->setText(QStringLiteral("200"));
    dialog->Edit2->setText(QStringLiteral("x"));
    dialog->Button1->click();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"'x' is not a valid integer value."});
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("300"));
    EXPECT_EQ(dialog->Edit2->text(), QStringLiteral("x"));
    EXPECT_EQ(GridRows(), (Rows{{"100", "1"}, {"200", "3"}, {"200", "x"}}));
}

// Every caption and text is shown whole in its box with this platform's fonts.
void ExpectTextsFit(QWidget* window) {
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
        EXPECT_LE(metrics.tightBoundingRect(text).height(), control->height())
            << control->objectName().toStdString();
    }
}

TEST_F(PointDialogTest, CaptionsFitTheirBoxes) {
    ExpectTextsFit(editor);
    ExpectTextsFit(dialog);
}

}  // namespace
