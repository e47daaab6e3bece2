// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveStore.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>
#include <atomic>

#include "archive/ArchiveSchema.h"
#include "archive/ServerProbe.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

// Bytes for a column that holds bytes: never a null QByteArray, which binds
// as NULL where the column wants empty bytes.
QByteArray Blob(const char* data, qsizetype size) {
    return size == 0 ? QByteArray("") : QByteArray(data, size);
}
QByteArray Blob(const std::string& bytes) {
    return Blob(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
QByteArray Blob(const QByteArray& bytes) {
    return Blob(bytes.constData(), bytes.size());
}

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

std::string Bytes(const QVariant& value) {
    return value.toByteArray().toStdString();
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
    return (text::FromCp1251(description) + QLatin1Char('\n') + text::FromCp1251(operatorName))
        .toLower();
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

QString ConnectionName() {
    return QStringLiteral("viran3k-archive-%1").arg(++connectionCounter);
}

StoreOptions WithStation(StoreOptions options) {
    if (options.station.isEmpty()) options.station = StationNameFromEnvironment();
    return options;
}

// The socket under a QPSQL connection; -1 for any other.
int ServerSocket(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0) return -1;
    return PQsocket(*static_cast<PGconn* const*>(handle.constData()));
}

// The file's identity, or none when nothing is there.
std::optional<std::pair<uint64_t, uint64_t>> StatId(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return std::pair<uint64_t, uint64_t>(info.st_dev, info.st_ino);
}

// Closing the last connection would fold the journal into the file and
// delete the journal by the archive's name, which a fresh archive may hold
// by then.
void KeepJournalOnClose(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
    if (sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData()))
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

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
    : dialect_(&SqliteDialect()),
      path_(std::move(path)),
      options_(WithStation(std::move(options))),
      connectionName_(ConnectionName()) {}

ArchiveStore::ArchiveStore(ServerAddress server, StoreOptions options)
    : dialect_(&PostgresDialect()),
      path_(QCoreApplication::translate("ArchiveStore", "Сервер архива %1").arg(server.display)),
      server_(std::move(server)),
      options_(WithStation(std::move(options))),
      connectionName_(ConnectionName()),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ArchiveStore::~ArchiveStore() {
    disconnect();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void ArchiveStore::disconnect() {
    {
        const std::lock_guard lock(abortMutex_);
        serverSocket_ = -1;
    }
    if (!db_.isValid()) return;
    if (corrupt_ || fileReplaced()) KeepJournalOnClose(db_);
    openFileId_.reset();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void ArchiveStore::abort() {
    const std::lock_guard lock(abortMutex_);
    aborted_ = true;
    if (wakeFd_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    }
    // The descriptor stays open until this store's own thread closes the
    // connection, so a call blocked on it sees the end of the stream.
    if (serverSocket_ >= 0) ::shutdown(serverSocket_, SHUT_RDWR);
}

ArchiveError ArchiveStore::refuse(Problem problem, const QString& detail) {
    // A connection that failed may hold a read-only or stale view of the
    // file, or a broken line to the server; the next call starts from a
    // fresh one. It is closed then, not now, as the failing call's queries
    // still use it.
    reopen_ = true;
    return {problem, path_, detail, isServer()};
}

ArchiveError ArchiveStore::fail(const QSqlError& error, Problem fallback) {
    if (dialect_->Corrupt(error)) corrupt_ = true;
    return refuse(dialect_->ProblemOf(error, fallback), error.text());
}

Outcome<Done> ArchiveStore::open() {
    if (auto error = connect()) return *error;
    return Done{};
}

std::optional<ArchiveError> ArchiveStore::connect() {
    // Another store of this program may have set the file aside.
    if (reopen_ || fileReplaced()) disconnect();
    reopen_ = false;
    if (corrupt_) {
        if (auto error = setAsideDamaged()) return error;
    }
    if (db_.isValid() && db_.isOpen()) return std::nullopt;
    auto error = isServer() ? openServer() : openFile();
    if (error && corrupt_) {
        if (auto notSetAside = setAsideDamaged()) return notSetAside;
        error = openFile();
    }
    if (error) return error;
    return migrate();
}

std::optional<ArchiveError> ArchiveStore::setAsideDamaged() {
    disconnect();
    auto moved = SetAsideDamaged(path_, QDateTime::currentDateTime());
    if (!moved.ok()) return moved.error();
    corrupt_ = false;
    setAside_ = moved.value();
    return std::nullopt;
}

bool ArchiveStore::fileReplaced() const {
    if (!openFileId_) return false;
    return StatId(path_) != openFileId_;
}

std::optional<SetAside> ArchiveStore::takeSetAside() {
    return std::exchange(setAside_, std::nullopt);
}

std::optional<ArchiveError> ArchiveStore::openFile() {
    const QFileInfo file(path_);
    if (!QDir().mkpath(file.absolutePath()))
        return ArchiveError{Problem::CannotOpen, path_,
                            QStringLiteral("cannot create folder %1").arg(file.absolutePath())};
    db_ = QSqlDatabase::addDatabase(dialect_->driver, connectionName_);
    if (!db_.isValid())
        return refuse(Problem::CannotOpen, QStringLiteral("no SQLite driver (QSQLITE)"));
    db_.setDatabaseName(path_);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
    if (!db_.open()) return fail(db_.lastError(), Problem::CannotOpen);
    openFileId_ = StatId(path_);
    return configure();
}

std::optional<ArchiveError> ArchiveStore::openServer() {
    {
        const std::lock_guard lock(abortMutex_);
        if (aborted_) return refuse(Problem::Unreachable, QStringLiteral("stopped"));
    }
    if (auto failure = ReachServer(*server_, wakeFd_))
        return refuse(Problem::Unreachable, *failure);
    db_ = QSqlDatabase::addDatabase(dialect_->driver, connectionName_);
    if (!db_.isValid())
        return refuse(Problem::Unreachable, QStringLiteral("no PostgreSQL driver (QPSQL)"));
    // Qt's driver would quote a whole connection string given as the
    // database name; as options it passes it on as it is.
    db_.setConnectOptions(server_->conninfo);
    if (!db_.open()) return fail(db_.lastError(), Problem::Unreachable);
    const std::lock_guard lock(abortMutex_);
    serverSocket_ = ServerSocket(db_);
    // An abort that came while the driver connected found no socket yet.
    if (aborted_) {
        if (serverSocket_ >= 0) ::shutdown(serverSocket_, SHUT_RDWR);
        return refuse(Problem::Unreachable, QStringLiteral("stopped"));
    }
    return std::nullopt;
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
    if (!query.exec(dialect_->readVersion) || !query.next())
        return fail(query.lastError(), Problem::Damaged);
    const int version = query.value(0).toInt();
    if (version > schema::LatestVersion())
        return refuse(Problem::TooNew,
                      QStringLiteral("layout version %1, this program knows up to %2")
                          .arg(version)
                          .arg(schema::LatestVersion()));
    // Reads every page once: damage in the middle of the file is found
    // before anything is written to it.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return fail(query.lastError(), Problem::Damaged);
    if (const QString verdict = query.value(0).toString(); verdict != QLatin1String("ok")) {
        corrupt_ = true;
        return refuse(Problem::Damaged, verdict);
    }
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
    // An archive already at the latest version is not written to, so a
    // read-only file still opens and a role that may not change the
    // server's layout still works. On a new server the version's table is
    // missing and this look fails; the steps make it.
    {
        QSqlQuery query(db_);
        if (query.exec(dialect_->readVersion) && query.next() &&
            query.value(0).toInt() == schema::LatestVersion())
            return std::nullopt;
    }
    for (bool done = false; !done;) {
        if (auto error = runStep(done)) return error;
    }
    return std::nullopt;
}

// One step, under the write lock, from the version found there then: another
// connection may have taken the database further meanwhile.
std::optional<ArchiveError> ArchiveStore::runStep(bool& done) {
    return inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        for (const QString& statement : {dialect_->migrationLock, dialect_->versionHome}) {
            if (!statement.isEmpty() && !query.exec(statement)) return fail(query.lastError());
        }
        if (!query.exec(dialect_->readVersion) || !query.next())
            return fail(query.lastError(), Problem::Damaged);
        const int version = query.value(0).toInt();
        query.finish();
        if (version > schema::LatestVersion())
            return refuse(Problem::TooNew,
                          QStringLiteral("layout version %1, this program knows up to %2")
                              .arg(version)
                              .arg(schema::LatestVersion()));
        done = version == schema::LatestVersion();
        if (done) return std::nullopt;
        const schema::Step& step = schema::Steps()[static_cast<size_t>(version)];
        for (const char* statement : step.statements) {
            if (!query.exec(dialect_->Expand(statement))) return fail(query.lastError());
        }
        if (step.fill) {
            if (const QSqlError error = step.fill(query, {options_.station}); error.isValid())
                return fail(error);
        }
        if (!query.exec(dialect_->WriteVersion(version + 1))) return fail(query.lastError());
        return std::nullopt;
    });
}

std::optional<ArchiveError> ArchiveStore::inTransaction(
    const std::function<std::optional<ArchiveError>()>& write) {
    QSqlQuery transaction(db_);
    if (!transaction.exec(dialect_->beginWrite)) return fail(transaction.lastError());
    if (auto error = write()) {
        transaction.exec(QStringLiteral("ROLLBACK"));
        return error;
    }
    if (!transaction.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = transaction.lastError();
        transaction.exec(QStringLiteral("ROLLBACK"));
        return fail(error);
    }
    return std::nullopt;
}

std::optional<ArchiveError> ArchiveStore::insert(const Download& download, const Identity& identity,
                                                 bool& added, DownloadId& id) {
    const QString downloadRow = QStringLiteral(
        "INSERT INTO downloads (utc_ms, local_time, port_name, device_path, description,"
        " operator, inspection_date, raw_bytes, ending, result_count, scales, search_text,"
        " uuid, station, uploaded_ms)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (uuid) DO NOTHING RETURNING id");
    const bool together = dialect_->insertResultRow.isEmpty();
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
    const auto error = dialect_->insertResultRow.isEmpty() ? write() : inTransaction(write);
    if (error) return *error;
    return added;
}

Outcome<std::vector<DownloadSummary>> ArchiveStore::list(const ListFilter& filter,
                                                         std::optional<ListPosition> after,
                                                         int limit) {
    if (auto error = connect()) return *error;
    QString sql = QStringLiteral(
        "SELECT id, utc_ms, local_time, description, operator, inspection_date, result_count,"
        " scales, station, uploaded_ms IS NOT NULL, substr(raw_bytes, 1, 4), ending,"
        " (SELECT number FROM protocols WHERE download_id = id) FROM downloads WHERE TRUE");
    if (!filter.text.isEmpty())
        sql += QStringLiteral(" AND %1(search_text, :text) > 0").arg(dialect_->findText);
    if (!filter.station.isEmpty()) sql += QStringLiteral(" AND station = :station");
    if (filter.from) sql += QStringLiteral(" AND utc_ms >= :from");
    if (filter.to) sql += QStringLiteral(" AND utc_ms < :to");
    if (after) sql += QStringLiteral(" AND (utc_ms, id) < (:after_ms, :after_id)");
    sql += QStringLiteral(" ORDER BY utc_ms DESC, id DESC LIMIT :limit");

    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) return fail(query.lastError());
    if (!filter.text.isEmpty()) query.bindValue(QStringLiteral(":text"), filter.text.toLower());
    if (!filter.station.isEmpty()) query.bindValue(QStringLiteral(":station"), filter.station);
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
        const auto end = EndingFromCode(query.value(11).toString());
        if (!end)
            return refuse(Problem::Damaged,
                          QStringLiteral("unknown ending %1").arg(query.value(11).toString()));
        std::optional<int64_t> protocol;
        if (!query.value(12).isNull()) protocol = query.value(12).toLongLong();
        page.push_back({query.value(0).toLongLong(), LocalTimeFrom(query.value(2)),
                        UtcFromMs(query.value(1).toLongLong()), Bytes(query.value(3)),
                        Bytes(query.value(4)), Bytes(query.value(5)), query.value(6).toInt(),
                        Bytes(query.value(7)), query.value(8).toString(), query.value(9).toBool(),
                        query.value(10).toByteArray(), *end, protocol});
    }
    if (query.lastError().isValid()) return fail(query.lastError());
    return page;
}

Outcome<Download> ArchiveStore::load(DownloadId id) {
    if (auto error = connect()) return *error;
    QSqlQuery row(db_);
    row.prepare(
        QStringLiteral("SELECT utc_ms, local_time, port_name, device_path, description, operator,"
                       " inspection_date, raw_bytes, ending, uuid, station"
                       " FROM downloads WHERE id = ?"));
    row.addBindValue(id);
    if (!row.exec()) return fail(row.lastError());
    if (!row.next()) {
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
    const auto end = EndingFromCode(row.value(8).toString());
    if (!end)
        return refuse(Problem::Damaged,
                      QStringLiteral("unknown ending %1").arg(row.value(8).toString()));
    download.end = *end;
    download.uuid = row.value(9).toString();
    download.station = row.value(10).toString();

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
        return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id), isServer()};
    return Done{};
}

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

Outcome<std::vector<DownloadId>> ArchiveStore::waiting(int limit) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT id FROM downloads WHERE uploaded_ms IS NULL ORDER BY id LIMIT ?"));
    query.addBindValue(limit);
    if (!query.exec()) return fail(query.lastError());
    std::vector<DownloadId> ids;
    while (query.next()) ids.push_back(query.value(0).toLongLong());
    if (query.lastError().isValid()) return fail(query.lastError());
    return ids;
}

Outcome<int64_t> ArchiveStore::waitingCount() {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM downloads WHERE uploaded_ms IS NULL")) ||
        !query.next())
        return fail(query.lastError());
    return query.value(0).toLongLong();
}

Outcome<Done> ArchiveStore::markUploaded(const std::vector<DownloadId>& ids,
                                         const QDateTime& when) {
    if (auto error = connect()) return *error;
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        query.prepare(QStringLiteral("UPDATE downloads SET uploaded_ms = ? WHERE id = ?"));
        for (const DownloadId id : ids) {
            query.bindValue(0, when.toMSecsSinceEpoch());
            query.bindValue(1, id);
            if (!query.exec()) return fail(query.lastError());
        }
        return std::nullopt;
    });
    if (error) return *error;
    return Done{};
}

Outcome<ProtocolIssue> ArchiveStore::issueProtocol(DownloadId id, const QDateTime& now) {
    if (auto error = connect()) return *error;
    ProtocolIssue issue;
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        query.prepare(
            QStringLiteral("SELECT number, issued_ms FROM protocols WHERE download_id = ?"));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        if (query.next()) {
            issue = {query.value(0).toLongLong(), UtcFromMs(query.value(1).toLongLong()), true};
            return std::nullopt;
        }
        if (query.lastError().isValid()) return fail(query.lastError());
        query.finish();
        // The download must be there: a protocol of nothing gets no number.
        query.prepare(
            QStringLiteral("INSERT INTO protocols (download_id, number, issued_ms)"
                           " SELECT id, (SELECT COALESCE(MAX(number), 0) + 1 FROM protocols), ?"
                           " FROM downloads WHERE id = ? RETURNING number"));
        query.addBindValue(now.toMSecsSinceEpoch());
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        if (!query.next()) {
            if (query.lastError().isValid()) return fail(query.lastError());
            return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id)};
        }
        issue = {query.value(0).toLongLong(), now.toUTC(), false};
        return std::nullopt;
    });
    if (error) return *error;
    return issue;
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
        query.prepare(QStringLiteral(
            "INSERT INTO tolerances (scale, lower_limit, upper_limit) VALUES (?, ?, ?)"
            " ON CONFLICT (scale) DO UPDATE SET lower_limit = excluded.lower_limit,"
            " upper_limit = excluded.upper_limit"));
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
