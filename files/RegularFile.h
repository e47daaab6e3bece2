// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a file the operator named, without ever waiting: a name may stand
// for a FIFO nobody writes to, a device that never ends (/dev/zero) or a
// folder, and reading any of those would hang or flood the program.
#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace files {

struct ReadResult {
    std::optional<std::string> bytes;  // the first `limit` bytes; none when refused or failed
    bool truncated = false;            // the file holds more than `limit` bytes
    int error = 0;       // the errno of the call that failed; 0 when read, or refused as no file
    std::string reason;  // that errno in words, or what was found instead of a file
};

// Opens with O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, so that opening a
// FIFO or a terminal returns at once, takes nothing but a regular file (by
// fstat on the opened descriptor, so the name cannot change in between) and
// reads at most `limit` bytes of it.
ReadResult ReadRegularFile(const QString& path, size_t limit);

}  // namespace files
