// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A damaged archive file is never written again: it is moved, with its
// journal, into a folder beside it, so whatever it still holds can be
// recovered (sqlite3 FILE .recover), and a fresh archive takes its name, so
// new downloads are kept.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "archive/ArchiveError.h"
#include "archive/ProtocolNumber.h"

namespace archive {

// Where a damaged archive went.
struct SetAside {
    QString damaged;  // the archive's own name, now a fresh file
    QString keptAs;   // the damaged file's new name
    // What the fresh archive took over from the damaged file, as far as it
    // could be read: the test objects, the limits (of objects and of scale
    // names), and the last protocol number, whose prefix and sequence the
    // fresh archive's numbers go on with.
    int objects = 0;
    int limits = 0;
    std::optional<ProtocolNumber> lastProtocol = std::nullopt;
    bool carriedOver = false;  // false: nothing could be read from the damaged file

    // What the inspector is told, once.
    QString Message() const;
    // What was carried over, in words.
    QString CarriedOverText() const;
};

// Moves the file at path, and its -wal and -shm beside it, into a folder
// "<name>-damaged-<yyyyMMdd-hhmmss>[-<n>]" in the same folder, n counting
// up while that name is taken; the file keeps its own name in there.
// Nothing is deleted, copied or replaced.
Outcome<SetAside> SetAsideDamaged(const QString& path, const QDateTime& now);

// Finishes setting aside the file at path when a program stopped halfway
// (killed, or the machine lost power): the file and its journal, moved
// apart, are brought together in the set-aside folder. Nothing when no
// setting aside was under way. Comes before anything opens the file.
Outcome<std::optional<SetAside>> FinishSettingAside(const QString& path, const QDateTime& now);

}  // namespace archive
