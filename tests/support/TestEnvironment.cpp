#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <string>

void PrepareTestEnvironment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "VIRAN3K_COM" + std::to_string(n);
        ::setenv(name.c_str(), ("/nonexistent/viran3k-com" + std::to_string(n)).c_str(), 1);
    }
}
