// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/TextFile.h"

#include <fstream>
#include <iterator>

namespace sim {

// Reads the file in binary mode; a failed open and a read error both give nullopt, while an empty
// file gives an empty string.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

}  // namespace sim
