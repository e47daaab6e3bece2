// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>

#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"

namespace archive {

using namespace columns;

// Assembles complete downloads from the tables they are spread over. One query reads the download
// with its object, protocol number, conditions and instrument; limitsOf() adds the limits, and a
// last query adds the readings in order of their numbers. Deleted downloads are loaded like
// others, so a caller that must not use them has to check for that separately. LoadDownloads()
// repeats this for a list of ids.
Outcome<Download> ArchiveStore::load(DownloadId id) {
    if (auto error = connect()) return *error;
    QSqlQuery row(db_);
    // LEFT JOIN keeps a download that has no object or no protocol; a plain JOIN would report it
    // as not found.
    row.prepare(
        QStringLiteral("SELECT utc_ms, local_time, port_name, device_path, description, operator,"
                       " inspection_date, raw_bytes, ending, uuid, station, stored_by,"
                       " o.designation, o.name,"
                       " p.prefix, p.sequence, check_block, %1, %2"
                       " FROM downloads LEFT JOIN objects o ON o.id = object_id"
                       " LEFT JOIN protocols p ON p.download_id = downloads.id"
                       " WHERE downloads.id = ?")
            .arg(ConditionColumns(QStringLiteral("downloads")),
                 InstrumentColumns(QStringLiteral("downloads"))));
    row.addBindValue(id);
    if (!row.exec()) return fail(row.lastError());
    if (!row.next()) {
        // No row can mean a failed read as well as a missing id, and only the second is NotFound.
        if (row.lastError().isValid()) return fail(row.lastError());
        return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id), isServer()};
    }
    Download download;
    download.id = id;
    download.utcTime = UtcFromMs(row.value(0).toLongLong());
    download.localTime = LocalTimeFrom(row.value(1));
    download.portName = Bytes(row.value(2));
    download.devicePath = Bytes(row.value(3));
    download.description = Bytes(row.value(4));
    download.operatorName = Bytes(row.value(5));
    download.inspectionDate = Bytes(row.value(6));
    download.rawBytes = row.value(7).toByteArray();
    download.end = EndingFromCode(row.value(8).toString());
    download.uuid = row.value(9).toString();
    download.station = row.value(10).toString();
    download.storedBy = row.value(11).toString();
    // A NULL designation comes from the LEFT JOIN finding no object, so the field stays unset
    // instead of holding an empty one.
    if (!row.value(12).isNull())
        download.object = TestObject{Bytes(row.value(12)), Bytes(row.value(13))};
    if (!row.value(15).isNull())
        download.protocolNumber =
            ProtocolNumber{row.value(14).toString(), row.value(15).toLongLong()};
    download.checkBlock = Bytes(row.value(16));
    // The fixed columns take indexes 0 to 16, so the conditions start at 17 and the instrument
    // right after them. A new fixed column moves both starts. The instrument is set second because
    // the assignment of the conditions replaces the whole structure.
    download.conditions = ConditionsAt(row, 17);
    download.conditions.instrument = InstrumentAt(row, 17 + ConditionColumnCount);
    auto limits = limitsOf(id);
    if (!limits.ok()) return limits.error();
    download.limits = std::move(limits.value());

    QSqlQuery results(db_);
    results.setForwardOnly(true);
    results.prepare(
        QStringLiteral("SELECT number, scale, reading, decimals, value_text FROM results"
                       " WHERE download_id = ? ORDER BY number"));
    results.addBindValue(id);
    if (!results.exec()) return fail(results.lastError());
    while (results.next()) {
        download.results.push_back({results.value(0).toInt(), Bytes(results.value(1)),
                                    static_cast<int16_t>(results.value(2).toInt()),
                                    static_cast<uint8_t>(results.value(3).toUInt()),
                                    Bytes(results.value(4))});
    }
    if (results.lastError().isValid()) return fail(results.lastError());
    return download;
}

// Expects an open connection, as load() has made one before calling it.
Outcome<ToleranceTable> ArchiveStore::limitsOf(DownloadId id) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral(
        "SELECT scale, lower_limit, upper_limit FROM download_limits WHERE download_id = ?"));
    query.addBindValue(id);
    if (!query.exec()) return fail(query.lastError());
    ToleranceTable limits = LimitRows(query);
    if (query.lastError().isValid()) return fail(query.lastError());
    return limits;
}

// All or nothing: the first id that fails ends the work, and the downloads already read are
// dropped. Otherwise the result keeps the order of the ids, and an id given twice is loaded twice.
Outcome<std::vector<Download>> LoadDownloads(ArchiveStore& store,
                                             const std::vector<DownloadId>& ids) {
    std::vector<Download> downloads;
    for (const DownloadId id : ids) {
        auto download = store.load(id);
        if (!download.ok()) return download.error();
        downloads.push_back(std::move(download.value()));
    }
    return downloads;
}

}  // namespace archive
