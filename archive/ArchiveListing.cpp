// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QStringList>
#include <map>

#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"

namespace archive {

using namespace columns;

// Reads the archive for overviews: one page of download summaries, the id behind a uuid, and the
// station names. The listing builds its SQL from the filters that are set, binds the same filters,
// turns rows into summaries and then has nameUnjudgedScales() complete those without a verdict.
// Pages follow each other by position rather than by row count, newest first, so the caller passes
// the position of the last row it has. The public methods connect first, and a database failure at
// any step is returned in place of a partial result.
Outcome<std::vector<DownloadSummary>> ArchiveStore::list(const ListFilter& filter,
                                                         std::optional<ListPosition> after,
                                                         int limit) {
    // Connecting must come before matchObject(), which queries the database without connecting by
    // itself.
    if (auto error = connect()) return *error;
    std::string object = filter.object.value_or(std::string());
    // The filter has three states: no object set lists everything, an empty designation lists
    // downloads without an object, and any other text lists that object's downloads. Only the last
    // needs the lookup.
    if (!object.empty()) {
        auto known = matchObject(object);
        if (!known.ok()) return known.error();
        // The SQL below compares designations exactly, so the stored spelling replaces the typed
        // one: "kb-1" finds the downloads of "KB-1". An unknown designation stays as typed,
        // matches no object and gives an empty page.
        if (known.value()) object = known.value()->designation;
    }
    QString sql = QStringLiteral(
        "SELECT id, utc_ms, local_time, description, operator, inspection_date, result_count,"
        " scales, station, uploaded_ms IS NOT NULL, substr(raw_bytes, 1, 4), ending,"
        " (SELECT sequence FROM protocols WHERE download_id = id),"
        " (SELECT prefix FROM protocols WHERE download_id = id),"
        " (SELECT designation FROM objects WHERE objects.id = object_id), verdict,"
        " deleted_ms IS NOT NULL, uuid,"
        " (SELECT MAX(revision) FROM protocol_revisions WHERE download_id = id), check_block"
        " FROM downloads WHERE TRUE");
    // Checks and ordinary downloads are never mixed in one listing: the flag chooses one kind or
    // the other.
    sql += filter.checks ? QStringLiteral(" AND check_block IS NOT NULL")
                         : QStringLiteral(" AND check_block IS NULL");
    if (!filter.withDeleted) sql += QStringLiteral(" AND deleted_ms IS NULL");
    if (filter.object && filter.object->empty()) sql += QStringLiteral(" AND object_id IS NULL");
    if (filter.object && !filter.object->empty())
        sql +=
            QStringLiteral(" AND object_id = (SELECT id FROM objects WHERE designation = :object)");
    if (!filter.scale.empty())
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM results r WHERE r.download_id = id AND r.scale = :scale)");
    if (filter.verdict) sql += QStringLiteral(" AND verdict = :verdict");
    if (!filter.text.isEmpty())
        sql += QStringLiteral(" AND %1(search_text, :text) > 0").arg(dialect_->findText);
    if (!filter.station.isEmpty()) sql += QStringLiteral(" AND station = :station");
    // The period includes its start and excludes its end. With from 1000 and to 2000, a download
    // at 1000 is listed and one at 2000 is not, so adjoining periods share no download.
    if (filter.from) sql += QStringLiteral(" AND utc_ms >= :from");
    if (filter.to) sql += QStringLiteral(" AND utc_ms < :to");
    // The pair is compared as a whole, with id deciding between equal times. After (5000, 12) come
    // (5000, 11) and (4999, 40), but not (5000, 13). It must agree with the ORDER BY below, or
    // pages would skip or repeat rows.
    if (after) sql += QStringLiteral(" AND (utc_ms, id) < (:after_ms, :after_id)");
    sql += QStringLiteral(" ORDER BY utc_ms DESC, id DESC LIMIT :limit");

    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) return fail(query.lastError());
    // A placeholder is in the SQL only if its filter is set, so each bind repeats the condition
    // that added it. Change the two together.
    if (!filter.text.isEmpty()) query.bindValue(QStringLiteral(":text"), filter.text.toLower());
    if (!filter.station.isEmpty()) query.bindValue(QStringLiteral(":station"), filter.station);
    if (filter.object && !filter.object->empty())
        query.bindValue(QStringLiteral(":object"), Blob(object));
    if (!filter.scale.empty()) query.bindValue(QStringLiteral(":scale"), Blob(filter.scale));
    if (filter.verdict)
        query.bindValue(QStringLiteral(":verdict"),
                        QString::fromLatin1(VerdictCode(*filter.verdict)));
    if (filter.from) query.bindValue(QStringLiteral(":from"), filter.from->toMSecsSinceEpoch());
    if (filter.to) query.bindValue(QStringLiteral(":to"), filter.to->toMSecsSinceEpoch());
    if (after) {
        query.bindValue(QStringLiteral(":after_ms"), after->utcMs);
        query.bindValue(QStringLiteral(":after_id"), after->id);
    }
    query.bindValue(QStringLiteral(":limit"), limit);
    if (!query.exec()) return fail(query.lastError());

    std::vector<DownloadSummary> page;
    while (query.next()) {
        std::optional<ProtocolState> protocol;
        // The sequence decides whether there is a protocol. MAX(revision) over no rows is NULL and
        // reads as 0, which is raised to 1; a stored 3 stays 3.
        if (!query.value(12).isNull())
            protocol = ProtocolState{{query.value(13).toString(), query.value(12).toLongLong()},
                                     std::max(1, query.value(18).toInt()),
                                     query.value(16).toBool()};
        // Values are taken by their position in the SELECT, and the order here differs from it:
        // local time is column 2 and comes before UTC, column 1. A column inserted in the middle
        // of the SELECT shifts the numbers after it.
        page.push_back({query.value(0).toLongLong(),
                        LocalTimeFrom(query.value(2)),
                        UtcFromMs(query.value(1).toLongLong()),
                        Bytes(query.value(3)),
                        Bytes(query.value(4)),
                        Bytes(query.value(5)),
                        query.value(6).toInt(),
                        Bytes(query.value(7)),
                        query.value(8).toString(),
                        query.value(9).toBool(),
                        query.value(10).toByteArray(),
                        EndingFromCode(query.value(11).toString()),
                        protocol,
                        Bytes(query.value(14)),
                        VerdictFromCode(query.value(15).toString()),
                        query.value(16).toBool(),
                        query.value(17).toString(),
                        {},
                        Bytes(query.value(19))});
    }
    // next() returns false both after the last row and on a failure. Without this look a broken
    // connection would pass for a short page.
    if (query.lastError().isValid()) return fail(query.lastError());
    if (auto error = nameUnjudgedScales(page)) return *error;
    return page;
}

// Fills unjudgedScales for the summaries marked NotJudged with the scales that have readings but
// no limits. One query serves the whole page instead of one for each summary.
std::optional<ArchiveError> ArchiveStore::nameUnjudgedScales(std::vector<DownloadSummary>& page) {
    // The pointers lead into the page itself, so the vector must not grow or be reordered while
    // this map is in use.
    std::map<DownloadId, DownloadSummary*> unjudged;
    QStringList ids;
    for (DownloadSummary& summary : page) {
        if (summary.verdict != Verdict::NotJudged) continue;
        unjudged[summary.id] = &summary;
        ids << QString::number(summary.id);
    }
    // An empty IN list is not standard SQL, and there is nothing to name anyway.
    if (ids.isEmpty()) return std::nullopt;
    // Readings without a value are judged by nothing and name no scale.
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    // Grouping gives each scale once per download, and the lowest reading number sets the order.
    // Readings 1 on B, 2 on A and 3 on B, without limits, give B and then A.
    if (!query.exec(QStringLiteral(
                        "SELECT r.download_id, r.scale, MIN(r.number) AS first FROM results r"
                        " WHERE r.download_id IN (%1) AND r.decimals BETWEEN 0 AND 2 AND NOT EXISTS"
                        " (SELECT 1 FROM download_limits l WHERE l.download_id = r.download_id"
                        " AND l.scale = r.scale) GROUP BY r.download_id, r.scale"
                        " ORDER BY r.download_id, first")
                        .arg(ids.join(QLatin1Char(',')))))
        return fail(query.lastError());
    // at() finds its key because the query returns only downloads whose ids were put into the map
    // above.
    while (query.next())
        unjudged.at(query.value(0).toLongLong())->unjudgedScales.push_back(Bytes(query.value(1)));
    if (query.lastError().isValid()) return fail(query.lastError());
    return std::nullopt;
}

// An unknown uuid is a successful outcome holding no id; only a failed query is an error. Callers
// must check both levels.
Outcome<std::optional<DownloadId>> ArchiveStore::idOf(const QString& uuid) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT id FROM downloads WHERE uuid = ?"));
    query.addBindValue(uuid);
    if (!query.exec()) return fail(query.lastError());
    if (query.next()) return std::optional<DownloadId>(query.value(0).toLongLong());
    if (query.lastError().isValid()) return fail(query.lastError());
    return std::optional<DownloadId>();
}

// Names come sorted and without repeats. Downloads with no station are left out, while deleted
// ones still contribute theirs.
Outcome<std::vector<QString>> ArchiveStore::stations() {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT DISTINCT station FROM downloads WHERE station IS NOT NULL ORDER BY station")))
        return fail(query.lastError());
    std::vector<QString> names;
    while (query.next()) names.push_back(query.value(0).toString());
    if (query.lastError().isValid()) return fail(query.lastError());
    return names;
}

}  // namespace archive
