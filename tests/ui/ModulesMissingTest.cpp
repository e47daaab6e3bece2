// SPDX-License-Identifier: GPL-3.0-or-later
// Without the modules' files the program says so where a chart would be and
// when something is printed, and goes on working.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "tests/support/ScriptedUi.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/SharedPrinter.h"
#include "ui/archive/StatisticsWindow.h"

namespace {

// A folder with no module in it, before anything has looked for one.
class ModulesMissing : public ::testing::Test {
protected:
    // Runs before each test body, so the variable names the empty folder before a window or a
    // printer is made.
    void SetUp() override {
        ASSERT_TRUE(empty_.isValid());
        qputenv("VIRAN3K_MODULES", empty_.path().toLocal8Bit());
    }
    // Runs before empty_ is destroyed, so the variable does not name a deleted folder for tests
    // that follow in this process. It is unset, not put back to an earlier value.
    void TearDown() override { qunsetenv("VIRAN3K_MODULES"); }

    QTemporaryDir empty_;
};

TEST_F(ModulesMissing, TheStatisticsWindowSaysTheChartsAreMissing) {
    std::optional<QString> asked;
    archive::ui::ArchiveUiSeam seam;
    // Answers with a usable path, so the failed save below cannot be put down to a cancelled
    // dialog; asked gets a value only if this is called.
    seam.chooseSaveFile = [&](const QString& caption, const QString&, const QString&) {
        asked = caption;
        return std::optional<QString>(empty_.filePath(QStringLiteral("chart.png")));
    };
    const archive::Download download = archive::samples::MakeDownload(
        {{"HRC", 455, 1}, {"HRC", 462, 1}}, QDateTime::currentDateTime());
    archive::ui::StatisticsWindow window({download}, nullptr, seam);
    window.show();
    EXPECT_EQ(window.runChartView(), nullptr);
    EXPECT_EQ(window.histogramView(), nullptr);
    int told = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().startsWith(QStringLiteral("Графики недоступны"))) continue;
        ++told;
        EXPECT_TRUE(label->text().contains(QStringLiteral("viran3k-charts.so")))
            << label->text().toStdString();
    }
    EXPECT_EQ(told, 2);  // in place of each chart
    // Without the count, the loop would pass with no matching button, since the check inside it
    // would not run.
    int saves = 0;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->text().startsWith(QStringLiteral("Сохранить"))) continue;
        ++saves;
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    }
    EXPECT_EQ(saves, 2);
    // Called directly, past the disabled buttons: it must return false without asking for a file
    // name, so asked stays empty.
    EXPECT_FALSE(window.saveRunChart());
    EXPECT_FALSE(asked.has_value());
    // The figures are all there.
    EXPECT_TRUE(window.text().contains(QStringLiteral("HRC")));
}

TEST_F(ModulesMissing, APrintSaysThePrintingIsMissing) {
    ScriptedUi dialogs;
    ui::SharedPrinter printers;
    EXPECT_EQ(printers.Get(dialogs), nullptr);
    // An ASSERT, because the lines below index boxes[0], which needs a box to be there.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QStringLiteral("Печать недоступна")));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("viran3k-printing.so")));
    EXPECT_EQ(dialogs.BoxCaptions(), QStringList{QStringLiteral("Печать")});
    EXPECT_EQ(dialogs.printDialogs, 0);
}

}  // namespace
