// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

namespace sim {

// The whole content of a file, byte for byte; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// `parse` applied to the whole content of a file. Throws Error when the file
// cannot be read, and puts the path before the message of an Error that
// `parse` throws: "PATH, line 3: ...".
template <typename Error, typename Parse>
auto ParseWholeFile(const std::string& path, Parse parse) {
    const auto text = ReadWholeFile(path);
    if (!text) throw Error(path + ": cannot be read");
    try {
        return parse(*text);
    } catch (const Error& error) {
        throw Error(path + ", " + error.what());
    }
}

}  // namespace sim
