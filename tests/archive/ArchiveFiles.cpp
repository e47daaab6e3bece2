// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/archive/ArchiveFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "archive/ArchiveSchema.h"
#include "archive/SqlDialect.h"

namespace archive::testing {

// Gives the archive tests a way to the data that does not pass through the store under test: plain
// file reads and writes, short-lived database connections, and databases built up to a chosen
// layout version. WithDatabase carries the database helpers; WithConnection narrows it to SQLite,
// and QueryValue and MakeArchiveAtVersion hand it lambdas that work while the connection is open.
// A failed ASSERT leaves just the function or lambda it stands in, so the calling test runs on.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void WithDatabase(const QString& driver, const std::function<void(QSqlDatabase&)>& configure,
                  const std::function<void(QSqlDatabase&)>& look) {
    // Qt keeps connections by name, and adding a name again replaces the earlier one, so each call
    // takes a new number: test-look-1, then test-look-2.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("test-look-%1").arg(++counter);
    {
        // The inner scope destroys db before removeDatabase runs, because Qt warns about a
        // connection that is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        configure(db);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        look(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QVariant FirstValue(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(sql) && query.next())
        << sql.toStdString() << ": " << query.lastError().text().toStdString();
    return query.value(0);
}

void WithConnection(const QString& path, const std::function<void(QSqlDatabase&)>& look) {
    WithDatabase(
        QStringLiteral("QSQLITE"), [&](QSqlDatabase& db) { db.setDatabaseName(path); }, look);
}

QVariant QueryValue(const QString& path, const QString& sql) {
    QVariant value;
    WithConnection(path, [&](QSqlDatabase& db) { value = FirstValue(db, sql); });
    return value;
}

void ExpectSameDownload(const Download& expected, const Download& actual) {
    // QDateTime compares instants, so 09:00+03:00 equals 06:00 UTC. Comparing the text and the
    // offset pins down the local form too.
    EXPECT_EQ(actual.localTime.toString(Qt::ISODateWithMs),
              expected.localTime.toString(Qt::ISODateWithMs));
    EXPECT_EQ(actual.localTime.offsetFromUtc(), expected.localTime.offsetFromUtc());
    EXPECT_EQ(actual.utcTime, expected.utcTime);
    EXPECT_EQ(actual.utcTime.timeSpec(), Qt::UTC);
    EXPECT_EQ(actual.portName, expected.portName);
    EXPECT_EQ(actual.devicePath, expected.devicePath);
    EXPECT_EQ(actual.description, expected.description);
    EXPECT_EQ(actual.operatorName, expected.operatorName);
    EXPECT_EQ(actual.inspectionDate, expected.inspectionDate);
    EXPECT_EQ(actual.rawBytes.toHex(), expected.rawBytes.toHex());
    EXPECT_EQ(actual.end, expected.end);
    EXPECT_EQ(actual.results, expected.results);
}

void MakeLayoutAtVersion(QSqlDatabase& db, const SqlDialect& dialect, int version) {
    QSqlQuery query(db);
    if (!dialect.versionHome.isEmpty()) {
        ASSERT_TRUE(query.exec(dialect.versionHome)) << query.lastError().text().toStdString();
    }
    // Version n means that steps 0 to n-1 have run: version 1 runs Steps()[0] alone, version 0
    // runs none.
    for (int step = 0; step < version; ++step) {
        for (const char* statement : schema::Steps()[static_cast<size_t>(step)].statements)
            ASSERT_TRUE(query.exec(dialect.Expand(statement)))
                << query.lastError().text().toStdString();
    }
    ASSERT_TRUE(query.exec(dialect.WriteVersion(version)))
        << query.lastError().text().toStdString();
}

void MakeArchiveAtVersion(const QString& path, int version) {
    WithConnection(path,
                   [&](QSqlDatabase& db) { MakeLayoutAtVersion(db, SqliteDialect(), version); });
}

Immutable::Immutable(QString path) : path_(std::move(path)) {
    // A chattr that cannot be started gives a negative result, so applied_ stays false then, as it
    // does when the call is refused.
    applied_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
}

Immutable::~Immutable() {
    // An immutable file cannot be deleted either, so the guard has to end before the folder
    // holding the file is cleaned up.
    if (applied_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
}

}  // namespace archive::testing
