// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh directory for one test's files, removed with everything in it.
#include <filesystem>
#include <string>

namespace simtest {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Writes `content` byte for byte into the file `name` and gives its path.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace simtest
