// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveStore.h"

#include <pwd.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStandardPaths>
#include <atomic>

namespace archive {

namespace {

std::atomic<unsigned> connectionCounter{0};

QString ConnectionName() {
    return QStringLiteral("viran3k-archive-%1").arg(++connectionCounter);
}

StoreOptions WithStation(StoreOptions options) {
    if (options.station.isEmpty()) options.station = StationNameFromEnvironment();
    if (options.user.isEmpty()) options.user = LoginNameFromEnvironment();
    return options;
}

}  // namespace

QString ArchivePath(const QString& environmentValue) {
    if (!environmentValue.isEmpty()) return environmentValue;
    // The program's own folder in the user's data folder, whatever name the
    // application shows in its windows.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/viran3k/archive.sqlite");
}

QString LoginNameFromEnvironment() {
    // The account itself, which a changed $USER does not hide.
    if (const passwd* account = ::getpwuid(::geteuid()); account && account->pw_name)
        return QString::fromLocal8Bit(account->pw_name);
    return QStringLiteral("uid %1").arg(::geteuid());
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

std::optional<SetAside> ArchiveStore::takeSetAside() {
    return std::exchange(setAside_, std::nullopt);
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

}  // namespace archive
