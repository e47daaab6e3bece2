// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Archive files for the tests: a fresh folder per test, the bytes of a file,
// and a look at the file through a connection of the test's own.
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "archive/ArchiveStore.h"
#include "archive/SqlDialect.h"

namespace archive::testing {

QByteArray FileBytes(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);

// Runs look on a connection of its own through driver, set up by
// configure, closed afterwards.
void WithDatabase(const QString& driver, const std::function<void(QSqlDatabase&)>& configure,
                  const std::function<void(QSqlDatabase&)>& look);
// The first column of the first row of sql.
QVariant FirstValue(QSqlDatabase& db, const QString& sql);

// Runs look on a connection of its own to path, closed afterwards.
void WithConnection(const QString& path, const std::function<void(QSqlDatabase&)>& look);
// The first column of the first row of sql on path.
QVariant QueryValue(const QString& path, const QString& sql);

// Everything stored reads back: times with their offset, texts, bytes,
// ending, results.
void ExpectSameDownload(const Download& expected, const Download& actual);

// A database as the program left it at an older layout version: the
// first version steps, and nothing after.
void MakeLayoutAtVersion(QSqlDatabase& db, const SqlDialect& dialect, int version);
void MakeArchiveAtVersion(const QString& path, int version);

// Makes a file immutable (chattr +i), so even root cannot write it, for the
// life of the guard.
class Immutable {
public:
    explicit Immutable(QString path);
    ~Immutable();
    bool applied() const { return applied_; }

private:
    QString path_;
    bool applied_ = false;
};

}  // namespace archive::testing
