// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program started until its window has painted for the first time (told on
// the descriptor VIRAN3K_FIRST_PAINT_FD names), and what it holds then.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace startbench {

struct Start {
    double ms = 0;                    // from starting the process to its first paint
    double residentMb = 0;            // resident set after a moment of idling
    std::set<std::string> libraries;  // shared libraries mapped by then
};

// Starts arguments[0] with the arguments, waits for its first paint and a
// moment of idling, notes what it holds, and stops it; none when it never
// paints.
std::optional<Start> Run(const std::vector<std::string>& arguments);

}  // namespace startbench
