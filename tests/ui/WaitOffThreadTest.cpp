// SPDX-License-Identifier: GPL-3.0-or-later
// A file's work off the window thread: done on another thread, its value
// or its exception brought back, the window thread painting meanwhile and
// the operator's clicks held back until it ends.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/StallProbe.h"
#include "ui/WaitOffThread.h"

namespace {

using namespace std::chrono_literals;

TEST(WaitOffThread, RunsTheWorkElsewhereAndBringsItsValueBack) {
    const std::thread::id window = std::this_thread::get_id();
    const std::thread::id worker =
        ui::WaitOffThread<std::thread::id>([] { return std::this_thread::get_id(); });
    EXPECT_NE(worker, window);
    EXPECT_EQ(ui::WaitOffThread<int>([] { return 42; }), 42);
}

TEST(WaitOffThread, WhatTheWorkThrowsIsThrownOnTheWindowThread) {
    EXPECT_THROW(ui::WaitOffThread<int>([]() -> int { throw std::runtime_error("disk gone"); }),
                 std::runtime_error);
    // Nothing is left held after a failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WaitOffThread, TheWindowThreadGoesOnAndTheOperatorsClicksWaitUntilItEnds) {
    QPushButton button(QStringLiteral("Сохранить"));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Clicked while the work is under way: the click never arrives.
    QTimer::singleShot(100, &button, [&button] { QTest::mouseClick(&button, Qt::LeftButton); });

    const StallProbe probe;
    const bool done = ui::WaitOffThread<bool>([] {
        std::this_thread::sleep_for(600ms);
        return true;
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(probe.longestMs(), LongestStallMs);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
