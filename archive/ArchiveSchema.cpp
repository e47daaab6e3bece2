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
        query.addBindValue(QString::fromLatin1(columns::VerdictCode(VerdictOf(results, limits, AcceptanceRule::EveryReading))));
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

// On the lab's server no station touches another's data. Each row a
// station adds records the role that added it (the server's default; any
// other name is refused). The owner ties each station name to the login
// role its station uses in station_roles; a station role then adds
// downloads only under its own station names, and readings, limits,
// protocols and journal entries only for those stations' downloads. The
// role that built the layout (and its members) may do everything. A verdict,
// ending or journal kind outside the program's words is refused from now
// on; values already there stay, and the program lists them as unknown.
// Texts in journal entries go to their Windows-1251 bytes exactly: the one
// byte Windows-1251 leaves undefined, 0x98, reaches the server as U+0098,
// which PostgreSQL's own conversion refuses.
QSqlError GuardEachStationsRowsOnTheServer(QSqlQuery& query, const Context& context) {
    if (context.engine != Engine::Postgres) return {};
    std::vector<QString> statements = {
        QStringLiteral("CREATE TABLE station_roles ("
                       " station TEXT PRIMARY KEY,"
                       " role TEXT NOT NULL)"),
        QStringLiteral(R"sql(CREATE FUNCTION lab_owner() RETURNS boolean
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT pg_has_role(session_user,
        (SELECT relowner FROM pg_class WHERE oid = 'downloads'::regclass), 'MEMBER')
$$)sql"),
        QStringLiteral(R"sql(CREATE FUNCTION station_of_session(name text) RETURNS boolean
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT lab_owner() OR EXISTS (SELECT 1 FROM station_roles r
        WHERE r.station = name AND r.role = session_user)
$$)sql"),
        QStringLiteral(R"sql(CREATE FUNCTION windows_1251_bytes(given text) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT coalesce(string_agg(convert_to(part, 'WIN1251'), '\x98'::bytea ORDER BY n), '')
    FROM unnest(string_to_array(given, chr(152))) WITH ORDINALITY AS parts (part, n)
$$)sql"),
        QStringLiteral(R"sql(CREATE FUNCTION refuse_rows_of_other_stations() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    refused text;
BEGIN
    IF lab_owner() THEN
        RETURN NULL;
    END IF;
    SELECT inserted_by INTO refused FROM added
        WHERE inserted_by IS DISTINCT FROM session_user LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE = format(
            'role %s may not add a row to %s as role %s', session_user, TG_TABLE_NAME, refused);
    END IF;
    IF TG_TABLE_NAME = 'objects' THEN
        RETURN NULL;
    ELSIF TG_TABLE_NAME = 'downloads' THEN
        SELECT station INTO refused FROM added WHERE NOT station_of_session(station) LIMIT 1;
    ELSIF TG_TABLE_NAME = 'journal' THEN
        SELECT station INTO refused FROM added WHERE NOT station_of_session(station) LIMIT 1;
        IF NOT FOUND THEN
            SELECT download_uuid INTO refused FROM added a
                WHERE a.kind NOT IN ('scale-written', 'scales-read')
                AND NOT EXISTS (SELECT 1 FROM downloads d WHERE d.uuid = a.download_uuid)
                LIMIT 1;
            IF FOUND THEN
                RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation', MESSAGE = format(
                    'journal entry for download %s, which the server does not hold', refused);
            END IF;
            SELECT d.station INTO refused FROM added a JOIN downloads d ON d.uuid = a.download_uuid
                WHERE a.kind NOT IN ('scale-written', 'scales-read')
                AND NOT station_of_session(d.station) LIMIT 1;
        END IF;
    ELSE
        SELECT a.download_id INTO refused FROM added a
            WHERE NOT EXISTS (SELECT 1 FROM downloads d WHERE d.id = a.download_id) LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation', MESSAGE = format(
                '%s row for download id %s, which the server does not hold',
                TG_TABLE_NAME, coalesce(refused, 'null'));
        END IF;
        SELECT d.station INTO refused FROM added a JOIN downloads d ON d.id = a.download_id
            WHERE NOT station_of_session(d.station) LIMIT 1;
    END IF;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE = format(
            'role %s may not add to %s for station %s (station_roles ties it to other stations)',
            session_user, TG_TABLE_NAME, coalesce(refused, 'none'));
    END IF;
    RETURN NULL;
END
$$)sql"),
        QStringLiteral("ALTER TABLE downloads ADD CONSTRAINT downloads_verdict_known"
                       " CHECK (verdict IN ('within', 'outside', 'not-judged')) NOT VALID"),
        QStringLiteral("ALTER TABLE downloads ADD CONSTRAINT downloads_ending_known"
                       " CHECK (ending IN ('complete', 'silent-mid-record', 'hang-up',"
                       " 'cancelled', 'cap-reached')) NOT VALID"),
        QStringLiteral("ALTER TABLE journal ADD CONSTRAINT journal_kind_known"
                       " CHECK (kind IN ('object-set', 'limits-set', 'protocol-issued', 'deleted',"
                       " 'restored', 'scale-written', 'scales-read')) NOT VALID"),
        QStringLiteral(
            R"sql(CREATE OR REPLACE FUNCTION apply_journal_entry(entry journal) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    after_state jsonb;
    object_state jsonb;
    changed bigint;
    designation_bytes bytea;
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
        designation_bytes := windows_1251_bytes(object_state->>'designation');
        INSERT INTO objects (designation, name, search_text)
        VALUES (designation_bytes, windows_1251_bytes(object_state->>'name'),
                lower((object_state->>'designation') || E'\n' || (object_state->>'name')))
        ON CONFLICT (designation) DO NOTHING;
        UPDATE downloads SET object_id = (SELECT id FROM objects WHERE designation =
            designation_bytes) WHERE id = changed;
    ELSIF entry.kind = 'object-set' THEN
        UPDATE downloads SET object_id = NULL WHERE id = changed;
    ELSIF entry.kind = 'limits-set' THEN
        IF after_state->>'verdict' NOT IN ('within', 'outside', 'not-judged') THEN
            RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE = format(
                'limits entry with unknown verdict %s', after_state->>'verdict');
        END IF;
        DELETE FROM download_limits WHERE download_id = changed;
        INSERT INTO download_limits (download_id, scale, lower_limit, upper_limit)
        SELECT changed, windows_1251_bytes(scale_limits.key),
               (scale_limits.value->>'lower')::double precision,
               (scale_limits.value->>'upper')::double precision
        FROM jsonb_each(after_state->'limits') AS scale_limits;
        IF after_state->>'verdict' IS NOT NULL THEN
            UPDATE downloads SET verdict = after_state->>'verdict' WHERE id = changed;
        END IF;
    END IF;
END
$$)sql"),
    };
    for (const char* table :
         {"downloads", "results", "download_limits", "protocols", "objects", "journal"}) {
        const QString name = QString::fromLatin1(table);
        statements.push_back(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN inserted_by TEXT").arg(name));
        statements.push_back(
            QStringLiteral("ALTER TABLE %1 ALTER COLUMN inserted_by SET DEFAULT session_user")
                .arg(name));
        statements.push_back(QStringLiteral("CREATE TRIGGER %1_of_its_station AFTER INSERT ON %1"
                                            " REFERENCING NEW TABLE AS added FOR EACH STATEMENT"
                                            " EXECUTE FUNCTION refuse_rows_of_other_stations()")
                                 .arg(name));
    }
    for (const QString& statement : statements) {
        if (!query.exec(statement)) return query.lastError();
    }
    return {};
}

// The roles the owner let add protocols may read and add to the table too,
// so no station stops issuing with an update of the layout.
QString GrantToProtocolIssuers(const char* table) {
    return QStringLiteral(R"sql(DO $$
DECLARE
    grantee_name text;
BEGIN
    FOR grantee_name IN
        SELECT DISTINCT r.rolname FROM pg_class c CROSS JOIN LATERAL aclexplode(c.relacl) a
        JOIN pg_roles r ON r.oid = a.grantee
        WHERE c.oid = 'protocols'::regclass AND a.privilege_type = 'INSERT'
        AND a.grantee <> c.relowner
    LOOP
        EXECUTE format('GRANT SELECT, INSERT ON %1 TO %I', grantee_name);
    END LOOP;
END
$$)sql")
        .arg(QLatin1String(table));
}

// On the lab's server the revisions of a protocol are a station's rows like
// its protocols: tagged with the role that added them and refused for
// another station's downloads.
QSqlError GuardTheRevisionsOnTheServer(QSqlQuery& query, const Context& context) {
    if (context.engine != Engine::Postgres) return {};
    if (!query.exec(GrantToProtocolIssuers("protocol_revisions"))) return query.lastError();
    for (const char* statement :
         {"ALTER TABLE protocol_revisions ADD COLUMN inserted_by TEXT",
          "ALTER TABLE protocol_revisions ALTER COLUMN inserted_by SET DEFAULT session_user",
          "CREATE TRIGGER protocol_revisions_of_its_station AFTER INSERT ON protocol_revisions"
          " REFERENCING NEW TABLE AS added FOR EACH STATEMENT"
          " EXECUTE FUNCTION refuse_rows_of_other_stations()"}) {
        if (!query.exec(QString::fromLatin1(statement))) return query.lastError();
    }
    return {};
}

// On the lab's server a protocol prefix belongs to the station that first
// used it, and a designation to one download. A station's protocols reach
// the server in its journal ("protocol-issued" entries carry the prefix,
// the sequence and the revision); the server keeps them as its own
// protocols, so its list shows every station's designations, revisions and
// withdrawals, and refuses an entry whose prefix is another station's or
// whose designation another download holds.
QSqlError ReceiveStationsProtocolsOnTheServer(QSqlQuery& query, const Context& context) {
    if (context.engine != Engine::Postgres) return {};
    const QString statements[] = {
        QStringLiteral("CREATE TABLE protocol_prefixes ("
                       " prefix TEXT PRIMARY KEY,"
                       " station TEXT NOT NULL)"),
        GrantToProtocolIssuers("protocol_prefixes"),
        QStringLiteral(R"sql(CREATE FUNCTION refuse_prefixes_of_other_stations() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
    IF NOT station_of_session(NEW.station) THEN
        RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE = format(
            'role %s may not take a protocol prefix for station %s', session_user, NEW.station);
    END IF;
    RETURN NEW;
END
$$)sql"),
        QStringLiteral("CREATE TRIGGER protocol_prefixes_of_its_station BEFORE INSERT"
                       " ON protocol_prefixes FOR EACH ROW"
                       " EXECUTE FUNCTION refuse_prefixes_of_other_stations()"),
        QStringLiteral(R"sql(CREATE FUNCTION protocol_issue_received() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    issued jsonb;
    issued_prefix text;
    download bigint;
    protocol_number bigint;
    holder text;
BEGIN
    issued := NEW.after_text::jsonb;
    issued_prefix := coalesce(issued->>'prefix', '');
    IF issued_prefix = '' OR coalesce((issued->>'reprint')::boolean, false) THEN
        RETURN NULL;
    END IF;
    SELECT id INTO download FROM downloads WHERE uuid = NEW.download_uuid;
    IF download IS NULL THEN
        RETURN NULL;
    END IF;
    INSERT INTO protocol_prefixes (prefix, station) VALUES (issued_prefix, NEW.station)
        ON CONFLICT (prefix) DO NOTHING;
    SELECT station INTO holder FROM protocol_prefixes WHERE prefix = issued_prefix;
    IF holder <> NEW.station THEN
        RAISE EXCEPTION USING ERRCODE = 'unique_violation', MESSAGE = format(
            'protocol prefix %s belongs to station %s', issued_prefix, holder);
    END IF;
    SELECT number INTO protocol_number FROM protocols WHERE download_id = download;
    IF protocol_number IS NULL THEN
        PERFORM pg_advisory_xact_lock(730634);
        INSERT INTO protocols (download_id, number, issued_ms, prefix, sequence)
        SELECT download, coalesce(max(number), 0) + 1, NEW.utc_ms, issued_prefix,
               (issued->>'protocol')::bigint FROM protocols
        RETURNING number INTO protocol_number;
    END IF;
    INSERT INTO protocol_revisions (number, revision, download_id, issued_ms, reason, frozen)
    VALUES (protocol_number, (issued->>'revision')::integer, download, NEW.utc_ms,
            NEW.reason, '')
    ON CONFLICT (number, revision) DO NOTHING;
    RETURN NULL;
END
$$)sql"),
        QStringLiteral("CREATE TRIGGER protocol_issue_received AFTER INSERT ON journal FOR EACH ROW"
                       " WHEN (NEW.uploaded_ms IS NOT NULL AND NEW.kind = 'protocol-issued')"
                       " EXECUTE FUNCTION protocol_issue_received()"),
    };
    for (const QString& statement : statements) {
        if (!query.exec(statement)) return query.lastError();
    }
    return {};
}

// On the lab's server a batch's test conditions changed on a station
// follow its journal entry; the stations that issue protocols keep their
// instruments in the lab's registry.
QSqlError ReceiveConditionsOnTheServer(QSqlQuery& query, const Context& context) {
    if (context.engine != Engine::Postgres) return {};
    const std::vector<QString> statements = {
        QStringLiteral("ALTER TABLE journal DROP CONSTRAINT journal_kind_known"),
        QStringLiteral("ALTER TABLE journal ADD CONSTRAINT journal_kind_known"
                       " CHECK (kind IN ('object-set', 'limits-set', 'protocol-issued', 'deleted',"
                       " 'restored', 'scale-written', 'scales-read', 'conditions-set')) NOT VALID"),
        QStringLiteral(R"sql(CREATE FUNCTION conditions_received() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    given jsonb;
    used jsonb;
BEGIN
    given := NEW.after_text::jsonb->'conditions';
    IF given IS NULL OR jsonb_typeof(given) <> 'object' THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE = format(
            'conditions entry %s without conditions', NEW.uuid);
    END IF;
    used := coalesce(given->'instrument', '{}'::jsonb);
    UPDATE downloads SET
        material = windows_1251_bytes(given->>'material'),
        impact_device = windows_1251_bytes(given->>'impactDevice'),
        impact_direction = given->>'direction',
        test_standard = windows_1251_bytes(given->>'standard'),
        surface = windows_1251_bytes(given->>'surface'),
        temperature = (given->>'temperature')::double precision,
        instrument_model = windows_1251_bytes(used->>'model'),
        instrument_serial = windows_1251_bytes(used->>'serial'),
        device_type = windows_1251_bytes(used->>'deviceType'),
        device_serial = windows_1251_bytes(used->>'deviceSerial'),
        acceptance = given->>'acceptance',
        minimum_impacts = (given->>'minimumImpacts')::integer,
        verdict = coalesce(NEW.after_text::jsonb->>'verdict', verdict)
    WHERE uuid = NEW.download_uuid;
    RETURN NULL;
END
$$)sql"),
        QStringLiteral("CREATE TRIGGER conditions_received AFTER INSERT ON journal FOR EACH ROW"
                       " WHEN (NEW.uploaded_ms IS NOT NULL AND NEW.kind = 'conditions-set')"
                       " EXECUTE FUNCTION conditions_received()"),
        GrantToProtocolIssuers("instruments"),
    };
    for (const QString& statement : statements) {
        if (!query.exec(statement)) return query.lastError();
    }
    return {};
}

// On the lab's server a block a station registered follows its journal
// entry, and the stations that issue protocols register blocks there too,
// as they do instruments.
QSqlError ReceiveBlocksOnTheServer(QSqlQuery& query, const Context& context) {
    if (context.engine != Engine::Postgres) return {};
    const std::vector<QString> statements = {
        QStringLiteral("ALTER TABLE journal DROP CONSTRAINT journal_kind_known"),
        QStringLiteral("ALTER TABLE journal ADD CONSTRAINT journal_kind_known"
                       " CHECK (kind IN ('object-set', 'limits-set', 'protocol-issued', 'deleted',"
                       " 'restored', 'scale-written', 'scales-read', 'conditions-set',"
                       " 'block-saved', 'check-made')) NOT VALID"),
        QStringLiteral(R"sql(CREATE FUNCTION block_saved_received() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    given jsonb;
BEGIN
    given := NEW.after_text::jsonb->'block';
    IF given IS NULL OR jsonb_typeof(given) <> 'object' THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE = format(
            'block entry %s without a block', NEW.uuid);
    END IF;
    INSERT INTO reference_blocks (id, scale, certified, uncertainty, max_error, max_range,
                                  certificate, valid_until)
    VALUES (windows_1251_bytes(given->>'id'), windows_1251_bytes(given->>'scale'),
            (given->>'value')::double precision, (given->>'uncertainty')::double precision,
            (given->>'maxError')::double precision, (given->>'maxRange')::double precision,
            windows_1251_bytes(given->>'certificate'), given->>'validUntil')
    ON CONFLICT (id) DO UPDATE SET scale = excluded.scale, certified = excluded.certified,
        uncertainty = excluded.uncertainty, max_error = excluded.max_error,
        max_range = excluded.max_range, certificate = excluded.certificate,
        valid_until = excluded.valid_until;
    RETURN NULL;
END
$$)sql"),
        QStringLiteral("CREATE TRIGGER block_saved_received AFTER INSERT ON journal FOR EACH ROW"
                       " WHEN (NEW.uploaded_ms IS NOT NULL AND NEW.kind = 'block-saved')"
                       " EXECUTE FUNCTION block_saved_received()"),
        GrantToProtocolIssuers("reference_blocks"),
    };
    for (const QString& statement : statements) {
        if (!query.exec(statement)) return query.lastError();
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
        // 8: a download or journal entry the lab's server refused for good
        // is set aside on the station with the server's reason, so it no
        // longer holds up the ones after it.
        {{
            "ALTER TABLE downloads ADD COLUMN refused TEXT",
            "ALTER TABLE journal ADD COLUMN refused TEXT",
        }},
        // 9: the server keeps each station's rows its own.
        {{}, &GuardEachStationsRowsOnTheServer},
        // 10: an issued protocol is a record. Each revision keeps what it
        // said beyond the readings (frozen by its issuer), so it prints again
        // as it was; a revision after the first says when the one it replaces
        // was issued and why it was replaced. Rows are only ever added.
        {{
             "CREATE TABLE protocol_revisions ("
             " number {int64} NOT NULL,"
             " revision INTEGER NOT NULL,"
             " download_id {int64} REFERENCES downloads (id) ON DELETE SET NULL,"
             " issued_ms {int64} NOT NULL,"
             " replaced_ms {int64},"
             " reason TEXT NOT NULL,"
             " frozen TEXT NOT NULL,"
             " PRIMARY KEY (number, revision))",
             "CREATE INDEX protocol_revisions_by_download ON protocol_revisions (download_id)",
         },
         &GuardTheRevisionsOnTheServer},
        // 11: a protocol's number is the station's prefix and the station's
        // own sequence ("ЛНК2-0017"), unique in the lab. A protocol issued
        // before has no prefix, and its sequence is its number; the number
        // stays the archive's own key of a protocol.
        {{
             "ALTER TABLE protocols ADD COLUMN prefix TEXT NOT NULL DEFAULT ''",
             "ALTER TABLE protocols ADD COLUMN sequence {int64}",
             "UPDATE protocols SET sequence = number",
             "CREATE UNIQUE INDEX protocols_by_designation ON protocols (prefix, sequence)",
         },
         &ReceiveStationsProtocolsOnTheServer},
        // 12: a download is within its limits only when every scale it
        // holds has limits; one that had a scale without them is not judged.
        {{
            "UPDATE downloads SET verdict = 'not-judged' WHERE verdict = 'within'"
            " AND EXISTS (SELECT 1 FROM results r WHERE r.download_id = downloads.id"
            " AND r.decimals BETWEEN 0 AND 2 AND NOT EXISTS (SELECT 1 FROM download_limits l"
            " WHERE l.download_id = downloads.id AND l.scale = r.scale))",
        }},
        // 13: how each batch was tested, as a report states it: the
        // material, the impact device and direction, the standard, the
        // surface, the temperature and the instrument, and the rule its
        // readings are accepted by with the fewest readings a scale takes,
        // each batch its own copy; a test object's defaults for its batches;
        // the instruments
        // registered by the tester's serial number. NULL: not stated.
        {{
             "ALTER TABLE downloads ADD COLUMN material {bytes}",
             "ALTER TABLE downloads ADD COLUMN impact_device {bytes}",
             "ALTER TABLE downloads ADD COLUMN impact_direction TEXT",
             "ALTER TABLE downloads ADD COLUMN test_standard {bytes}",
             "ALTER TABLE downloads ADD COLUMN surface {bytes}",
             "ALTER TABLE downloads ADD COLUMN temperature {real}",
             "ALTER TABLE downloads ADD COLUMN instrument_model {bytes}",
             "ALTER TABLE downloads ADD COLUMN instrument_serial {bytes}",
             "ALTER TABLE downloads ADD COLUMN device_type {bytes}",
             "ALTER TABLE downloads ADD COLUMN device_serial {bytes}",
             "ALTER TABLE downloads ADD COLUMN acceptance TEXT",
             "ALTER TABLE downloads ADD COLUMN minimum_impacts INTEGER",
             "ALTER TABLE objects ADD COLUMN material {bytes}",
             "ALTER TABLE objects ADD COLUMN impact_device {bytes}",
             "ALTER TABLE objects ADD COLUMN impact_direction TEXT",
             "ALTER TABLE objects ADD COLUMN test_standard {bytes}",
             "ALTER TABLE objects ADD COLUMN surface {bytes}",
             "ALTER TABLE objects ADD COLUMN temperature {real}",
             "ALTER TABLE objects ADD COLUMN acceptance TEXT",
             "ALTER TABLE objects ADD COLUMN minimum_impacts INTEGER",
             "CREATE TABLE instruments ("
             " serial {bytes} PRIMARY KEY,"
             " model {bytes} NOT NULL,"
             " device_type {bytes} NOT NULL,"
             " device_serial {bytes} NOT NULL){without_rowid}",
         },
         &ReceiveConditionsOnTheServer},
        // 14: the reference blocks the lab checks its testers on, and the
        // checks: downloads on a block, apart from every object's batches;
        // both journaled, the blocks reaching the lab's server that way.
        {{
             "CREATE TABLE reference_blocks ("
             " id {bytes} PRIMARY KEY,"
             " scale {bytes} NOT NULL,"
             " certified {real} NOT NULL,"
             " uncertainty {real} NOT NULL,"
             " max_error {real} NOT NULL,"
             " max_range {real} NOT NULL,"
             " certificate {bytes} NOT NULL,"
             " valid_until TEXT){without_rowid}",
             "ALTER TABLE downloads ADD COLUMN check_block {bytes}",
             "CREATE INDEX downloads_by_check ON downloads (check_block, utc_ms)",
         },
         &ReceiveBlocksOnTheServer},
    };
    return steps;
}

}  // namespace archive::schema
