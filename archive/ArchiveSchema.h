// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive file's layout, as the steps that build it. PRAGMA user_version
// holds how many steps a file has had; opening a file runs the steps it has
// not had yet, each in a transaction of its own with its version number, so a
// file is always at one whole version. Add a step to change the layout; never
// edit a step that has shipped.
#include <vector>

namespace archive::schema {

using Step = std::vector<const char*>;  // SQL statements

// Step n takes a file from version n to version n + 1.
const std::vector<Step>& Steps();
inline int LatestVersion() {
    return static_cast<int>(Steps().size());
}

}  // namespace archive::schema
