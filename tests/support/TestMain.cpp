// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

// Prepares the environment before GoogleTest starts and returns the outcome of the tests.
int main(int argc, char** argv) {
    PrepareTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
