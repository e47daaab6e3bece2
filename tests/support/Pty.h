// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bare line for tests of the port layer itself: the simulator's
// pseudo-terminal with the test, not an instrument, at the master side.
#include <string>

#include "sim/PseudoTerminal.h"

class Pty {
public:
    const std::string& SlavePath() const { return line_.SlavePath(); }
    void Send(const std::string& bytes) const;
    // What the program wrote, waiting up to timeoutMs for at least `count` bytes.
    std::string Receive(size_t count, int timeoutMs = 1000) const;

private:
    sim::PseudoTerminal line_;
};
