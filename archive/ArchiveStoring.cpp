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
    QByteArray numbers, scales, readings, decimals, values;
    for (const StoredResult& each : results) {
        const char* separator = numbers.isEmpty() ? "" : ",";
        numbers += separator + QByteArray::number(each.number);
        scales += separator + ('"' + Blob(each.scaleName).toHex() + '"');
        readings += separator + QByteArray::number(each.reading);
        decimals += separator + QByteArray::number(each.decimals);
        values += separator + ('"' + Blob(each.valueText).toHex() + '"');
    }
    std::vector<QString> arrays;
    for (const QByteArray& column : {numbers, scales, readings, decimals, values})
        arrays.push_back(QString::fromLatin1('{' + column + '}'));
    return arrays;
}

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

QString SearchText(const std::string& description, const std::string& operatorName) {
    return (text::FromCp1251(description) + QLatin1Char('\n') + text::FromCp1251(operatorName))
        .toLower();
}

}  // namespace

std::optional<ArchiveError> ArchiveStore::insert(const Download& download, const Identity& identity,
                                                 bool& added, DownloadId& id) {
    const QString downloadRow = QStringLiteral(
        "INSERT INTO downloads (utc_ms, local_time, port_name, device_path, description,"
        " operator, inspection_date, raw_bytes, ending, result_count, scales, search_text,"
        " uuid, station, uploaded_ms)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (uuid) DO NOTHING RETURNING id");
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
    row.addBindValue(identity.uploadedMs ? QVariant(*identity.uploadedMs)
                                         : QVariant(QMetaType(QMetaType::LongLong)));
    if (together) {
        for (const QString& column : ResultArrays(download.results)) row.addBindValue(column);
    }
    if (!row.exec()) return fail(row.lastError());
    added = row.next();
    if (row.lastError().isValid()) return fail(row.lastError());
    if (!added) return std::nullopt;
    id = row.value(0).toLongLong();
    row.finish();
    if (together) return std::nullopt;

    QSqlQuery result(db_);
    if (!result.prepare(dialect_->insertResultRow)) return fail(result.lastError());
    for (const StoredResult& each : download.results) {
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

Outcome<DownloadId> ArchiveStore::store(const Download& download) {
    auto ids = storeAll({download});
    if (!ids.ok()) return ids.error();
    return ids.value().front();
}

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
    if (isServer()) arrived = QDateTime::currentMSecsSinceEpoch();
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        for (const Download& download : downloads) {
            bool added = false;
            DownloadId id = 0;
            if (auto error = insert(
                    download, {schema::NewDownloadUuid(), options_.station, arrived}, added, id))
                return error;
            ids.push_back(id);
        }
        return std::nullopt;
    });
    if (error) return *error;
    return ids;
}

Outcome<bool> ArchiveStore::receive(const Download& download, const QDateTime& arrived) {
    if (download.uuid.isEmpty())
        return ArchiveError{Problem::Other, path_, QStringLiteral("a download without a uuid"),
                            isServer()};
    if (auto error = connect()) return *error;
    bool added = false;
    auto write = [&] {
        DownloadId id = 0;
        return insert(download, {download.uuid, download.station, arrived.toMSecsSinceEpoch()},
                      added, id);
    };
    // Where the download goes in as one statement, that is its transaction.
    const auto error =
        dialect_->resultInsert == ResultInsert::WithDownload ? write() : inTransaction(write);
    if (error) return *error;
    return added;
}

}  // namespace archive
