// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question the first download of a day asks, answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/archive/DayObjectDialog.h"
#include "ui/archive/ObjectChooser.h"

using DayObjectAnswer = std::function<void(archive::ui::DayObjectDialog&)>;

// Runs `command`; the day's object dialog, if it shows meanwhile, is
// answered once its objects are listed (without an answer: cancelled).
// Whether it showed. Nothing is left waiting for a dialog afterwards.
inline bool AnsweringDayObject(const std::function<void()>& command,
                               const DayObjectAnswer& answer = {}) {
    bool asked = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog =
            qobject_cast<archive::ui::DayObjectDialog*>(QApplication::activeModalWidget());
        if (!dialog || asked) return;
        asked = true;
        EXPECT_TRUE(
            QTest::qWaitFor([dialog] { return dialog->objectChooser()->settled(); }, 60000));
        if (answer)
            answer(*dialog);
        else
            dialog->cancelButton()->click();
        // An answer that leaves the dialog open would hold the test.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the day's object dialog is still open";
            dialog->reject();
        }
    });
    poll.start();
    command();
    return asked;
}

// The object shown kept, with the default button.
inline void KeepDaysObject(archive::ui::DayObjectDialog& dialog) {
    dialog.readButton()->click();
}
