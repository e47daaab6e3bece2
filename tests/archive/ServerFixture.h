#pragma once
// PostgreSQL servers for the shared archive's tests: the run's server that
// ctest starts (scripts/test-postgres.sh) with a fresh database per test, a
// server of a test's own that it may stop and start, and a port that takes
// connections and never answers.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <chrono>
#include <functional>

#include "archive/ServerAddress.h"

namespace archive::testing {

// Runs look on a connection of its own to the server, closed afterwards.
void WithServer(const ServerAddress& address, const std::function<void(QSqlDatabase&)>& look);
// The first column of the first row of sql on the server.
QVariant ServerValue(const ServerAddress& address, const QString& sql);

// The address, parsed; fails the test when it cannot be.
ServerAddress Address(const QString& conninfo);

// A database of its own on the run's server, dropped with the object.
class ServerDatabase {
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const ServerAddress& address() const { return address_; }
    QVariant value(const QString& sql) const { return ServerValue(address_, sql); }

private:
    ServerAddress admin_;
    QString name_;
    ServerAddress address_;
};

// A login role with only the rights the README gives a lab's stations,
// tied to its station in station_roles as the README tells, dropped with
// the object. The database's owner must have made the tables first.
class StationRole {
public:
    StationRole(const ServerDatabase& database, const QString& station);
    ~StationRole();
    StationRole(const StationRole&) = delete;
    StationRole& operator=(const StationRole&) = delete;

    const QString& name() const { return name_; }
    ServerAddress address() const;

private:
    void run(const QStringList& statements) const;

    const ServerDatabase& database_;
    QString name_;
    QString databaseName_;
};

// A whole server in a temporary folder, started by the constructor.
class OwnServer {
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    void start();
    void stop();
    const ServerAddress& address() const { return address_; }

private:
    void run(const char* action);

    QTemporaryDir dir_;
    ServerAddress address_;
};

// A TCP port on 127.0.0.1 that completes every connection and then says
// nothing, as a server that hangs does.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // Its address, waiting up to connectTimeoutSeconds for an answer.
    ServerAddress address(int connectTimeoutSeconds) const;

private:
    int socket_ = -1;
    int port_ = 0;
};

// Processes events (queued signals) until done() or the limit passes.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace archive::testing
