// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a file can be saved under a name, told before the operator is
// asked anything (to replace it, to pick another name), so that no answer
// is asked for a save that cannot happen.
#include <QString>
#include <string>

namespace files {

enum class TargetKind {
    Creatable,          // no such file yet, and its folder takes a new one
    Replaceable,        // a regular file that can be replaced whole
    NotReplaceable,     // exists, but cannot be replaced: not writable, immutable, on a
                        // read-only file system, in a sticky folder of another user,
                        // or a device, FIFO or socket rather than a file
    Folder,             // the name is that of a folder
    FolderMissing,      // the folder does not exist, or a part of the path is no folder
    FolderNotWritable,  // the folder exists but takes no new file (nor the temporary
                        // file a whole-file replace needs), or cannot be searched
    NameTooLong,        // the name or the whole path is longer than the system takes
};

struct TargetState {
    TargetKind kind = TargetKind::Creatable;
    int error = 0;       // the errno behind the kind; 0 when usable, or when no call failed
    std::string reason;  // the errno in words (SystemReason), or what was found instead
    bool Usable() const { return kind == TargetKind::Creatable || kind == TargetKind::Replaceable; }
};

// Looks at the path as it stands now. Checks are made as the process's
// effective user, so that root is told what root may do. A name counts as
// too long when the name plus the seven bytes of the temporary name that
// WriteWholeFile puts beside it (".XXXXXX") exceed the folder's name limit,
// or when the path reaches PATH_MAX.
TargetState CheckSaveTarget(const QString& path);

}  // namespace files
