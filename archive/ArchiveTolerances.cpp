// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>

#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"

namespace archive {

using namespace columns;

// The general limits by scale name, the same table that limitsInForce uses for downloads without
// an object.
Outcome<ToleranceTable> ArchiveStore::tolerances() {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("SELECT scale, lower_limit, upper_limit FROM tolerances")))
        return fail(query.lastError());
    const ToleranceTable table = LimitRows(query);
    // A read that breaks off midway would otherwise pass for a shorter table.
    if (query.lastError().isValid()) return fail(query.lastError());
    return table;
}

// A tolerance with neither limit removes the scale's row, so the scale counts as having no limits;
// removing one that is not there succeeds too.
Outcome<Done> ArchiveStore::setTolerance(const std::string& scaleName, const Tolerance& tolerance) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    if (!tolerance.lower && !tolerance.upper) {
        query.prepare(QStringLiteral("DELETE FROM tolerances WHERE scale = ?"));
        query.addBindValue(Blob(scaleName));
    } else {
        // Both columns are overwritten when the scale exists, so setting only a lower limit does
        // not keep the earlier upper one.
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

}  // namespace archive
