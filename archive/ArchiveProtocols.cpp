// SPDX-License-Identifier: GPL-3.0-or-later
// Issuing protocols: numbers, revisions and what each revision froze.
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include "archive/ArchiveStore.h"
#include "archive/ProtocolMark.h"
#include "archive/StoredColumns.h"

namespace archive {

using namespace columns;

namespace {

// The changes after which the next issue is a new revision.
constexpr const char* ChangeKinds = "('object-set', 'limits-set', 'deleted', 'restored')";

}  // namespace

std::optional<ArchiveError> ArchiveStore::journalIssue(const QString& downloadUuid,
                                                       const ProtocolIssue& issue) {
    const QJsonObject after{{QStringLiteral("protocol"), static_cast<qint64>(issue.number)},
                            {QStringLiteral("revision"), issue.revision},
                            {QStringLiteral("reprint"), issue.reprint}};
    return appendJournal(
        {.kind = JournalKind::ProtocolIssued,
         .downloadUuid = downloadUuid,
         .after = QString::fromUtf8(QJsonDocument(after).toJson(QJsonDocument::Compact)),
         .reason = issue.reason});
}

Outcome<std::optional<QStringList>> ArchiveStore::changesSinceIssue(const QString& downloadUuid) {
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("SELECT reason FROM journal WHERE download_uuid = :download"
                       " AND kind IN %1 AND id > COALESCE((SELECT MAX(id) FROM journal"
                       " WHERE download_uuid = :download AND kind = 'protocol-issued'), 0)"
                       " ORDER BY id")
            .arg(QLatin1String(ChangeKinds)));
    query.bindValue(QStringLiteral(":download"), downloadUuid);
    if (!query.exec()) return fail(query.lastError());
    std::optional<QStringList> reasons;
    while (query.next()) {
        if (!reasons) reasons.emplace();
        const QString reason = query.value(0).toString();
        // Changes made before reasons were asked for have none.
        if (!reason.isEmpty() && !reasons->contains(reason)) reasons->push_back(reason);
    }
    if (query.lastError().isValid()) return fail(query.lastError());
    return reasons;
}

Outcome<ProtocolIssue> ArchiveStore::issueProtocol(
    DownloadId id, const QDateTime& now, const QString& frozen,
    const std::function<std::optional<ArchiveError>(const ProtocolIssue&)>& deliver) {
    if (auto error = connect()) return *error;
    ProtocolIssue issue;
    QString downloadUuid;
    // Nothing is kept until the protocol is out; a failure rolls it all back.
    const auto keepRevision = [&](bool added) -> std::optional<ArchiveError> {
        if (deliver)
            if (auto failed = deliver(issue)) return failed;
        if (added) {
            QSqlQuery query(db_);
            query.prepare(QStringLiteral(
                "INSERT INTO protocol_revisions (number, revision, download_id, issued_ms,"
                " replaced_ms, reason, frozen) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            query.addBindValue(static_cast<qint64>(issue.number));
            query.addBindValue(issue.revision);
            query.addBindValue(id);
            query.addBindValue(issue.issued.toMSecsSinceEpoch());
            query.addBindValue(issue.replacedIssued
                                   ? QVariant(issue.replacedIssued->toMSecsSinceEpoch())
                                   : QVariant(QMetaType(QMetaType::LongLong)));
            // Texts that are never null, so the columns need no special case.
            for (const QString& text : {issue.reason, issue.frozen})
                query.addBindValue(text.isNull() ? QStringLiteral("") : text);
            if (!query.exec()) return fail(query.lastError());
        }
        return journalIssue(downloadUuid, issue);
    };
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        query.prepare(
            QStringLiteral("SELECT deleted_ms IS NOT NULL, uuid,"
                           " (SELECT number FROM protocols WHERE download_id = downloads.id)"
                           " FROM downloads WHERE id = ?"));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        if (!query.next()) {
            if (query.lastError().isValid()) return fail(query.lastError());
            return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id),
                                isServer()};
        }
        // A protocol of a download taken out of the list gets no number
        // and no revision.
        if (query.value(0).toBool())
            return ArchiveError{Problem::Deleted, path_, QStringLiteral("id %1").arg(id),
                                isServer()};
        downloadUuid = query.value(1).toString();
        const bool numbered = !query.value(2).isNull();
        const int64_t number = query.value(2).toLongLong();
        query.finish();
        issue = {.issued = now.toUTC(), .frozen = frozen};
        if (!numbered) {
            if (!dialect_->numberingLock.isEmpty() && !query.exec(dialect_->numberingLock))
                return fail(query.lastError());
            // The next number after every one this archive holds and, on a
            // station, after the mark beside its file.
            const qint64 floor = isServer() ? 0 : ReadProtocolMark(path_);
            query.prepare(
                QStringLiteral("INSERT INTO protocols (download_id, number, issued_ms)"
                               " SELECT id, (SELECT CASE WHEN COALESCE(MAX(number), 0) > ?"
                               " THEN COALESCE(MAX(number), 0) ELSE ? END FROM protocols) + 1, ?"
                               " FROM downloads WHERE id = ? RETURNING number"));
            query.addBindValue(floor);
            query.addBindValue(floor);
            query.addBindValue(now.toMSecsSinceEpoch());
            query.addBindValue(id);
            if (!query.exec() || !query.next()) return fail(query.lastError());
            issue.number = query.value(0).toLongLong();
            query.finish();
            if (auto failed = keepRevision(true)) return failed;
            if (isServer()) return std::nullopt;
            // Kept before the number is: a mark ahead of the archive only
            // skips a number, one behind it could give a number twice.
            if (auto notMarked = WriteProtocolMark(path_, issue.number))
                return ArchiveError{Problem::CannotWrite, ProtocolMarkPath(path_), *notMarked};
            return std::nullopt;
        }
        issue.number = number;
        query.prepare(QStringLiteral(
            "SELECT revision, issued_ms, replaced_ms, reason, frozen FROM protocol_revisions"
            " WHERE number = ? ORDER BY revision DESC LIMIT 1"));
        query.addBindValue(static_cast<qint64>(number));
        if (!query.exec()) return fail(query.lastError());
        // A protocol issued before revisions were kept has none: its next
        // issue freezes its first revision as it prints then.
        if (!query.next()) {
            if (query.lastError().isValid()) return fail(query.lastError());
            return keepRevision(true);
        }
        const ProtocolIssue latest{
            .number = number,
            .revision = query.value(0).toInt(),
            .issued = UtcFromMs(query.value(1).toLongLong()),
            .reprint = true,
            .replacedIssued = query.value(2).isNull()
                                  ? std::nullopt
                                  : std::optional(UtcFromMs(query.value(2).toLongLong())),
            .reason = query.value(3).toString(),
            .frozen = query.value(4).toString()};
        query.finish();
        auto changes = changesSinceIssue(downloadUuid);
        if (!changes.ok()) return changes.error();
        if (!changes.value()) {
            issue = latest;
            return keepRevision(false);
        }
        issue.revision = latest.revision + 1;
        issue.replacedIssued = latest.issued;
        issue.reason = changes.value()->join(QStringLiteral("; "));
        return keepRevision(true);
    });
    if (error) return *error;
    return issue;
}

}  // namespace archive
