// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveSchema.h"

#include <QUuid>
#include <QVariant>

#include "archive/BatchVerdict.h"
#include "archive/StoredColumns.h"

namespace archive::schema {

namespace {

// The downloads stored before the archive could be shared were all made on
// this station; each gets an identity of its own now.
QSqlError GiveDownloadsAnIdentity(QSqlQuery& query, const Context& context) {
    std::vector<qint64> ids;
    if (!query.exec(QStringLiteral("SELECT id FROM downloads WHERE uuid IS NULL")))
        return query.lastError();
    while (query.next()) ids.push_back(query.value(0).toLongLong());
    if (query.lastError().isValid()) return query.lastError();
    query.finish();
    if (!query.prepare(QStringLiteral("UPDATE downloads SET uuid = ?, station = ? WHERE id = ?")))
        return query.lastError();
    for (const qint64 id : ids) {
        query.bindValue(0, NewDownloadUuid());
        query.bindValue(1, context.station);
        query.bindValue(2, id);
        if (!query.exec()) return query.lastError();
    }
    return {};
}

// Each download stored before it kept limits of its own was judged by the
// limits its scale names had; it keeps exactly those, and its verdict.
QSqlError KeepTheLimitsThatApplied(QSqlQuery& query, const Context&) {
    if (!query.exec(QStringLiteral(
            "INSERT INTO download_limits (download_id, scale, lower_limit, upper_limit)"
            " SELECT DISTINCT r.download_id, t.scale, t.lower_limit, t.upper_limit"
            " FROM results r JOIN tolerances t ON t.scale = r.scale")))
        return query.lastError();
    std::vector<qint64> ids;
    if (!query.exec(QStringLiteral("SELECT DISTINCT download_id FROM download_limits")))
        return query.lastError();
    while (query.next()) ids.push_back(query.value(0).toLongLong());
    if (query.lastError().isValid()) return query.lastError();
    for (const qint64 id : ids) {
        query.prepare(QStringLiteral(
            "SELECT scale, lower_limit, upper_limit FROM download_limits WHERE download_id = ?"));
        query.addBindValue(id);
        if (!query.exec()) return query.lastError();
        const ToleranceTable limits = columns::LimitRows(query);
        std::vector<StoredResult> results;
        query.prepare(QStringLiteral(
            "SELECT scale, reading, decimals FROM results WHERE download_id = ? ORDER BY number"));
        query.addBindValue(id);
        if (!query.exec()) return query.lastError();
        while (query.next())
            results.push_back({0,
                               columns::Bytes(query.value(0)),
                               static_cast<int16_t>(query.value(1).toInt()),
                               static_cast<uint8_t>(query.value(2).toUInt()),
                               {}});
        query.prepare(QStringLiteral("UPDATE downloads SET verdict = ? WHERE id = ?"));
        query.addBindValue(QString::fromLatin1(columns::VerdictCode(VerdictOf(results, limits))));
        query.addBindValue(id);
        if (!query.exec()) return query.lastError();
    }
    return {};
}

// On the lab's server a change a station journaled reaches its download:
// an entry received from a station (it arrives with uploaded_ms set) sets
// the download's deletion, object or own limits and verdict as its "after"
// says, entry by entry in the order they arrive. The trigger runs with the
// rights of the owner who built the layout, so a station's role still needs
// no right to update anything; nobody else may call the function. The
// entries received before the server had this rule are applied now. A
// station's file receives nothing and needs no such rule.
QSqlError ApplyReceivedJournalOnTheServer(QSqlQuery& query, const Context& context) {
    if (context.engine != Engine::Postgres) return {};
    const char* statements[] = {
        R"sql(CREATE FUNCTION apply_journal_entry(entry journal) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    after_state jsonb;
    object_state jsonb;
    changed bigint;
BEGIN
    IF entry.kind NOT IN ('deleted', 'restored', 'object-set', 'limits-set') THEN
        RETURN;
    END IF;
    SELECT id INTO changed FROM downloads WHERE uuid = entry.download_uuid;
    IF changed IS NULL THEN
        RETURN;
    END IF;
    after_state := entry.after_text::jsonb;
    object_state := after_state->'object';
    IF entry.kind = 'deleted' THEN
        UPDATE downloads SET deleted_ms = entry.utc_ms WHERE id = changed;
    ELSIF entry.kind = 'restored' THEN
        UPDATE downloads SET deleted_ms = NULL WHERE id = changed;
    ELSIF entry.kind = 'object-set' AND jsonb_typeof(object_state) = 'object' THEN
        INSERT INTO objects (designation, name, search_text)
        VALUES (convert_to(object_state->>'designation', 'WIN1251'),
                convert_to(object_state->>'name', 'WIN1251'),
                lower((object_state->>'designation') || E'\n' || (object_state->>'name')))
        ON CONFLICT (designation) DO NOTHING;
        UPDATE downloads SET object_id = (SELECT id FROM objects WHERE designation =
            convert_to(object_state->>'designation', 'WIN1251')) WHERE id = changed;
    ELSIF entry.kind = 'object-set' THEN
        UPDATE downloads SET object_id = NULL WHERE id = changed;
    ELSIF entry.kind = 'limits-set' THEN
        DELETE FROM download_limits WHERE download_id = changed;
        INSERT INTO download_limits (download_id, scale, lower_limit, upper_limit)
        SELECT changed, convert_to(scale_limits.key, 'WIN1251'),
               (scale_limits.value->>'lower')::double precision,
               (scale_limits.value->>'upper')::double precision
        FROM jsonb_each(after_state->'limits') AS scale_limits;
        IF after_state->>'verdict' IS NOT NULL THEN
            UPDATE downloads SET verdict = after_state->>'verdict' WHERE id = changed;
        END IF;
    END IF;
END
$$)sql",
        "REVOKE EXECUTE ON FUNCTION apply_journal_entry(journal) FROM PUBLIC",
        R"sql(CREATE FUNCTION journal_entry_received() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM apply_journal_entry(NEW);
    RETURN NULL;
END
$$)sql",
        "CREATE TRIGGER journal_entry_received AFTER INSERT ON journal FOR EACH ROW"
        " WHEN (NEW.uploaded_ms IS NOT NULL) EXECUTE FUNCTION journal_entry_received()",
        "SELECT apply_journal_entry(journal) FROM journal"
        " WHERE uploaded_ms IS NOT NULL ORDER BY id",
    };
    for (const char* statement : statements) {
        if (!query.exec(QString::fromUtf8(statement))) return query.lastError();
    }
    return {};
}

}  // namespace

QString NewDownloadUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        // 1: downloads and their results. The list shows the result count
        // and the scale names of every download, so they are kept with the
        // download instead of being counted over all results page by page.
        // Texts stay Windows-1251 bytes; search_text is the lower-case UTF-8
        // of description and operator, which SQLite cannot fold itself.
        {{
            "CREATE TABLE downloads ("
            " id {rowid},"
            " utc_ms {int64} NOT NULL,"
            " local_time TEXT NOT NULL,"
            " port_name {bytes} NOT NULL,"
            " device_path {bytes} NOT NULL,"
            " description {bytes} NOT NULL,"
            " operator {bytes} NOT NULL,"
            " inspection_date {bytes} NOT NULL,"
            " raw_bytes {bytes} NOT NULL,"
            " ending TEXT NOT NULL,"
            " result_count INTEGER NOT NULL,"
            " scales {bytes} NOT NULL,"
            " search_text TEXT NOT NULL)",
            "CREATE INDEX downloads_by_time ON downloads (utc_ms)",
            "CREATE TABLE results ("
            " download_id {int64} NOT NULL REFERENCES downloads (id) ON DELETE CASCADE,"
            " number INTEGER NOT NULL,"
            " scale {bytes} NOT NULL,"
            " reading INTEGER NOT NULL,"
            " decimals INTEGER NOT NULL,"
            " value_text {bytes} NOT NULL,"
            " PRIMARY KEY (download_id, number)){without_rowid}",
        }},
        // 2: tolerance limits the inspector set per scale name.
        {{
            "CREATE TABLE tolerances ("
            " scale {bytes} PRIMARY KEY,"
            " lower_limit {real},"
            " upper_limit {real})",
        }},
        // 3: what sharing the archive needs: an identity that no other
        // station's download has, so uploading twice finds the first copy;
        // the station it was made on; and when it reached the lab's server
        // (on the server: when it arrived), none while it waits.
        {{
             "ALTER TABLE downloads ADD COLUMN uuid TEXT",
             "ALTER TABLE downloads ADD COLUMN station TEXT",
             "ALTER TABLE downloads ADD COLUMN uploaded_ms {int64}",
         },
         &GiveDownloadsAnIdentity},
        // 4: the identity is unique; the waiting downloads and one station's
        // downloads are found without reading the others.
        {{
            "CREATE UNIQUE INDEX downloads_by_uuid ON downloads (uuid)",
            "CREATE INDEX downloads_waiting ON downloads (id) WHERE uploaded_ms IS NULL",
            "CREATE INDEX downloads_by_station ON downloads (station, utc_ms, id)",
        }},
        // 5: the inspection protocols issued: one number per download, the
        // next in this archive, kept with the day it was first issued so that
        // a reissue keeps both. A number outlives its download, so that no
        // later protocol is ever given it again.
        {{
            "CREATE TABLE protocols ("
            " number {int64} PRIMARY KEY,"
            " download_id {int64} UNIQUE REFERENCES downloads (id) ON DELETE SET NULL,"
            " issued_ms {int64} NOT NULL)",
        }},
        // 6: what an auditor asks of a download. The object inspected (a
        // designation the lab chooses, one per object) with its own limits
        // per scale; the limits each download was judged by, kept with it,
        // and the verdict they give, kept current so the list filters by it;
        // the login name of who stored it; deletion that keeps the download.
        // The journal holds every later change and every scale exchanged
        // with the tester; its entries, like downloads, have an identity of
        // their own and wait to be uploaded. The per-scale-name tolerances
        // stay the limits of downloads without an object.
        {{
             "CREATE TABLE objects ("
             " id {rowid},"
             " designation {bytes} NOT NULL UNIQUE,"
             " name {bytes} NOT NULL,"
             " search_text TEXT NOT NULL)",
             "CREATE TABLE object_tolerances ("
             " object_id {int64} NOT NULL REFERENCES objects (id) ON DELETE CASCADE,"
             " scale {bytes} NOT NULL,"
             " lower_limit {real},"
             " upper_limit {real},"
             " PRIMARY KEY (object_id, scale)){without_rowid}",
             "CREATE TABLE download_limits ("
             " download_id {int64} NOT NULL REFERENCES downloads (id) ON DELETE CASCADE,"
             " scale {bytes} NOT NULL,"
             " lower_limit {real},"
             " upper_limit {real},"
             " PRIMARY KEY (download_id, scale)){without_rowid}",
             "ALTER TABLE downloads ADD COLUMN object_id {int64} REFERENCES objects (id)",
             "ALTER TABLE downloads ADD COLUMN stored_by TEXT",
             "ALTER TABLE downloads ADD COLUMN deleted_ms {int64}",
             "ALTER TABLE downloads ADD COLUMN verdict TEXT NOT NULL DEFAULT 'not-judged'",
             "CREATE INDEX downloads_by_object ON downloads (object_id, utc_ms, id)",
             "CREATE INDEX downloads_by_verdict ON downloads (verdict, utc_ms, id)",
             "CREATE TABLE journal ("
             " id {rowid},"
             " uuid TEXT NOT NULL UNIQUE,"
             " utc_ms {int64} NOT NULL,"
             " who TEXT NOT NULL,"
             " station TEXT NOT NULL,"
             " kind TEXT NOT NULL,"
             " download_uuid TEXT NOT NULL,"
             " before_text TEXT NOT NULL,"
             " after_text TEXT NOT NULL,"
             " reason TEXT NOT NULL,"
             " port TEXT NOT NULL,"
             " outcome TEXT NOT NULL,"
             " records {bytes} NOT NULL,"
             " uploaded_ms {int64})",
             "CREATE INDEX journal_by_time ON journal (utc_ms, id)",
             "CREATE INDEX journal_by_download ON journal (download_uuid, utc_ms, id)",
             "CREATE INDEX journal_waiting ON journal (id) WHERE uploaded_ms IS NULL",
         },
         &KeepTheLimitsThatApplied},
        // 7: the server applies the changes stations send it as journal
        // entries.
        {{}, &ApplyReceivedJournalOnTheServer},
    };
    return steps;
}

}  // namespace archive::schema
