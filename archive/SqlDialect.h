#pragma once
// Where the archive's two databases differ: the station's own SQLite file
// and the lab's PostgreSQL server. Everything else, the layout's steps and
// the statements that read and write downloads, is written once for both.
//
// The layout's statements name column kinds by token, which each database
// spells its own way:
//   {rowid}          a row number the database assigns, the table's key
//   {int64}          a 64-bit integer
//   {bytes}          bytes as they came (Windows-1251 texts, raw line bytes)
//   {real}           a double
//   {without_rowid}  SQLite's note that the key is the table itself
#include <QSqlError>
#include <QString>

#include "archive/ArchiveError.h"

namespace archive {

enum class Engine { Sqlite, Postgres };

// How a download's results are inserted.
enum class ResultInsert {
    RowByRow,      // the download's row, then each result's row
    WithDownload,  // one statement for the download and all its results
};

struct SqlDialect {
    Engine engine;
    QString driver;  // the Qt SQL driver's name

    // Begins a transaction that writes, holding the write lock from the start.
    QString beginWrite;
    // Serialises the layout's steps between connections, inside the
    // transaction; empty where beginWrite already does.
    QString migrationLock;
    // Serialises the giving of protocol numbers between connections, inside
    // the transaction; empty where beginWrite already does.
    QString numberingLock;
    // Makes the place where the layout version lives; empty where it always exists.
    QString versionHome;
    QString readVersion;  // one row, one integer
    QString WriteVersion(int version) const;

    // The function that finds a text in another: f(haystack, needle) > 0.
    QString findText;
    // How a download's results go in with it. In-process SQLite is fastest
    // a prepared result row at a time after the download's row, all in the
    // caller's transaction. To a server each statement is a round trip, so
    // there the download's row (%1, its placeholders first) and all its
    // results go in one statement, a transaction of its own: the results as
    // arrays, one a column, their bytes as hex.
    ResultInsert resultInsert;
    QString insertResultRow;            // RowByRow: one result row
    QString insertDownloadWithResults;  // WithDownload: the whole statement

    // A statement of the layout with its tokens spelled for this database.
    QString Expand(const char* statement) const;
    // What the driver's error means for the inspector.
    Problem ProblemOf(const QSqlError& error, Problem fallback) const;
    // The error says the database's own pages are broken (not that the
    // file is no database at all).
    bool Corrupt(const QSqlError& error) const;
};

const SqlDialect& SqliteDialect();
const SqlDialect& PostgresDialect();

}  // namespace archive
