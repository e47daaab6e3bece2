// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>

#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"

namespace archive {

using namespace columns;

Outcome<ProtocolIssue> ArchiveStore::issueProtocol(DownloadId id, const QDateTime& now) {
    if (auto error = connect()) return *error;
    ProtocolIssue issue;
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        query.prepare(
            QStringLiteral("SELECT number, issued_ms FROM protocols WHERE download_id = ?"));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        if (query.next()) {
            issue = {query.value(0).toLongLong(), UtcFromMs(query.value(1).toLongLong()), true};
            return std::nullopt;
        }
        if (query.lastError().isValid()) return fail(query.lastError());
        query.finish();
        // The download must be there: a protocol of nothing gets no number.
        query.prepare(
            QStringLiteral("INSERT INTO protocols (download_id, number, issued_ms)"
                           " SELECT id, (SELECT COALESCE(MAX(number), 0) + 1 FROM protocols), ?"
                           " FROM downloads WHERE id = ? RETURNING number"));
        query.addBindValue(now.toMSecsSinceEpoch());
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        if (!query.next()) {
            if (query.lastError().isValid()) return fail(query.lastError());
            return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id)};
        }
        issue = {query.value(0).toLongLong(), now.toUTC(), false};
        return std::nullopt;
    });
    if (error) return *error;
    return issue;
}

}  // namespace archive
