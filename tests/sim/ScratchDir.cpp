// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sim/ScratchDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace simtest {

// Creates a uniquely named directory under the system's temporary path, fills it with files on
// request, and deletes the tree on destruction.
ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "viran3k-sim-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the real path is known only after this
    // call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    // The temporary stream closes at the end of this statement, so the content is flushed before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

}  // namespace simtest
