// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>

#include "archive/ArchiveStore.h"

namespace archive {

// Downloads neither uploaded nor set aside as refused, lowest id first and at most limit of them.
// With ids 3, 5 and 8 stored and 5 refused, a limit of 10 gives 3 and 8.
Outcome<std::vector<DownloadId>> ArchiveStore::waiting(int limit) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT id FROM downloads WHERE uploaded_ms IS NULL AND refused IS NULL"
                       " ORDER BY id LIMIT ?"));
    query.addBindValue(limit);
    if (!query.exec()) return fail(query.lastError());
    std::vector<DownloadId> ids;
    while (query.next()) ids.push_back(query.value(0).toLongLong());
    // The loop also ends when reading fails, so a partial list must not be returned as complete.
    if (query.lastError().isValid()) return fail(query.lastError());
    return ids;
}

// The condition must stay the same as in waiting(), or the count and the list would disagree.
Outcome<int64_t> ArchiveStore::waitingCount() {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM downloads"
                                   " WHERE uploaded_ms IS NULL AND refused IS NULL")) ||
        !query.next())
        return fail(query.lastError());
    return query.value(0).toLongLong();
}

Outcome<Done> ArchiveStore::markUploaded(const std::vector<DownloadId>& ids,
                                         const QDateTime& when) {
    return markRowsUploaded(QStringLiteral("downloads"), ids, when);
}

Outcome<Done> ArchiveStore::markJournalUploaded(const std::vector<qint64>& ids,
                                                const QDateTime& when) {
    return markRowsUploaded(QStringLiteral("journal"), ids, when);
}

Outcome<Done> ArchiveStore::setAsideRefused(DownloadId id, const QString& reason) {
    return markRowRefused(QStringLiteral("downloads"), id, reason);
}

Outcome<Done> ArchiveStore::setAsideRefusedJournal(qint64 id, const QString& reason) {
    return markRowRefused(QStringLiteral("journal"), id, reason);
}

// The reason itself is the mark: once refused is no longer null, waiting() passes the download
// over. An id without a row changes nothing and still counts as done.
Outcome<Done> ArchiveStore::markRowRefused(const QString& table, qint64 id, const QString& reason) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    // A placeholder can stand only for a value, so the table's name is put into the text; the
    // callers above pass fixed names.
    query.prepare(QStringLiteral("UPDATE %1 SET refused = ? WHERE id = ?").arg(table));
    query.addBindValue(reason);
    query.addBindValue(id);
    if (!query.exec()) return fail(query.lastError());
    return Done{};
}

// Marks the rows in one transaction, all with the same time, so a failure on one id is reported
// for the whole list.
Outcome<Done> ArchiveStore::markRowsUploaded(const QString& table, const std::vector<qint64>& ids,
                                             const QDateTime& when) {
    if (auto error = connect()) return *error;
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        // Prepared once, then run for each id with new values bound by position.
        query.prepare(QStringLiteral("UPDATE %1 SET uploaded_ms = ? WHERE id = ?").arg(table));
        for (const qint64 id : ids) {
            query.bindValue(0, when.toMSecsSinceEpoch());
            query.bindValue(1, id);
            if (!query.exec()) return fail(query.lastError());
        }
        return std::nullopt;
    });
    if (error) return *error;
    return Done{};
}

}  // namespace archive
