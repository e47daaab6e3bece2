// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>

#include "archive/ArchiveSchema.h"
#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"

namespace archive {

using namespace columns;

// Writes and reads the journal table. Entries made here pass through appendJournal, which fills in
// blanks, while receiveJournal takes entries that already have a uuid; both end in insertJournal,
// where a repeated uuid changes nothing. The two reading methods each build the tail of a query
// and hand it to journalRows. A NULL uploaded_ms marks an entry still to be sent. appendJournal
// and insertJournal do not connect, so their callers must have done so.
std::optional<ArchiveError> ArchiveStore::appendJournal(JournalEntry entry) {
    if (entry.uuid.isEmpty()) entry.uuid = schema::NewDownloadUuid();
    if (!entry.utcTime.isValid()) entry.utcTime = QDateTime::currentDateTimeUtc();
    if (entry.who.isEmpty()) entry.who = options_.user;
    if (entry.station.isEmpty()) entry.station = options_.station;
    // Made straight on the server, an entry is there already.
    std::optional<qint64> arrived;
    // Otherwise arrived stays empty, uploaded_ms is stored as NULL, and waitingJournal will offer
    // the entry.
    if (isServer()) arrived = entry.utcTime.toMSecsSinceEpoch();
    // Required by insertJournal but not passed on: a caller that supplies a uuid already in the
    // table gets success although nothing new was written.
    bool added = false;
    return insertJournal(entry, arrived, added);
}

// Opens no transaction of its own, so the row belongs to whatever transaction the caller has open.
// On success, added tells a new row from a repeated one.
std::optional<ArchiveError> ArchiveStore::insertJournal(const JournalEntry& entry,
                                                        std::optional<qint64> uploadedMs,
                                                        bool& added) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral(
        "INSERT INTO journal (uuid, utc_ms, who, station, kind, download_uuid, before_text,"
        " after_text, reason, port, outcome, records, uploaded_ms)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (uuid) DO NOTHING"));
    // Values are bound by position: these five, the six texts of the loop, then records and the
    // upload time make the thirteen columns. A new column must be added at the same place in both
    // lists.
    query.addBindValue(entry.uuid);
    query.addBindValue(entry.utcTime.toMSecsSinceEpoch());
    query.addBindValue(entry.who);
    query.addBindValue(entry.station);
    query.addBindValue(QString::fromLatin1(JournalKindCode(entry.kind)));
    // Texts that are never null, so the columns need no special case.
    for (const QString& text :
         {entry.downloadUuid, entry.before, entry.after, entry.reason, entry.port, entry.outcome})
        query.addBindValue(text.isNull() ? QStringLiteral("") : text);
    query.addBindValue(Blob(entry.records));
    // A QVariant that has a type but no value is bound as SQL NULL while still telling the driver
    // that the column holds an integer.
    query.addBindValue(uploadedMs ? QVariant(*uploadedMs)
                                  : QVariant(QMetaType(QMetaType::LongLong)));
    if (!query.exec()) return fail(query.lastError());
    // A uuid conflict is not an error but affects 0 rows, so added becomes false; a real insert
    // affects 1.
    added = query.numRowsAffected() == 1;
    return std::nullopt;
}

// Leaves uuid, time, user and station blank for appendJournal to fill. The connection comes first
// because the transaction needs an open database.
Outcome<Done> ArchiveStore::journalScaleExchange(JournalKind kind, const QString& port,
                                                 const QString& outcome,
                                                 const QByteArray& records) {
    if (auto error = connect()) return *error;
    const auto error = inTransaction([&] {
        return appendJournal({.kind = kind, .port = port, .outcome = outcome, .records = records});
    });
    if (error) return *error;
    return Done{};
}

// Newest entries first, at most limit of them. A placeholder is put into the SQL and bound under
// the same condition, so a new filter needs a line in both halves.
Outcome<std::vector<JournalEntry>> ArchiveStore::journal(const JournalFilter& filter, int limit) {
    if (auto error = connect()) return *error;
    // Always true, so every condition after it can start with AND whether or not others are set.
    QString sql = QStringLiteral(" WHERE TRUE");
    if (!filter.downloadUuid.isEmpty()) sql += QStringLiteral(" AND download_uuid = :download");
    if (filter.kind) sql += QStringLiteral(" AND kind = :kind");
    // An empty prefix matches any prefix. Sequence 12 without one finds protocol 12 of every
    // prefix; with "ab" it finds just the one stored under "AB", as the prefix is uppercased when
    // bound.
    if (filter.protocol)
        sql += QStringLiteral(
            " AND download_uuid IN (SELECT d.uuid FROM downloads d"
            " JOIN protocols p ON p.download_id = d.id WHERE p.sequence = :protocol"
            " AND (:any_prefix OR p.prefix = :prefix))");
    // The id settles the order of entries made within the same millisecond.
    sql += QStringLiteral(" ORDER BY utc_ms DESC, id DESC LIMIT :limit");
    return journalRows(sql, [&](QSqlQuery& query) {
        if (!filter.downloadUuid.isEmpty())
            query.bindValue(QStringLiteral(":download"), filter.downloadUuid);
        if (filter.kind)
            query.bindValue(QStringLiteral(":kind"),
                            QString::fromLatin1(JournalKindCode(*filter.kind)));
        if (filter.protocol) {
            query.bindValue(QStringLiteral(":protocol"),
                            static_cast<qint64>(filter.protocol->sequence));
            query.bindValue(QStringLiteral(":any_prefix"), filter.protocol->prefix.isEmpty());
            query.bindValue(QStringLiteral(":prefix"), filter.protocol->prefix.toUpper());
        }
        query.bindValue(QStringLiteral(":limit"), limit);
    });
}

// Entries neither uploaded nor refused, in the order they were inserted, so a limited batch takes
// the oldest first.
Outcome<std::vector<JournalEntry>> ArchiveStore::waitingJournal(int limit) {
    if (auto error = connect()) return *error;
    return journalRows(QStringLiteral(" WHERE uploaded_ms IS NULL AND refused IS NULL"
                                      " ORDER BY id LIMIT :limit"),
                       [&](QSqlQuery& query) { query.bindValue(QStringLiteral(":limit"), limit); });
}

// Returns true for a new entry and false for one already held, so the same entry can be delivered
// twice. The arrival time goes into uploaded_ms, which keeps the entry out of waitingJournal.
Outcome<bool> ArchiveStore::receiveJournal(const JournalEntry& entry, const QDateTime& arrived) {
    // Without a uuid a repeated delivery could not be recognised. appendJournal would make one up,
    // but here that would turn each repeat into a new entry.
    if (entry.uuid.isEmpty())
        return ArchiveError{Problem::Other, path_, QStringLiteral("a journal entry without a uuid"),
                            isServer()};
    if (auto error = connect()) return *error;
    bool added = false;
    if (auto error = insertJournal(entry, arrived.toMSecsSinceEpoch(), added)) return *error;
    return added;
}

// Appends rest directly after "FROM journal", so it must begin with a space. Details of the
// download come from subqueries, which give NULL when it is missing, so the entry itself is still
// listed.
Outcome<std::vector<JournalEntry>> ArchiveStore::journalRows(
    const QString& rest, const std::function<void(QSqlQuery&)>& bind) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(
            QStringLiteral(
                "SELECT id, uuid, utc_ms, who, station, kind, download_uuid, before_text,"
                " after_text, reason, port, outcome, records,"
                " (SELECT local_time FROM downloads d WHERE d.uuid = journal.download_uuid),"
                " (SELECT description FROM downloads d WHERE d.uuid = journal.download_uuid),"
                " (SELECT p.sequence FROM protocols p JOIN downloads d ON d.id = p.download_id"
                " WHERE d.uuid = journal.download_uuid),"
                " (SELECT p.prefix FROM protocols p JOIN downloads d ON d.id = p.download_id"
                " WHERE d.uuid = journal.download_uuid),"
                " (SELECT MAX(r.revision) FROM protocol_revisions r"
                " JOIN downloads d ON d.id = r.download_id WHERE d.uuid = journal.download_uuid),"
                " (SELECT p.issued_ms FROM protocols p JOIN downloads d ON d.id = p.download_id"
                " WHERE d.uuid = journal.download_uuid)"
                " FROM journal") +
            rest))
        return fail(query.lastError());
    // Runs after prepare, when the named placeholders exist, and before exec, which needs their
    // values.
    bind(query);
    if (!query.exec()) return fail(query.lastError());
    std::vector<JournalEntry> entries;
    while (query.next()) {
        // Filled by position from columns 0 to 12; the order here must follow both the SELECT and
        // the fields of JournalEntry.
        entries.push_back(
            {query.value(0).toLongLong(), query.value(1).toString(),
             UtcFromMs(query.value(2).toLongLong()), query.value(3).toString(),
             query.value(4).toString(), JournalKindFromCode(query.value(5).toString()),
             query.value(6).toString(), query.value(7).toString(), query.value(8).toString(),
             query.value(9).toString(), query.value(10).toString(), query.value(11).toString(),
             query.value(12).toByteArray()});
        // A NULL local time is taken to mean that no download matches, and the entry's download
        // stays empty.
        if (query.value(13).isNull()) continue;
        JournalDownload& download = entries.back().download.emplace();
        download.localTime = LocalTimeFrom(query.value(13));
        download.description = Bytes(query.value(14));
        if (!query.value(15).isNull())
            download.protocolNumber =
                ProtocolNumber{query.value(16).toString(), query.value(15).toLongLong()};
        // Without revisions MAX gives NULL, which toInt reads as 0 and this raises to 1; a stored
        // 3 stays 3.
        download.protocolRevision = std::max(1, query.value(17).toInt());
        if (!query.value(18).isNull())
            download.protocolIssued = UtcFromMs(query.value(18).toLongLong());
    }
    // next() returns false at the end of the rows and also on failure; without this check a broken
    // read would pass for a shorter journal.
    if (query.lastError().isValid()) return fail(query.lastError());
    return entries;
}

}  // namespace archive
