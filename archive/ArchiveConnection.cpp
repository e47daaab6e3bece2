// SPDX-License-Identifier: GPL-3.0-or-later
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <chrono>
#include <mutex>
#include <thread>

#include "archive/ArchiveSchema.h"
#include "archive/ArchiveStore.h"
#include "archive/LibPq.h"
#include "archive/ServerProbe.h"

namespace archive {

namespace {

// The socket under a QPSQL connection; -1 for any other.
int ServerSocket(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0) return -1;
    // The driver has loaded libpq by now.
    const LibPq* pq = LoadLibPq();
    return pq ? pq->socket(*static_cast<PGconn* const*>(handle.constData())) : -1;
}

// The file's identity, or none when nothing is there.
std::optional<std::pair<uint64_t, uint64_t>> StatId(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return std::pair<uint64_t, uint64_t>(info.st_dev, info.st_ino);
}

// The program's stores run on several threads; one of them at a time looks
// at what the archive's name leads to and sets it aside.
std::mutex settingAside;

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

std::optional<ArchiveError> ArchiveStore::connect() {
    // Another store of this program may have set the file aside; damage
    // this store found there is no longer its to set aside.
    const bool replaced = fileReplaced();
    if (reopen_ || replaced) disconnect();
    if (replaced) corrupt_ = false;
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
    if (auto notMigrated = migrate()) return notMigrated;
    return carryOver_ ? carryOver() : std::nullopt;
}

std::optional<ArchiveError> ArchiveStore::setAsideDamaged() {
    const auto damaged = openFileId_;
    disconnect();
    const std::lock_guard lock(settingAside);
    // The name no longer leads to the damaged file: another store of this
    // program set it aside first, and what is there now is not to be moved.
    if (damaged && StatId(path_) != damaged) {
        corrupt_ = false;
        return std::nullopt;
    }
    auto moved = SetAsideDamaged(path_, QDateTime::currentDateTime());
    if (!moved.ok()) return moved.error();
    corrupt_ = false;
    setAside_ = moved.value();
    carryOver_ = true;
    return std::nullopt;
}

bool ArchiveStore::fileReplaced() const {
    if (!openFileId_) return false;
    return StatId(path_) != openFileId_;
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
    {
        // Opening and the first read, which opens the journal by the
        // archive's name, wait while another store of this program sets the
        // file aside: the connection holds the file its name led to, with
        // that file's journal.
        const std::lock_guard opening(settingAside);
        // A program stopped while setting the file aside left it apart
        // from its journal: they are brought together before SQLite, which
        // would read the one without the other, sees either.
        auto finished = FinishSettingAside(path_, QDateTime::currentDateTime());
        if (!finished.ok()) return finished.error();
        if (finished.value()) {
            setAside_ = finished.value();
            carryOver_ = true;
        }
        if (!db_.open()) return fail(db_.lastError(), Problem::CannotOpen);
        openFileId_ = StatId(path_);
        if (auto error = readLayout()) return error;
    }
    return checkContents();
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
    {
        const std::lock_guard lock(abortMutex_);
        serverSocket_ = ServerSocket(db_);
        // An abort that came while the driver connected found no socket yet.
        if (aborted_) {
            if (serverSocket_ >= 0) ::shutdown(serverSocket_, SHUT_RDWR);
            return refuse(Problem::Unreachable, QStringLiteral("stopped"));
        }
    }
    // Keep-alives do not end a wait on a server that is stuck but alive, nor
    // on a lock another station holds: every statement has a limit.
    QSqlQuery limits(db_);
    for (const QString& limit :
         {QStringLiteral("SET statement_timeout = %1").arg(options_.statementTimeoutMs),
          QStringLiteral("SET lock_timeout = %1").arg(options_.busyTimeoutMs)}) {
        if (!limits.exec(limit)) return fail(limits.lastError(), Problem::Unreachable);
    }
    return std::nullopt;
}

std::optional<ArchiveError> ArchiveStore::readLayout() {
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
    return std::nullopt;
}

std::optional<ArchiveError> ArchiveStore::checkContents() {
    QSqlQuery query(db_);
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
    if (query.value(0).toString() == QLatin1String("wal")) return std::nullopt;
    // SQLite does not wait for the lock the switch takes: another store
    // reading the fresh file meanwhile makes it busy at once, so it is tried
    // again for as long as any other statement would wait.
    const QDeadlineTimer patience(options_.busyTimeoutMs);
    while (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next()) {
        if (dialect_->ProblemOf(query.lastError(), Problem::Other) != Problem::Busy ||
            patience.hasExpired())
            return fail(query.lastError());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

}  // namespace archive
