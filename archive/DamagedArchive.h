// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A damaged archive file is never written again: it is renamed beside
// itself, with its journal, so whatever it still holds can be recovered
// (sqlite3 FILE .recover), and a fresh archive takes its name, so new
// downloads are kept.
#include <QDateTime>
#include <QString>

#include "archive/ArchiveError.h"

namespace archive {

// Where a damaged archive went.
struct SetAside {
    QString damaged;  // the archive's own name, now a fresh file
    QString keptAs;   // the damaged file's new name

    // What the inspector is told, once.
    QString Message() const;
};

// Renames the file at path, and its -wal and -shm beside it, to
// "<name>-damaged-<yyyyMMdd-hhmmss>[-<n>].<suffix>" in the same folder, n
// counting up while that name is taken. Nothing is deleted or copied.
Outcome<SetAside> SetAsideDamaged(const QString& path, const QDateTime& now);

}  // namespace archive
