// Runs the tests inside a QApplication, as the program's windows need one.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui/Fonts.h"

int main(int argc, char** argv) {
    // Listing the tests at build time happens without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8("ВИРАН-3к"));
    platform::InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
