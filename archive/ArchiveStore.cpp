// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>
#include <atomic>

#include "archive/ArchiveSchema.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

QByteArray Blob(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QVariant& value) {
    return value.toByteArray().toStdString();
}

// SQLite's primary result codes, as the driver reports them.
Problem ProblemOf(const QSqlError& error, Problem fallback) {
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (!numeric) return fallback;
    switch (code) {
        case 3:  // SQLITE_PERM
        case 8:  // SQLITE_READONLY
            return Problem::ReadOnly;
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return Problem::Busy;
        case 11:  // SQLITE_CORRUPT
        case 26:  // SQLITE_NOTADB
            return Problem::Damaged;
        case 13:  // SQLITE_FULL
            return Problem::DiskFull;
        case 14:  // SQLITE_CANTOPEN
            return Problem::CannotOpen;
        default:
            return fallback;
    }
}

const char* EndingCode(DownloadEnd end) {
    switch (end) {
        case DownloadEnd::Complete:
            return "complete";
        case DownloadEnd::SilentMidRecord:
            return "silent-mid-record";
        case DownloadEnd::HangUp:
            return "hang-up";
        case DownloadEnd::Cancelled:
            return "cancelled";
        case DownloadEnd::CapReached:
            return "cap-reached";
    }
    return "complete";
}

std::optional<DownloadEnd> EndingFromCode(const QString& code) {
    for (const DownloadEnd end :
         {DownloadEnd::Complete, DownloadEnd::SilentMidRecord, DownloadEnd::HangUp,
          DownloadEnd::Cancelled, DownloadEnd::CapReached}) {
        if (code == QLatin1String(EndingCode(end))) return end;
    }
    return std::nullopt;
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
    return (text::FromCp1251(description) + QLatin1Char('\n') + text::FromCp1251(operatorName)).toLower();
}

// The wall clock with the offset it had, so the text reads back as the same
// local time wherever the archive is opened later.
QString LocalTimeText(const QDateTime& local) {
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QDateTime LocalTimeFrom(const QVariant& text) {
    return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

QDateTime UtcFromMs(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QVariant Limit(const std::optional<double>& limit) {
    return limit ? QVariant(*limit) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<double> LimitFrom(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toDouble();
}

std::atomic<unsigned> connectionCounter{0};

}  // namespace

QString ArchivePath(const QString& environmentValue) {
    if (!environmentValue.isEmpty()) return environmentValue;
    // The program's own folder in the user's data folder, whatever name the
    // application shows in its windows.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/viran3k/archive.sqlite");
}

QString ArchivePathFromEnvironment() {
    return ArchivePath(qEnvironmentVariable("VIRAN3K_ARCHIVE"));
}

ArchiveStore::ArchiveStore(QString path, StoreOptions options)
    : path_(std::move(path)),
      options_(options),
      connectionName_(QStringLiteral("viran3k-archive-%1").arg(++connectionCounter)) {}

ArchiveStore::~ArchiveStore() {
    disconnect();
}

void ArchiveStore::disconnect() {
    if (!db_.isValid()) return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

ArchiveError ArchiveStore::refuse(Problem problem, const QString& detail) {
    // A connection that failed may hold a read-only or stale view of the
    // file; the next call starts from a fresh one. It is closed then, not
    // now, as the failing call's queries still use it.
    reopen_ = true;
    return {problem, path_, detail};
}

ArchiveError ArchiveStore::fail(const QSqlError& error, Problem fallback) {
    return refuse(ProblemOf(error, fallback), error.text());
}

Outcome<Done> ArchiveStore::open() {
    if (auto error = connect()) return *error;
    return Done{};
}

std::optional<ArchiveError> ArchiveStore::connect() {
    if (reopen_) disconnect();
    reopen_ = false;
    if (db_.isValid() && db_.isOpen()) return std::nullopt;
    const QFileInfo file(path_);
    if (!QDir().mkpath(file.absolutePath()))
        return ArchiveError{Problem::CannotOpen, path_,
                            QStringLiteral("cannot create folder %1").arg(file.absolutePath())};
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    if (!db_.isValid())
        return refuse(Problem::CannotOpen, QStringLiteral("no SQLite driver (QSQLITE)"));
    db_.setDatabaseName(path_);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
    if (!db_.open()) return fail(db_.lastError(), Problem::CannotOpen);
    if (auto error = configure()) return error;
    return migrate();
}

std::optional<ArchiveError> ArchiveStore::configure() {
    QSqlQuery query(db_);
    for (const QString& pragma :
         {QStringLiteral("PRAGMA busy_timeout = %1").arg(options_.busyTimeoutMs),
          QStringLiteral("PRAGMA foreign_keys = ON"),
          QStringLiteral("PRAGMA synchronous = FULL")}) {
        if (!query.exec(pragma)) return fail(query.lastError());
    }
    // Reading the version is the first look at the file's contents: a file
    // that is not a database, or one from a newer program, is turned away
    // here, before anything is written to it.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return fail(query.lastError(), Problem::Damaged);
    const int version = query.value(0).toInt();
    if (version > schema::LatestVersion())
        return refuse(Problem::TooNew,
                      QStringLiteral("layout version %1, this program knows up to %2")
                          .arg(version)
                          .arg(schema::LatestVersion()));
    // Switching the journal writes the file header; an archive made by this
    // program is already in WAL mode and so also opens read-only.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode")) || !query.next())
        return fail(query.lastError(), Problem::Damaged);
    if (query.value(0).toString() != QLatin1String("wal") &&
        (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next()))
        return fail(query.lastError());
    return std::nullopt;
}

std::optional<ArchiveError> ArchiveStore::migrate() {
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return fail(query.lastError(), Problem::Damaged);
    const auto& steps = schema::Steps();
    for (int version = query.value(0).toInt(); version < schema::LatestVersion(); ++version) {
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(query.lastError());
        bool ok = true;
        for (const char* statement : steps[static_cast<size_t>(version)])
            ok = ok && query.exec(QString::fromUtf8(statement));
        ok = ok && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        ok = ok && query.exec(QStringLiteral("COMMIT"));
        if (!ok) {
            const QSqlError error = query.lastError();
            query.exec(QStringLiteral("ROLLBACK"));
            return fail(error);
        }
    }
    return std::nullopt;
}

std::optional<ArchiveError> ArchiveStore::insert(const Download& download, DownloadId& id) {
    QSqlQuery row(db_);
    row.prepare(QStringLiteral(
        "INSERT INTO downloads (utc_ms, local_time, port_name, device_path, description,"
        " operator, inspection_date, raw_bytes, ending, result_count, scales, search_text)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    row.addBindValue(download.utcTime.toMSecsSinceEpoch());
    row.addBindValue(LocalTimeText(download.localTime));
    row.addBindValue(Blob(download.portName));
    row.addBindValue(Blob(download.devicePath));
    row.addBindValue(Blob(download.description));
    row.addBindValue(Blob(download.operatorName));
    row.addBindValue(Blob(download.inspectionDate));
    // An empty QByteArray binds as NULL; the column wants empty bytes.
    row.addBindValue(download.rawBytes.isNull() ? QByteArray("") : download.rawBytes);
    row.addBindValue(QString::fromLatin1(EndingCode(download.end)));
    row.addBindValue(static_cast<qint64>(download.results.size()));
    row.addBindValue(Blob(ScaleList(download.results)));
    row.addBindValue(SearchText(download.description, download.operatorName));
    if (!row.exec()) return fail(row.lastError());
    id = row.lastInsertId().toLongLong();

    QSqlQuery result(db_);
    result.prepare(QStringLiteral(
        "INSERT INTO results (download_id, number, scale, reading, decimals, value_text)"
        " VALUES (?, ?, ?, ?, ?, ?)"));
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
    if (auto error = connect()) return *error;
    QSqlQuery transaction(db_);
    // IMMEDIATE takes the write lock at once, waiting out another writer
    // through the busy timeout instead of failing halfway.
    if (!transaction.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(transaction.lastError());
    std::vector<DownloadId> ids;
    for (const Download& download : downloads) {
        DownloadId id = 0;
        if (auto error = insert(download, id)) {
            transaction.exec(QStringLiteral("ROLLBACK"));
            return *error;
        }
        ids.push_back(id);
    }
    if (!transaction.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = transaction.lastError();
        transaction.exec(QStringLiteral("ROLLBACK"));
        return fail(error);
    }
    return ids;
}

Outcome<std::vector<DownloadSummary>> ArchiveStore::list(const ListFilter& filter,
                                                         std::optional<ListPosition> after,
                                                         int limit) {
    if (auto error = connect()) return *error;
    QString sql = QStringLiteral(
        "SELECT id, utc_ms, local_time, description, operator, inspection_date, result_count,"
        " scales FROM downloads WHERE 1");
    if (!filter.text.isEmpty()) sql += QStringLiteral(" AND instr(search_text, :text) > 0");
    if (filter.from) sql += QStringLiteral(" AND utc_ms >= :from");
    if (filter.to) sql += QStringLiteral(" AND utc_ms < :to");
    if (after) sql += QStringLiteral(" AND (utc_ms, id) < (:after_ms, :after_id)");
    sql += QStringLiteral(" ORDER BY utc_ms DESC, id DESC LIMIT :limit");

    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) return fail(query.lastError());
    if (!filter.text.isEmpty()) query.bindValue(QStringLiteral(":text"), filter.text.toLower());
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
        page.push_back({query.value(0).toLongLong(), LocalTimeFrom(query.value(2)),
                        UtcFromMs(query.value(1).toLongLong()), Bytes(query.value(3)),
                        Bytes(query.value(4)), Bytes(query.value(5)), query.value(6).toInt(),
                        Bytes(query.value(7))});
    }
    if (query.lastError().isValid()) return fail(query.lastError());
    return page;
}

Outcome<Download> ArchiveStore::load(DownloadId id) {
    if (auto error = connect()) return *error;
    QSqlQuery row(db_);
    row.prepare(
        QStringLiteral("SELECT utc_ms, local_time, port_name, device_path, description, operator,"
                       " inspection_date, raw_bytes, ending FROM downloads WHERE id = ?"));
    row.addBindValue(id);
    if (!row.exec()) return fail(row.lastError());
    if (!row.next()) {
        if (row.lastError().isValid()) return fail(row.lastError());
        return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id)};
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
    const auto end = EndingFromCode(row.value(8).toString());
    if (!end)
        return refuse(Problem::Damaged,
                      QStringLiteral("unknown ending %1").arg(row.value(8).toString()));
    download.end = *end;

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

Outcome<Done> ArchiveStore::remove(DownloadId id) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("DELETE FROM downloads WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec()) return fail(query.lastError());
    if (query.numRowsAffected() == 0)
        return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id)};
    return Done{};
}

Outcome<ToleranceTable> ArchiveStore::tolerances() {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("SELECT scale, lower_limit, upper_limit FROM tolerances")))
        return fail(query.lastError());
    ToleranceTable table;
    while (query.next())
        table[Bytes(query.value(0))] = {LimitFrom(query.value(1)), LimitFrom(query.value(2))};
    if (query.lastError().isValid()) return fail(query.lastError());
    return table;
}

Outcome<Done> ArchiveStore::setTolerance(const std::string& scaleName, const Tolerance& tolerance) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    if (!tolerance.lower && !tolerance.upper) {
        query.prepare(QStringLiteral("DELETE FROM tolerances WHERE scale = ?"));
        query.addBindValue(Blob(scaleName));
    } else {
        query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO tolerances (scale, lower_limit, upper_limit) "
                           "VALUES (?, ?, ?)"));
        query.addBindValue(Blob(scaleName));
        query.addBindValue(Limit(tolerance.lower));
        query.addBindValue(Limit(tolerance.upper));
    }
    if (!query.exec()) return fail(query.lastError());
    return Done{};
}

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
