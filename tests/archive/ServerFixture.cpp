/*
 * Gives the archive's tests databases, roles and servers that exist only as long as the object
 * that made them. An address starts as the text of a conninfo file and is narrowed by adding a
 * dbname or user at its end; SQL then runs over short connections opened by WithServer().
 * Constructors set up and destructors undo, so a role must be destroyed before its database, where
 * its rights are revoked. Trouble is reported as a test failure, except for a missing conninfo
 * file, which throws.
 */
#include "tests/archive/ServerFixture.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <stdexcept>

#include "tests/archive/ArchiveFiles.h"

namespace archive::testing {

namespace {

QString ConninfoIn(const QString& folder) {
    QFile file(folder + QStringLiteral("/conninfo"));
    // A test without its server stops at once rather than waiting for one.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no test server in " + folder.toStdString() +
                                 ": ctest starts it (scripts/test-postgres.sh)");
    return QString::fromUtf8(file.readAll()).trimmed();
}

// Runs one statement outside any transaction, as CREATE DATABASE and DROP DATABASE require. EXPECT
// lets a destructor use it without throwing.
void Execute(const ServerAddress& address, const QString& sql) {
    WithServer(address, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql))
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
    });
}

}  // namespace

// The whole conninfo goes in as connect options, which QPSQL adds to its own connection string, so
// host, user and database need not be set one by one.
void WithServer(const ServerAddress& address, const std::function<void(QSqlDatabase&)>& look) {
    WithDatabase(
        QStringLiteral("QPSQL"), [&](QSqlDatabase& db) { db.setConnectOptions(address.conninfo); },
        look);
}

QVariant ServerValue(const ServerAddress& address, const QString& sql) {
    QVariant value;
    WithServer(address, [&](QSqlDatabase& db) { value = FirstValue(db, sql); });
    return value;
}

// On failure an empty address is returned, so the caller goes on and the failure stays recorded.
ServerAddress Address(const QString& conninfo) {
    const auto address = ServerAddress::Parse(conninfo);
    EXPECT_TRUE(address.ok()) << conninfo.toStdString();
    return address.ok() ? address.value() : ServerAddress{};
}

// name_ must be set before address_, which ends in it. Id128 gives 32 hex digits without hyphens,
// so the name is valid SQL unquoted.
ServerDatabase::ServerDatabase()
    : admin_(Address(ConninfoIn(QStringLiteral(VIRAN3K_TEST_SERVER_DIR)))),
      name_(QStringLiteral("test_") + QUuid::createUuid().toString(QUuid::Id128)),
      address_(Address(ConninfoIn(QStringLiteral(VIRAN3K_TEST_SERVER_DIR)) +
                       QStringLiteral(" dbname=") + name_)) {
    Execute(admin_, QStringLiteral("CREATE DATABASE %1").arg(name_));
}

// Goes through admin_, since a database cannot be dropped from a connection to itself. FORCE ends
// sessions a test left open.
ServerDatabase::~ServerDatabase() {
    Execute(admin_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
}

StationRole::StationRole(const ServerDatabase& database, const QString& station)
    : database_(database),
      name_(QStringLiteral("station_") + QUuid::createUuid().toString(QUuid::Id128)),
      databaseName_(database.value(QStringLiteral("SELECT current_database()")).toString()) {
    // The order counts: the role must exist before the grants name it. The sequences are granted
    // too, because an INSERT that draws its id from one needs that right.
    run({QStringLiteral("CREATE ROLE %1 LOGIN").arg(name_),
         QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(databaseName_, name_),
         QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(name_),
         QStringLiteral("GRANT SELECT, INSERT ON downloads, results, protocols, "
                        "protocol_revisions, protocol_prefixes, objects, download_limits, journal"
                        " TO %1")
             .arg(name_),
         QStringLiteral("GRANT SELECT ON schema_version, tolerances, object_tolerances TO %1")
             .arg(name_),
         QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(name_),
         QStringLiteral("INSERT INTO station_roles (station, role) VALUES ('%1', '%2')")
             .arg(station, name_)});
}

// PostgreSQL refuses to drop a role that still holds rights, so every kind of grant is revoked
// first. Roles belong to the whole server and would outlive the database.
StationRole::~StationRole() {
    run({QStringLiteral(
             "REVOKE ALL ON downloads, results, protocols, protocol_revisions, protocol_prefixes,"
             " objects, download_limits, journal, schema_version, tolerances, object_tolerances "
             "FROM %1")
             .arg(name_),
         QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM %1").arg(name_),
         QStringLiteral("REVOKE ALL ON SCHEMA public FROM %1").arg(name_),
         QStringLiteral("REVOKE ALL ON DATABASE %1 FROM %2").arg(databaseName_, name_),
         QStringLiteral("DROP ROLE %1").arg(name_)});
}

ServerAddress StationRole::address() const {
    return Address(database_.address().conninfo + QStringLiteral(" user=") + name_);
}

void StationRole::run(const QStringList& statements) const {
    WithServer(database_.address(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement))
                << statement.toStdString() << ": " << query.lastError().text().toStdString();
    });
}

// The address is read once; a later start() does not read it again.
OwnServer::OwnServer() {
    run("start");
    address_ = Address(ConninfoIn(dir_.path()));
}

// Runs before dir_ is destroyed, so the script still finds its folder.
OwnServer::~OwnServer() {
    run("destroy");
}

void OwnServer::start() {
    run("start");
}

void OwnServer::stop() {
    run("stop");
}

// The ASSERTs leave only this function, so callers go on after a failure. Merged channels put the
// script's error output into the message.
void OwnServer::run(const char* action) {
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"), {QStringLiteral(VIRAN3K_TEST_POSTGRES_SCRIPT),
                                          QLatin1String(action), dir_.path()});
    ASSERT_TRUE(script.waitForFinished(120000));
    ASSERT_EQ(script.exitCode(), 0) << action << ": " << script.readAll().toStdString();
}

SilentServer::SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the kernel picks a free one and getsockname() reads it back.
    socklen_t size = sizeof where;
    // The kernel completes connections into the backlog; nobody accepts them.
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&where), size), 0);
    EXPECT_EQ(::listen(socket_, 16), 0);
    EXPECT_EQ(::getsockname(socket_, reinterpret_cast<sockaddr*>(&where), &size), 0);
    port_ = ntohs(where.sin_port);
}

SilentServer::~SilentServer() {
    ::close(socket_);
}

// The TCP connection succeeds, so only connect_timeout ends libpq's wait for a reply.
ServerAddress SilentServer::address(int connectTimeoutSeconds) const {
    return Address(QStringLiteral("host=127.0.0.1 port=%1 dbname=viran3k user=inspector "
                                  "connect_timeout=%2")
                       .arg(port_)
                       .arg(connectTimeoutSeconds));
}

// done() is asked before the deadline is looked at, so a condition already met succeeds even with
// a limit of zero. The short sleep keeps the loop from spinning when no events wait.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
    return true;
}

}  // namespace archive::testing
