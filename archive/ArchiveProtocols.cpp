// SPDX-License-Identifier: GPL-3.0-or-later
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"

namespace archive {

using namespace columns;

std::optional<ArchiveError> ArchiveStore::journalIssue(DownloadId id, const ProtocolIssue& issue) {
    auto uuid = uuidOf(id);
    if (!uuid.ok()) return uuid.error();
    const QJsonObject after{{QStringLiteral("protocol"), static_cast<qint64>(issue.number)},
                            {QStringLiteral("reissued"), issue.reissued}};
    return appendJournal(
        {.kind = JournalKind::ProtocolIssued,
         .downloadUuid = uuid.value(),
         .after = QString::fromUtf8(QJsonDocument(after).toJson(QJsonDocument::Compact))});
}

Outcome<ProtocolIssue> ArchiveStore::issueProtocol(
    DownloadId id, const QDateTime& now,
    const std::function<std::optional<ArchiveError>(const ProtocolIssue&)>& deliver) {
    if (auto error = connect()) return *error;
    ProtocolIssue issue;
    // Journaled only once the protocol is out; a failure rolls the number back.
    const auto deliverAndJournal = [&]() -> std::optional<ArchiveError> {
        if (deliver)
            if (auto failed = deliver(issue)) return failed;
        return journalIssue(id, issue);
    };
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        // A protocol of nothing, or of a download taken out of the list,
        // gets no number and no reissue.
        query.prepare(QStringLiteral("SELECT deleted_ms IS NOT NULL FROM downloads WHERE id = ?"));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        if (!query.next()) {
            if (query.lastError().isValid()) return fail(query.lastError());
            return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id)};
        }
        if (query.value(0).toBool())
            return ArchiveError{Problem::Deleted, path_, QStringLiteral("id %1").arg(id),
                                isServer()};
        query.finish();
        query.prepare(
            QStringLiteral("SELECT number, issued_ms FROM protocols WHERE download_id = ?"));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        if (query.next()) {
            issue = {query.value(0).toLongLong(), UtcFromMs(query.value(1).toLongLong()), true};
            return deliverAndJournal();
        }
        if (query.lastError().isValid()) return fail(query.lastError());
        query.finish();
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
        query.finish();
        return deliverAndJournal();
    });
    if (error) return *error;
    return issue;
}

}  // namespace archive
