// SPDX-License-Identifier: GPL-3.0-or-later
// The program started as an inspector starts it: its idle main window has
// loaded nothing of the lab's server (libpq with its TLS, Kerberos and LDAP
// libraries) and nothing of the print system, which load when first used.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempFolder.h"
#include "tools/start-bench/StartedProgram.h"

namespace {

TEST(Start, TheIdleMainWindowHasLoadedNeitherTheServersNorThePrintersLibraries) {
    TempFolder folder;
    ::setenv("VIRAN3K_ARCHIVE", folder.File("archive.sqlite").toLocal8Bit().constData(), 1);
    ::setenv("VIRAN3K_SETTINGS", folder.File("settings.ini").toLocal8Bit().constData(), 1);
    ::unsetenv("VIRAN3K_ARCHIVE_SERVER");
    const auto start = startbench::Run({VIRAN3K_APP_PATH});
    ASSERT_TRUE(start.has_value()) << "the main window never painted";
    // The platform's own libraries are there: the map was read.
    bool qtWidgets = false;
    for (const std::string& library : start->libraries) {
        qtWidgets = qtWidgets || library.find("/libQt6Widgets.so") != std::string::npos;
        for (const char* unused : {"/libpq.so", "/libssl.so", "/libkrb5.so", "/libldap",
                                   "/libgssapi", "/libcupsprintersupport.so", "/libcups.so"})
            EXPECT_EQ(library.find(unused), std::string::npos) << library;
    }
    EXPECT_TRUE(qtWidgets);
}

}  // namespace
