// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "tests/support/ScriptedUi.h"
#include "ui/QtUserDialogs.h"

namespace {

// Checks how a file dialog's description reaches the user and how the chosen name comes back into
// it. The "name|pattern" filter is first turned into Qt's form by itself; ScriptedUi then answers
// from a prepared list and records each dialog as it was opened, and at last a real QFileDialog is
// operated from a timer.
TEST(Dialogs, FilterInTheClassLibraryFormBecomesQtFilters) {
    EXPECT_EQ(ui::QtFilterOf(QString::fromUtf8("Шкалы|*.sc|Все файлы|*.*")),
              QString::fromUtf8("Шкалы (*.sc);;Все файлы (*.*)"));
}

TEST(Dialogs, EachDialogOpensWithItsLastConfirmedName) {
    ScriptedUi ui;
    ui::FileDialog dialog(ui::FileDialog::Kind::Save, QStringLiteral("R|*.txt"));
    dialog.title = QStringLiteral("first");
    // The empty answer is a cancel. It must leave the name alone, so the third dialog still opens
    // with /tmp/one.txt.
    ui.fileAnswers = {QStringLiteral("/tmp/one.txt"), std::nullopt, QStringLiteral("/tmp/two.txt")};
    EXPECT_TRUE(ui.Execute(dialog));
    EXPECT_FALSE(ui.Execute(dialog));
    EXPECT_TRUE(ui.Execute(dialog));
    ASSERT_EQ(ui.fileDialogs.size(), 3u);
    EXPECT_EQ(ui.fileDialogs[0].fileName, QString());
    EXPECT_EQ(ui.fileDialogs[1].fileName, QStringLiteral("/tmp/one.txt"));
    EXPECT_EQ(ui.fileDialogs[2].fileName, QStringLiteral("/tmp/one.txt"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("/tmp/two.txt"));
    EXPECT_EQ(ui.fileDialogs[0].kind, ui::FileDialog::Kind::Save);
    EXPECT_EQ(ui.fileDialogs[0].filter, QStringLiteral("R|*.txt"));
}

// The real dialog, through its own modal loop.
TEST(Dialogs, RealSaveDialogShowsTitleAndFilterAndReturnsTheChosenPath) {
    ui::QtUserDialogs real;
    ui::FileDialog dialog(ui::FileDialog::Kind::Save,
                          QString::fromUtf8("Результат|*.txt|Все файлы|*.*"));
    dialog.title = QString::fromUtf8("Сохранить результаты");
    QString title, filters;
    // Set before Execute, which blocks until the dialog closes; the timer fires inside that modal
    // loop.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        title = shown->windowTitle();
        filters = shown->nameFilters().join(";;");
        shown->selectFile(QStringLiteral("/tmp/report"));
        // Called by name because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(shown, "accept");
    });
    ASSERT_TRUE(real.Execute(dialog));
    EXPECT_EQ(title, QString::fromUtf8("Сохранить результаты"));
    EXPECT_EQ(filters, QString::fromUtf8("Результат (*.txt);;Все файлы (*.*)"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("/tmp/report"));
}

}  // namespace
