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

void WithConnection(const QString& path, const std::function<void(QSqlDatabase&)>& look) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("test-look-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        look(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QVariant QueryValue(const QString& path, const QString& sql) {
    QVariant value;
    WithConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql) && query.next())
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
        value = query.value(0);
    });
    return value;
}

void MakeArchiveAtVersion(const QString& path, int version) {
    WithConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        for (int step = 0; step < version; ++step) {
            for (const char* statement : schema::Steps()[static_cast<size_t>(step)].statements)
                ASSERT_TRUE(query.exec(SqliteDialect().Expand(statement)))
                    << query.lastError().text().toStdString();
        }
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
    });
}

Immutable::Immutable(QString path) : path_(std::move(path)) {
    applied_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
}

Immutable::~Immutable() {
    if (applied_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
}

}  // namespace archive::testing
