// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive's layout, as the steps that build it, the same for the
// station's SQLite file and the lab's server (SqlDialect spells the column
// kinds for each). The layout version says how many steps a database has
// had; opening it runs the steps it has not had yet, each in a transaction
// of its own with its version number, so a database is always at one whole
// version. Add a step to change the layout; never edit a step that has
// shipped.
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <vector>

#include "archive/SqlDialect.h"

namespace archive::schema {

// What a step may need to know beyond the database: the station whose
// archive it is, and which database it is.
struct Context {
    QString station;
    Engine engine = Engine::Sqlite;
};

struct Step {
    std::vector<const char*> statements;
    // Fills in what the statements added for the rows already there, in the
    // same transaction, after the statements; an invalid error when it worked.
    QSqlError (*fill)(QSqlQuery& query, const Context& context) = nullptr;
};

// Step n takes a database from version n to version n + 1.
const std::vector<Step>& Steps();
inline int LatestVersion() {
    return static_cast<int>(Steps().size());
}

// A new download's identity on every station: "0f8c…" without braces.
QString NewDownloadUuid();

}  // namespace archive::schema
