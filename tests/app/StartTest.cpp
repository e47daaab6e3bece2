// SPDX-License-Identifier: GPL-3.0-or-later
// The program started as an inspector starts it: its idle main window has
// loaded nothing of the lab's server (libpq with its TLS, Kerberos and LDAP
// libraries), nothing of the print system and nothing of the charts, which
// load when first used.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempFolder.h"
#include "tools/start-bench/StartedProgram.h"

namespace {

bool Names(const std::string& library, const char* part) {
    return library.find(part) != std::string::npos;
}

TEST(Start, TheIdleMainWindowHasLoadedNeitherTheServersNorThePrintersLibraries) {
    TempFolder folder;
    ::setenv("VIRAN3K_ARCHIVE", folder.File("archive.sqlite").toLocal8Bit().constData(), 1);
    ::setenv("VIRAN3K_SETTINGS", folder.File("settings.ini").toLocal8Bit().constData(), 1);
    ::unsetenv("VIRAN3K_ARCHIVE_SERVER");
    const auto start = startbench::Run({VIRAN3K_APP_PATH});
    ASSERT_TRUE(start.has_value()) << "the main window never painted";
    const auto bare = startbench::Run({VIRAN3K_START_BENCH_PATH, "--bare"});
    ASSERT_TRUE(bare.has_value()) << "the bare window never painted";
    // The platform's own libraries are there: the map was read.
    bool qtWidgets = false;
    for (const std::string& library : start->libraries) {
        qtWidgets = qtWidgets || Names(library, "/libQt6Widgets.so");
        for (const char* unused : {"/libpq.so", "/libssl.so", "/libkrb5.so", "/libldap",
                                   "/libgssapi", "/libcupsprintersupport.so", "/libcups.so",
                                   "/libQt6PrintSupport.so", "/libQt6Charts.so", "/libQt6OpenGL.so",
                                   "/libQt6OpenGLWidgets.so", "viran3k-charts", "viran3k-printing"})
            EXPECT_FALSE(Names(library, unused)) << library;
        // Qt Gui itself needs the GL dispatch libraries (a bare Qt window
        // maps them too); nothing of the program brings them beyond that.
        for (const char* gl : {"/libEGL.so", "/libGLX.so", "/libOpenGL.so"})
            EXPECT_TRUE(!Names(library, gl) || bare->libraries.contains(library)) << library;
    }
    EXPECT_TRUE(qtWidgets);
}

}  // namespace
