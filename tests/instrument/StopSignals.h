// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals that stop a program in an orderly way, the cases of the tests
// of what a stopped program leaves behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>

struct SignalCase {
    const char* label;
    int signal;
    friend void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.label; }
};

inline auto StopSignals() {
    return ::testing::Values(SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGTERM", SIGTERM},
                             SignalCase{"SIGHUP", SIGHUP}, SignalCase{"SIGQUIT", SIGQUIT});
}
