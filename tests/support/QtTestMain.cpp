// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tests inside a QApplication, as the program's windows need one.
#include <gtest/gtest.h>

#include <QApplication>

#include "documents/Language.h"
#include "tests/support/TestEnvironment.h"
#include "typeset/Fonts.h"

int main(int argc, char** argv) {
    PrepareTestEnvironment();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8("ВИРАН-3к"));
    // The texts as written: tests of another language install it themselves.
    documents::InstallLanguage(application, documents::SourceLanguage);
    typeset::InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
