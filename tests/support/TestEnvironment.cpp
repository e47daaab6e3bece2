// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

void PrepareTestEnvironment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "VIRAN3K_COM" + std::to_string(n);
        ::setenv(name.c_str(), ("/nonexistent/viran3k-com" + std::to_string(n)).c_str(), 1);
    }
    // The port settings go into a configuration of this test process, never
    // the user's.
    static const std::string config = "/tmp/viran3k-test-config-" + std::to_string(::getpid());
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::atexit([] { std::filesystem::remove_all(config); });
    // The C locale, whatever the machine's: the program speaks Russian, the
    // programs a test starts too, and the system's own messages (strerror)
    // are the English ones the tests expect.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    // Downloads go into an archive of this test process, never the user's.
    static const std::string archive =
        "/tmp/viran3k-test-archive-" + std::to_string(::getpid()) + ".sqlite";
    ::setenv("VIRAN3K_ARCHIVE", archive.c_str(), 0);
    std::atexit([] {
        for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((archive + suffix).c_str());
    });
}
