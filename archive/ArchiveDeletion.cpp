// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>

#include "archive/ArchiveStore.h"

namespace archive {

// Deletes a download's row outright by id instead of marking it deleted. When no row is affected
// the id was not there, and the caller gets NotFound, not success.
Outcome<Done> ArchiveStore::remove(DownloadId id) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("DELETE FROM downloads WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec()) return fail(query.lastError());
    if (query.numRowsAffected() == 0)
        return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id), isServer()};
    return Done{};
}

}  // namespace archive
