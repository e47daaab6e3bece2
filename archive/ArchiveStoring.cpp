// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <algorithm>

#include "archive/ArchiveSchema.h"
#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"
#include "text/Cp1251.h"

namespace archive {

using namespace columns;

namespace {

// The results' columns as array texts for the server: "{1,2}", and bytes
// as quoted hex, "{\"485243\",\"\"}".
std::vector<QString> ResultArrays(const std::vector<StoredResult>& results) {
    // The five texts grow in step, one element per result, so position n in each of them belongs
    // to the same result.
    QByteArray numbers, scales, readings, decimals, values;
    for (const StoredResult& each : results) {
        // One test on numbers serves all five columns, but it has to come before the appends
        // below, since numbers is filled first.
        const char* separator = numbers.isEmpty() ? "" : ",";
        numbers += separator + QByteArray::number(each.number);
        // Hex digits hold no quote, comma or brace, so the name's bytes need no escaping, whatever
        // they are. The quotes keep an empty name as an element of its own.
        scales += separator + ('"' + Blob(each.scaleName).toHex() + '"');
        readings += separator + QByteArray::number(each.reading);
        decimals += separator + QByteArray::number(each.decimals);
        values += separator + ('"' + Blob(each.valueText).toHex() + '"');
    }
    std::vector<QString> arrays;
    // Without results each text is "{}", an empty array. The order here is the order in which
    // insert() binds them.
    for (const QByteArray& column : {numbers, scales, readings, decimals, values})
        arrays.push_back(QString::fromLatin1('{' + column + '}'));
    return arrays;
}

// Names each scale once, in order of first appearance: results in HRC, HB, HRC give "HRC, HB". No
// results give an empty text.
std::string ScaleList(const std::vector<StoredResult>& results) {
    std::vector<std::string> names;
    for (const StoredResult& result : results) {
        if (std::find(names.begin(), names.end(), result.scaleName) == names.end())
            names.push_back(result.scaleName);
    }
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

// Writes the object, the download row, its limits and its results, and stops at the first error.
// These can be several statements, so the callers wrap them in a transaction unless just one will
// run. If the uuid is already stored, added becomes false, id stays as it was, and neither limits
// nor results are written.
std::optional<ArchiveError> ArchiveStore::insert(const Download& download, const Identity& identity,
                                                 bool& added, DownloadId& id) {
    if (download.object) {
        QSqlQuery object(db_);
        // A designation already present keeps its stored name. The conflict is no error, and the
        // download row below finds the object by designation whether it was added now or earlier.
        object.prepare(
            QStringLiteral("INSERT INTO objects (designation, name, search_text) VALUES (?, ?, ?)"
                           " ON CONFLICT (designation) DO NOTHING"));
        object.addBindValue(Blob(download.object->designation));
        object.addBindValue(Blob(download.object->name));
        object.addBindValue(SearchText(download.object->designation, download.object->name));
        if (!object.exec()) return fail(object.lastError());
    }
    // The 18 fixed placeholders come first, then those for conditions and instrument, then the
    // designation for the object's id. Values are bound by position, so a new column needs its
    // placeholder and its bind at the same place. RETURNING gives a row when the insert took place
    // and none when the uuid was known.
    const QString downloadRow =
        QStringLiteral(
            "INSERT INTO downloads (utc_ms, local_time, port_name, device_path, description,"
            " operator, inspection_date, raw_bytes, ending, result_count, scales, search_text,"
            " uuid, station, uploaded_ms, stored_by, verdict, check_block, %1, %2, object_id)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %3,"
            " (SELECT id FROM objects WHERE designation = ?))"
            " ON CONFLICT (uuid) DO NOTHING RETURNING id")
            .arg(ConditionColumns(), InstrumentColumns(),
                 Placeholders(ConditionColumnCount + InstrumentColumnCount));
    // Depending on the dialect, the results travel inside the download's statement as arrays, or
    // follow row by row at the end of this function.
    const bool together = dialect_->resultInsert == ResultInsert::WithDownload;
    QSqlQuery row(db_);
    if (!row.prepare(together ? dialect_->insertDownloadWithResults.arg(downloadRow) : downloadRow))
        return fail(row.lastError());
    row.addBindValue(download.utcTime.toMSecsSinceEpoch());
    row.addBindValue(LocalTimeText(download.localTime));
    row.addBindValue(Blob(download.portName));
    row.addBindValue(Blob(download.devicePath));
    row.addBindValue(Blob(download.description));
    row.addBindValue(Blob(download.operatorName));
    row.addBindValue(Blob(download.inspectionDate));
    row.addBindValue(Blob(download.rawBytes));
    row.addBindValue(QString::fromLatin1(EndingCode(download.end)));
    row.addBindValue(static_cast<qint64>(download.results.size()));
    row.addBindValue(Blob(ScaleList(download.results)));
    row.addBindValue(SearchText(download.description, download.operatorName));
    row.addBindValue(identity.uuid);
    row.addBindValue(identity.station);
    // Without an upload time a typed null is bound rather than a number, as 0 would read as a real
    // moment in 1970.
    row.addBindValue(identity.uploadedMs ? QVariant(*identity.uploadedMs)
                                         : QVariant(QMetaType(QMetaType::LongLong)));
    row.addBindValue(identity.storedBy);
    row.addBindValue(QString::fromLatin1(VerdictCode(VerdictOf(download))));
    row.addBindValue(download.checkBlock.empty() ? QVariant(QMetaType(QMetaType::QByteArray))
                                                 : QVariant(Blob(download.checkBlock)));
    BindConditions(row, download.conditions);
    BindInstrument(row, download.conditions.instrument);
    // For a null designation the subquery's comparison matches no row, so object_id becomes null.
    row.addBindValue(download.object ? QVariant(Blob(download.object->designation))
                                     : QVariant(QMetaType(QMetaType::QByteArray)));
    // The arrays are bound last, after the values of the download row that is embedded in this
    // statement.
    if (together) {
        for (const QString& column : ResultArrays(download.results)) row.addBindValue(column);
    }
    if (!row.exec()) return fail(row.lastError());
    added = row.next();
    // next() returns false both for a known uuid and for a failed fetch; the error tells them
    // apart, so it is looked at before added is believed.
    if (row.lastError().isValid()) return fail(row.lastError());
    if (!added) return std::nullopt;
    id = row.value(0).toLongLong();
    // The id has been read, so the statement is closed before others run on the same connection.
    row.finish();
    if (auto error = insertLimits(id, download.limits)) return error;
    if (together) return std::nullopt;

    QSqlQuery result(db_);
    if (!result.prepare(dialect_->insertResultRow)) return fail(result.lastError());
    for (const StoredResult& each : download.results) {
        // The statement is prepared once and run per result. Binding by index replaces the
        // previous result's values.
        result.bindValue(0, id);
        result.bindValue(1, each.number);
        result.bindValue(2, Blob(each.scaleName));
        result.bindValue(3, each.reading);
        result.bindValue(4, each.decimals);
        result.bindValue(5, Blob(each.valueText));
        if (!result.exec()) return fail(result.lastError());
    }
    return std::nullopt;
}

// Writes one row per scale, tied to the download by its id, so the download row has to exist
// first. An empty table writes nothing.
std::optional<ArchiveError> ArchiveStore::insertLimits(DownloadId id,
                                                       const ToleranceTable& limits) {
    QSqlQuery query(db_);
    for (const auto& [scale, tolerance] : limits) {
        query.prepare(
            QStringLiteral("INSERT INTO download_limits (download_id, scale,"
                           " lower_limit, upper_limit) VALUES (?, ?, ?, ?)"));
        query.addBindValue(id);
        query.addBindValue(Blob(scale));
        query.addBindValue(Limit(tolerance.lower));
        query.addBindValue(Limit(tolerance.upper));
        if (!query.exec()) return fail(query.lastError());
    }
    return std::nullopt;
}

// Settles which object the download belongs to, and so must run before limits and default
// conditions are looked up by designation. A match replaces the whole object, name included.
// Otherwise the designation loses its outer white space, trimmed as decoded text and turned back
// into CP1251: " A 12 " becomes "A 12".
std::optional<ArchiveError> ArchiveStore::useKnownObject(Download& download) {
    if (!download.object) return std::nullopt;
    auto known = matchObject(download.object->designation);
    if (!known.ok()) return known.error();
    if (known.value())
        download.object = *known.value();
    else
        download.object->designation =
            text::ToCp1251(text::FromCp1251(download.object->designation).trimmed());
    return std::nullopt;
}

std::optional<ArchiveError> ArchiveStore::completeConditions(Download& download) {
    if (!download.object) {
        download.conditions = WithDefaults(download.conditions, {});
        return std::nullopt;
    }
    // A new object has no defaults yet.
    auto defaults = defaultConditions(download.object->designation);
    // NotFound counts as having no defaults; any other problem ends the storing.
    if (!defaults.ok() && defaults.error().problem != Problem::NotFound) return defaults.error();
    download.conditions =
        WithDefaults(download.conditions, defaults.ok() ? defaults.value() : TestConditions{});
    return std::nullopt;
}

// With an object, the object's own tolerances are read and the general table is not consulted,
// even when the object has none.
Outcome<ToleranceTable> ArchiveStore::limitsInForce(const Download& download) {
    QSqlQuery query(db_);
    if (download.object) {
        query.prepare(
            QStringLiteral("SELECT t.scale, t.lower_limit, t.upper_limit FROM object_tolerances t"
                           " JOIN objects o ON o.id = t.object_id WHERE o.designation = ?"));
        query.addBindValue(Blob(download.object->designation));
    } else {
        query.prepare(QStringLiteral("SELECT scale, lower_limit, upper_limit FROM tolerances"));
    }
    if (!query.exec()) return fail(query.lastError());
    const ToleranceTable table = LimitRows(query);
    // Reading rows ends the same way at the last row and on an error, so a table cut short is
    // caught here.
    if (query.lastError().isValid()) return fail(query.lastError());
    return LimitsFor(download.results, table);
}

Outcome<DownloadId> ArchiveStore::store(const Download& download) {
    auto ids = storeAll({download});
    if (!ids.ok()) return ids.error();
    // On success storeOnce() gives one id per download, so the list holds exactly one here.
    return ids.value().front();
}

// Stores the list as a whole and returns the ids in the order of the downloads. The second attempt
// starts again from the first download, and there is no third.
Outcome<std::vector<DownloadId>> ArchiveStore::storeAll(const std::vector<Download>& downloads) {
    auto ids = storeOnce(downloads);
    // Damage met on the way: the downloads go into the fresh archive.
    if (!ids.ok() && corrupt_) ids = storeOnce(downloads);
    return ids;
}

Outcome<std::vector<DownloadId>> ArchiveStore::storeOnce(const std::vector<Download>& downloads) {
    if (auto error = connect()) return *error;
    std::vector<DownloadId> ids;
    // Stored straight on the server, a download is there already.
    std::optional<qint64> arrived;
    // One moment is taken for the whole list. In a local archive it stays empty, and uploaded_ms
    // is stored as null.
    if (isServer()) arrived = QDateTime::currentMSecsSinceEpoch();
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        for (const Download& given : downloads) {
            // The steps below change the object, limits and conditions, so they work on a copy and
            // the caller's download stays as given. A second attempt then starts from the same
            // input.
            Download download = given;
            // A check inspects no object and is judged by its block alone.
            if (!download.checkBlock.empty()) download.object.reset();
            if (auto error = useKnownObject(download)) return error;
            // The limits in force now replace whatever the download carried, and are stored with
            // it. They have to be set before insert(), which works out the verdict from the
            // download.
            if (download.checkBlock.empty()) {
                auto limits = limitsInForce(download);
                if (!limits.ok()) return limits.error();
                download.limits = std::move(limits.value());
            } else {
                download.limits.clear();
            }
            if (auto error = completeConditions(download)) return error;
            bool added = false;
            DownloadId id = 0;
            // The uuid is made here, so one already in the given download is not used.
            const QString uuid = schema::NewDownloadUuid();
            if (auto error =
                    insert(download, {uuid, options_.station, arrived, options_.user}, added, id))
                return error;
            // The journal entry gets the uuid of the row just written and belongs to the same
            // transaction.
            if (!download.checkBlock.empty())
                if (auto error = journalCheck(download, uuid)) return error;
            ids.push_back(id);
        }
        return std::nullopt;
    });
    if (error) return *error;
    return ids;
}

// Takes in a download that already has its identity. Object, limits and conditions are written as
// they came, without the lookups of storeOnce(). Returns true if it was added and false if its
// uuid was already there, so sending it twice leaves one row.
Outcome<bool> ArchiveStore::receive(const Download& download, const QDateTime& arrived) {
    if (download.uuid.isEmpty())
        return ArchiveError{Problem::Other, path_, QStringLiteral("a download without a uuid"),
                            isServer()};
    if (auto error = connect()) return *error;
    bool added = false;
    auto write = [&] {
        DownloadId id = 0;
        return insert(
            download,
            {download.uuid, download.station, arrived.toMSecsSinceEpoch(), download.storedBy},
            added, id);
    };
    // Where the download goes in as one statement, that is its transaction;
    // its object and limits are statements of their own.
    const bool oneStatement = dialect_->resultInsert == ResultInsert::WithDownload &&
                              !download.object && download.limits.empty();
    // insert() skips the object statement without an object and the limits loop without limits,
    // which leaves one statement to run. In every other case the transaction holds the parts
    // together.
    const auto error = oneStatement ? write() : inTransaction(write);
    if (error) return *error;
    return added;
}

}  // namespace archive
