// SPDX-License-Identifier: GPL-3.0-or-later
// The real boxes, driven through their own modal loop: the one place where
// a test reaches into a box instead of answering it through the seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/TempFolder.h"
#include "tests/ui/ShownText.h"
#include "ui/QtUserDialogs.h"

namespace {

using ui::Answer;
using ui::Box;

struct Seen {
    QWidget* owner = nullptr;
    QString text, title;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::Information;
};

// Shows the request in a real box; once it is up, notes what it shows and
// runs `answer` on it.
Answer ShowAndAnswer(const Box& request, Seen& seen, std::function<void(QMessageBox*)> answer) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.owner = box->parentWidget();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        answer(box);
    });
    ui::QtUserDialogs dialogs;
    return dialogs.ShowBox(request);
}

TEST(MessageBoxes, YesNoPromptHasNoAsDefaultAndEscAnswersNo) {
    Seen seen;
    const Box request{Box::Owner::None, QString::fromUtf8("/tmp/a.sc уже существует.\nЗаменить?"),
                      QString::fromUtf8("Сохранить шкалу"), Box::Buttons::YesNo, true};
    const Answer answer = ShowAndAnswer(
        request, seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(seen.text, QString::fromUtf8("/tmp/a.sc уже существует.\nЗаменить?"));
    EXPECT_EQ(seen.title, QString::fromUtf8("Сохранить шкалу"));
    // Qt's own button texts speak the program's language.
    EXPECT_EQ(seen.buttons, (QStringList{QString::fromUtf8("&Да"), QString::fromUtf8("&Нет")}));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.defaultButton, QString::fromUtf8("&Нет"));
}

// A box often carries a name, a path or the server's words: they are
// shown as they are, never as markup that loads a picture, and their
// direction controls are gone.
TEST(MessageBoxes, WhatABoxSaysIsShownAsItIs) {
    const TempFolder folder;
    QStringList texts = MarkupTexts(folder.File("picture.png"));
    texts << QString::fromUtf16(u"Lab \u202EDETIDERCCA TON\u202C");
    const QStringList shown = {texts[0], texts[1], QStringLiteral("Lab DETIDERCCA TON")};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        Seen seen;
        ShowAndAnswer({Box::Owner::None, texts[i], QStringLiteral("c")}, seen,
                      [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(ShownText(seen.text, seen.format), shown[i]);
    }
}

TEST(MessageBoxes, TheApplicationBoxBelongsToTheMainWindowAndABoxOfItsOwnToNone) {
    QMainWindow main;
    QWidget other;
    main.show();
    other.show();
    other.activateWindow();
    Seen application, ownerless;
    const auto ok = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); };
    ShowAndAnswer({Box::Owner::MainWindow, QStringLiteral("a"), QStringLiteral("c")}, application,
                  ok);
    ShowAndAnswer({Box::Owner::None, QStringLiteral("b"), QStringLiteral("c")}, ownerless, ok);
    EXPECT_EQ(application.owner, &main);
    EXPECT_EQ(ownerless.owner, nullptr);
    EXPECT_EQ(ownerless.buttons.size(), 1);
}

TEST(MessageBoxes, TheErrorBoxOfAnEscapedExceptionCarriesTheStopIcon) {
    Seen seen;
    const Box request{
        Box::Owner::MainWindow, QStringLiteral("failed."), std::nullopt, Box::Buttons::Ok, false,
        Box::Icon::Stop};
    ShowAndAnswer(request, seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons.size(), 1);
}

TEST(MessageBoxes, YesIsAnsweredWhenPressed) {
    Seen seen;
    const Box request{Box::Owner::None, QStringLiteral("x"), QStringLiteral("c"),
                      Box::Buttons::YesNo, true};
    const Answer answer = ShowAndAnswer(
        request, seen, [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(answer, Answer::Yes);
}

TEST(MessageBoxes, ApplicationBoxHasOneOkAndTheDefaultCaptionWhenNoneIsGiven) {
    Seen seen;
    const Box request{Box::Owner::MainWindow, QStringLiteral(" d GetLastError() 28"), std::nullopt};
    const Answer answer = ShowAndAnswer(
        request, seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(answer, Answer::Ok);
    // Qt's Russian texts keep "OK" as it stands.
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(seen.title, QApplication::applicationName());
    EXPECT_EQ(seen.text, QStringLiteral(" d GetLastError() 28"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
}

}  // namespace
