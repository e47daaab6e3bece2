// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultsFile.h"

namespace results {

// Joins report lines into the results file's text.
std::string ResultsFileContent(const std::vector<std::string>& reportLines) {
    std::string content;
    for (const std::string& line : reportLines) {
        // The report's spacer lines hold blanks, so they do not stop the loop.
        if (line.empty()) break;
        content += line;
        content += "\r\n";
    }
    return content;
}

}  // namespace results
