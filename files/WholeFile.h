// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file whole or not at all: after a failure (a full disk, a
// removed memory stick, a folder that takes no files) the file that was
// there before is left exactly as it was and no temporary file remains.
#include <QString>
#include <string>
#include <string_view>

namespace files {

struct WriteResult {
    bool written = false;
    int error = 0;       // the errno of the step that failed; 0 when written
    std::string reason;  // that errno in words, as the system says it
    explicit operator bool() const { return written; }
};

// Refuses at once what CheckSaveTarget finds unusable (with its errno and
// reason). Otherwise the bytes go into a temporary file in the same folder
// (QSaveFile: an unnamed O_TMPFILE file where the file system has them),
// are forced to the disk with fsync, and only then take the file's name,
// replacing an existing file in one rename with the old file's
// permissions, owner and group. Where the owner or group cannot be kept
// (another user's file in a shared folder), nothing is replaced and the
// reason says whose the file is. The folder is synced afterwards so the
// new name lasts too; a file system that cannot sync a folder does not fail the write, since
// the name then holds either the old file or the new one, each whole.
WriteResult WriteWholeFile(const QString& path, std::string_view bytes);

}  // namespace files
