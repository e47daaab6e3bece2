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
constexpr const char* ChangeKinds =
    "('object-set', 'limits-set', 'conditions-set', 'deleted', 'restored')";

}  // namespace

// Writes the "protocol-issued" entry for a first issue, a new revision and a reprint alike. The
// key names are a contract with the protocol_issue_received trigger in the server's layout, which
// reads prefix, protocol, revision and reprint by these names and passes over an entry that is a
// reprint or has no prefix. The frozen text is not in the entry, so the trigger stores an empty
// one.
std::optional<ArchiveError> ArchiveStore::journalIssue(const QString& downloadUuid,
                                                       const ProtocolIssue& issue) {
    // The lab's server keeps the protocol from this entry (see the layout).
    const QJsonObject after{
        {QStringLiteral("protocol"), static_cast<qint64>(issue.number.sequence)},
        {QStringLiteral("prefix"), issue.number.prefix},
        {QStringLiteral("revision"), issue.revision},
        {QStringLiteral("reprint"), issue.reprint}};
    return appendJournal(
        {.kind = JournalKind::ProtocolIssued,
         .downloadUuid = downloadUuid,
         .after = QString::fromUtf8(QJsonDocument(after).toJson(QJsonDocument::Compact)),
         .reason = issue.reason});
}

// Tells apart three results: an error, an empty optional when nothing changed since the last
// issue, and a list when something did. The list may itself be empty, if no change gave a reason.
// With journal ids 5 "protocol-issued", 7 "limits-set" with a reason and 9 "object-set" without
// one, it holds the one reason from 7. If the download was never issued, COALESCE gives 0 and its
// whole journal counts.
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
        // Done before the reason is looked at, so that a change without a reason still leads to a
        // new revision.
        if (!reasons) reasons.emplace();
        const QString reason = query.value(0).toString();
        // Changes made before reasons were asked for have none.
        if (!reason.isEmpty() && !reasons->contains(reason)) reasons->push_back(reason);
    }
    // next() returns false at the end of the rows and also on a failure. Without this check a
    // failed read would pass for "no changes" and end in a reprint.
    if (query.lastError().isValid()) return fail(query.lastError());
    return reasons;
}

// A prefix already in use wins over the one asked for. Otherwise the asked one is taken if it is
// valid, or else the station's default. On the server the choice is also claimed in
// protocol_prefixes, within the transaction issueProtocol runs, so a failed issue gives the claim
// up again.
Outcome<QString> ArchiveStore::prefixFor(const QString& asked, const QString& station) {
    QSqlQuery query(db_);
    // Fixed by the station's first protocol under a prefix.
    query.prepare(isServer() ? QStringLiteral("SELECT prefix FROM protocol_prefixes"
                                              " WHERE station = ? ORDER BY prefix LIMIT 1")
                             : QStringLiteral("SELECT prefix FROM protocols WHERE prefix <> ''"
                                              " ORDER BY number DESC LIMIT 1"));
    if (isServer()) query.addBindValue(station);
    if (!query.exec()) return fail(query.lastError());
    if (query.next()) return query.value(0).toString();
    if (query.lastError().isValid()) return fail(query.lastError());
    // In capitals, as the user finds it again whatever the case typed.
    const QString prefix =
        IsProtocolPrefix(asked) ? asked.toUpper() : DefaultProtocolPrefix(station);
    // In a station's own file the protocol row that issueProtocol inserts next is the record of
    // the prefix, so there is nothing to claim.
    if (!isServer()) return prefix;
    // The primary key on prefix decides between stations claiming the same one. A conflict is not
    // an error here: the existing row stays, and reading it back shows whose it is.
    query.prepare(
        QStringLiteral("INSERT INTO protocol_prefixes (prefix, station) VALUES (?, ?)"
                       " ON CONFLICT (prefix) DO NOTHING"));
    query.addBindValue(prefix);
    query.addBindValue(station);
    if (!query.exec()) return fail(query.lastError());
    query.prepare(QStringLiteral("SELECT station FROM protocol_prefixes WHERE prefix = ?"));
    query.addBindValue(prefix);
    if (!query.exec() || !query.next()) return fail(query.lastError());
    const QString holder = query.value(0).toString();
    if (holder != station)
        return ArchiveError{Problem::PrefixTaken, path_,
                            QStringLiteral("%1 — %2").arg(prefix, holder), isServer()};
    return prefix;
}

// Takes the highest sequence over all prefixes the station holds, or 0 if it has no protocols:
// with 17 under one prefix and 4 under another the result is 17. It reads protocol_prefixes, a
// table the layout creates only on PostgreSQL.
Outcome<int64_t> ArchiveStore::lastSequenceOf(const QString& station) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("SELECT COALESCE(MAX(p.sequence), 0) FROM protocols p"
                       " JOIN protocol_prefixes x ON x.prefix = p.prefix"
                       " WHERE x.station = ?"));
    query.addBindValue(station);
    // An aggregate without GROUP BY gives a row even over no protocols, so a missing row here
    // means a failure.
    if (!query.exec() || !query.next()) return fail(query.lastError());
    return static_cast<int64_t>(query.value(0).toLongLong());
}

// Issues the download's protocol in one transaction. A download without a number gets one; a
// numbered one is reprinted from its latest revision if nothing changed since, and gets the next
// revision if something did. The caller's frozen text and time are used only when a revision is
// added, as a reprint brings back the stored ones. An empty deliver is allowed and skipped.
Outcome<ProtocolIssue> ArchiveStore::issueProtocol(
    DownloadId id, const QDateTime& now, const QString& prefix, const QString& frozen,
    const std::function<std::optional<ArchiveError>(const ProtocolIssue&)>& deliver) {
    if (auto error = connect()) return *error;
    // The transaction body fills these three and keepRevision reads them by reference, so they
    // must be complete before it is called.
    ProtocolIssue issue;
    QString downloadUuid;
    int64_t key = 0;  // the archive's own number of the protocol
    // Nothing is kept until the protocol is out; a failure rolls it all back.
    const auto keepRevision = [&](bool added) -> std::optional<ArchiveError> {
        if (deliver)
            if (auto failed = deliver(issue)) return failed;
        // A reprint adds no revision row but is still journaled below.
        if (added) {
            QSqlQuery query(db_);
            query.prepare(QStringLiteral(
                "INSERT INTO protocol_revisions (number, revision, download_id, issued_ms,"
                " replaced_ms, reason, frozen) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // Revisions hang on the archive's own number, not on the printed sequence, which may
            // repeat under different prefixes.
            query.addBindValue(static_cast<qint64>(key));
            query.addBindValue(issue.revision);
            query.addBindValue(id);
            query.addBindValue(issue.issued.toMSecsSinceEpoch());
            // A first revision replaces nothing and stores NULL, bound with the column's integer
            // type.
            query.addBindValue(issue.replacedIssued
                                   ? QVariant(issue.replacedIssued->toMSecsSinceEpoch())
                                   : QVariant(QMetaType(QMetaType::LongLong)));
            // Texts that are never null, so the columns need no special case.
            for (const QString& text : {issue.reason, issue.frozen})
                query.addBindValue(text.isNull() ? QStringLiteral("") : text);
            if (!query.exec()) return fail(query.lastError());
        }
        // This entry is also the point changesSinceIssue counts from. If limits change at journal
        // id 7 and the revision is journaled as 8, the next issue finds nothing after 8 and
        // reprints.
        return journalIssue(downloadUuid, issue);
    };
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        query.prepare(
            QStringLiteral("SELECT deleted_ms IS NOT NULL, uuid, station, p.number, p.prefix,"
                           " p.sequence FROM downloads LEFT JOIN protocols p"
                           " ON p.download_id = downloads.id WHERE downloads.id = ?"));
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
        const QString station = query.value(2).toString();
        // The LEFT JOIN returns the download even when it has no protocol, and a NULL number then
        // marks it as never issued.
        const bool numbered = !query.value(3).isNull();
        key = query.value(3).toLongLong();
        // For a download without a number, prefix and sequence are still empty and 0 here, and are
        // set below once they are known.
        issue = {.number = {query.value(4).toString(), query.value(5).toLongLong()},
                 .issued = now.toUTC(),
                 .frozen = frozen};
        query.finish();
        if (!numbered) {
            // Taken before any maximum is read: both numbers are a maximum plus one, and two
            // issuers reading the same maximum would arrive at the same number. A dialect that
            // needs no lock leaves the statement empty.
            if (!dialect_->numberingLock.isEmpty() && !query.exec(dialect_->numberingLock))
                return fail(query.lastError());
            auto taken = prefixFor(prefix, station);
            if (!taken.ok()) return taken.error();
            issue.number.prefix = taken.value();
            // The next sequence after every one the archive holds under the
            // prefix and, on a station, after the mark beside its file.
            const qint64 floor = isServer() ? 0 : ReadProtocolMark(path_);
            // The key counts over all protocols of the archive, the sequence only within the
            // prefix. The CASE picks the larger of the stored maximum and the floor: with 16
            // stored and a mark of 20 the sequence is 21, with nothing stored and a floor of 0 it
            // is 1. The floor and the prefix each appear twice in the statement, so each is bound
            // twice, in this order.
            query.prepare(QStringLiteral(
                "INSERT INTO protocols (download_id, number, issued_ms, prefix, sequence)"
                " SELECT id, (SELECT COALESCE(MAX(number), 0) FROM protocols) + 1, ?, ?,"
                " (SELECT CASE WHEN COALESCE(MAX(sequence), 0) > ? THEN COALESCE(MAX(sequence), 0)"
                " ELSE ? END FROM protocols WHERE prefix = ?) + 1"
                " FROM downloads WHERE id = ? RETURNING number, sequence"));
            query.addBindValue(now.toMSecsSinceEpoch());
            query.addBindValue(issue.number.prefix);
            query.addBindValue(floor);
            query.addBindValue(floor);
            query.addBindValue(issue.number.prefix);
            query.addBindValue(id);
            if (!query.exec() || !query.next()) return fail(query.lastError());
            key = query.value(0).toLongLong();
            issue.number.sequence = query.value(1).toLongLong();
            query.finish();
            // Comes after the INSERT because deliver and the journal need the sequence it
            // returned.
            if (auto failed = keepRevision(true)) return failed;
            // The server reads no mark, its floor being 0, so it writes none either.
            if (isServer()) return std::nullopt;
            // Kept before the number is: a mark ahead of the archive only
            // skips a number, one behind it could give a number twice.
            if (auto notMarked = WriteProtocolMark(path_, issue.number.sequence))
                return ArchiveError{Problem::CannotWrite, ProtocolMarkPath(path_), *notMarked};
            return std::nullopt;
        }
        query.prepare(QStringLiteral(
            "SELECT revision, issued_ms, replaced_ms, reason, frozen FROM protocol_revisions"
            " WHERE number = ? ORDER BY revision DESC LIMIT 1"));
        query.addBindValue(static_cast<qint64>(key));
        if (!query.exec()) return fail(query.lastError());
        // A protocol issued before revisions were kept has none: its next
        // issue freezes its first revision as it prints then.
        if (!query.next()) {
            if (query.lastError().isValid()) return fail(query.lastError());
            return keepRevision(true);
        }
        // Carries the stored date, reason and frozen text, so that a reprint repeats the revision
        // as it was issued. If a new revision is due instead, only its number and date are used.
        const ProtocolIssue latest{
            .number = issue.number,
            .revision = query.value(0).toInt(),
            .issued = UtcFromMs(query.value(1).toLongLong()),
            .reprint = true,
            .replacedIssued = query.value(2).isNull()
                                  ? std::nullopt
                                  : std::optional(UtcFromMs(query.value(2).toLongLong())),
            .reason = query.value(3).toString(),
            .frozen = query.value(4).toString()};
        query.finish();
        // A protocol that reached the server from its station is printed
        // again and revised there, where what it froze is kept.
        if (isServer() && latest.frozen.isEmpty())
            return ArchiveError{Problem::Refused, path_,
                                QStringLiteral("%1: issued on station %2")
                                    .arg(DesignationOf(issue.number), station),
                                isServer()};
        auto changes = changesSinceIssue(downloadUuid);
        if (!changes.ok()) return changes.error();
        // Tests the optional, not the list: an empty list still means the download changed.
        if (!changes.value()) {
            issue = latest;
            return keepRevision(false);
        }
        // The new revision keeps the caller's time and frozen text already in issue. If revision 1
        // is the latest, this one becomes 2 and names revision 1's date as the one replaced.
        issue.revision = latest.revision + 1;
        issue.replacedIssued = latest.issued;
        // Distinct reasons are joined in journal order. If no change gave one the result is empty,
        // which keepRevision stores as an empty text, since the column takes no NULL.
        issue.reason = changes.value()->join(QStringLiteral("; "));
        return keepRevision(true);
    });
    if (error) return *error;
    return issue;
}

}  // namespace archive
