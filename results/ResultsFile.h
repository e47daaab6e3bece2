// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results text file: the on-screen report as CR LF lines.
#include <string>
#include <vector>

namespace results {

// The file's bytes: the lines up to, not including, the first empty one,
// each followed by CR LF. reportLines: the report as the memo displays it,
// wrapped lines as their pieces, Windows-1251.
std::string ResultsFileContent(const std::vector<std::string>& reportLines);

}  // namespace results
