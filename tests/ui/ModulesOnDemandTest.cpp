// SPDX-License-Identifier: GPL-3.0-or-later
// The charts and the printing load their libraries when first used: before,
// this process (which links neither) has none of them mapped; after a
// statistics window or a print, it has, and the chart is drawn and the
// pages printed.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/ScriptedUi.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/PrintJob.h"
#include "ui/SharedPrinter.h"
#include "ui/archive/StatisticsWindow.h"

namespace {

// The shared libraries this process has mapped whose names hold a part.
QStringList Mapped(const QStringList& parts) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    // On failure the list holds a message instead of being empty, so the checks for nothing mapped
    // yet fail rather than pass unread.
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The path is the last field of a line, so what follows the last space is enough to match
        // a library's file name.
        const QString path = QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
        // A library usually takes several lines, one for each mapped segment; keeping a path once
        // makes size() a count of files.
        for (const QString& part : parts)
            if (path.contains(part) && !found.contains(path)) found << path;
    }
    return found;
}

// The slash and the ".so" bound each name: "/libQt6OpenGL.so" does not match
// libQt6OpenGLWidgets.so, so one file is not found for both.
const QStringList ChartLibraries{QStringLiteral("/libQt6Charts.so"),
                                 QStringLiteral("/libQt6OpenGLWidgets.so"),
                                 QStringLiteral("/libQt6OpenGL.so")};
const QStringList PrintLibraries{QStringLiteral("/libQt6PrintSupport.so")};

TEST(ModulesOnDemand, TheStatisticsWindowLoadsTheChartsAndDrawsThem) {
    // Holds only while nothing earlier in this process has loaded the charts.
    EXPECT_EQ(Mapped(ChartLibraries), QStringList{});
    const archive::Download download = archive::samples::MakeDownload(
        {{"HRC", 455, 1}, {"HRC", 462, 1}, {"HRC", 448, 1}}, QDateTime::currentDateTime());
    archive::ui::StatisticsWindow window({download}, nullptr, {});
    window.show();
    EXPECT_EQ(Mapped(ChartLibraries).size(), 3) << Mapped(ChartLibraries).join(' ').toStdString();
    QWidget* view = window.runChartView();
    ASSERT_NE(view, nullptr);
    // The class is compared by its name, as this process does not link the library that defines
    // it.
    EXPECT_STREQ(view->metaObject()->className(), "QChartView");
    // Drawn: more than the background's one colour.
    const QImage picture = view->grab().toImage();
    // Samples every third pixel against the top left corner. Both loops test drawn, or a later
    // pixel of the background's colour would set it back to false; an empty image leaves it false.
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; y += 3)
        for (int x = 0; x < picture.width() && !drawn; x += 3)
            drawn = picture.pixel(x, y) != picture.pixel(0, 0);
    EXPECT_TRUE(drawn);
}

TEST(ModulesOnDemand, APrintLoadsThePrintingAndPrintsThePages) {
    EXPECT_EQ(Mapped(PrintLibraries), QStringList{});
    ScriptedUi dialogs;
    ui::SharedPrinter printers;
    modules::Printer* printer = printers.Get(dialogs);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(Mapped(PrintLibraries).size(), 1);
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("results.pdf"));
    dialogs.printToPdf = pdf;
    ASSERT_TRUE(dialogs.ChoosePrinter(*printer));
    ASSERT_TRUE(
        ui::PrintResults(dialogs, *printer,
                         {{{"                1)   45.5 ABC", "                2)   46.0 ABC"}, 2},
                          {"457 ABC", "2"},
                          {text::Cp1251("Образец №7"), text::Cp1251("Иванов"), "01.02.2024"}}));
    // Needs pdftotext on the PATH; the last "-" sends the text to standard output. If it cannot
    // start, waitForFinished returns false and the test stops there.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("46.0 ABC"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Иванов"))) << printed.toStdString();
    // The same dialogs served every step above, so a box shown through them at any point would be
    // here.
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
