// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh archive in the place of a damaged one loses only the damage: the
// lab's test objects (with their limits and default conditions), its
// instruments, and where protocol numbers stand, are read
// from the damaged file (read-only, so it stays as it was found) and taken
// over. A download is never held up by this: what cannot be read or
// written is left out, and the inspector is told.
#include <QSqlQuery>
#include <QVariant>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"

namespace archive {

using columns::ConditionColumns;

namespace {

// The rows a query gives, each its columns; none when the damaged file
// cannot give them (a page broken, or a layout without the table).
std::optional<std::vector<QVariantList>> Rows(QSqlDatabase& db, const QString& sql, int columns) {
    QSqlQuery query(db);
    if (!query.exec(sql)) return std::nullopt;
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int column = 0; column < columns; ++column) row << query.value(column);
        rows.push_back(std::move(row));
    }
    if (query.lastError().isValid()) return std::nullopt;
    return rows;
}

struct Readable {
    std::optional<std::vector<QVariantList>> objects, objectLimits, objectConditions, scaleLimits,
        instruments, lastProtocol;
};

Readable ReadDamaged(const QString& path, const QString& connectionName) {
    Readable found;
    {
        QSqlDatabase damaged = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        damaged.setDatabaseName(path);
        damaged.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (damaged.open()) {
            found.objects = Rows(
                damaged, QStringLiteral("SELECT designation, name, search_text FROM objects"), 3);
            found.objectLimits = Rows(damaged,
                                      QStringLiteral("SELECT o.designation, t.scale, t.lower_limit,"
                                                     " t.upper_limit FROM object_tolerances t"
                                                     " JOIN objects o ON o.id = t.object_id"),
                                      4);
            // A file from before conditions has neither.
            found.objectConditions = Rows(
                damaged,
                QStringLiteral("SELECT %1, designation FROM objects").arg(ConditionColumns()),
                columns::ConditionColumnCount + 1);
            found.instruments = Rows(damaged,
                                     QStringLiteral("SELECT serial, model, device_type,"
                                                    " device_serial FROM instruments"),
                                     4);
            found.scaleLimits =
                Rows(damaged,
                     QStringLiteral("SELECT scale, lower_limit, upper_limit FROM tolerances"), 3);
            // The last protocol: the one with the highest number, under the
            // highest sequence; a file from before prefixes has neither column.
            found.lastProtocol =
                Rows(damaged,
                     QStringLiteral("SELECT number, prefix, (SELECT MAX(sequence) FROM protocols),"
                                    " (SELECT MAX(issued_ms) FROM protocols) FROM protocols"
                                    " ORDER BY number DESC LIMIT 1"),
                     4);
            if (!found.lastProtocol)
                found.lastProtocol = Rows(damaged,
                                          QStringLiteral("SELECT MAX(number), '', MAX(number),"
                                                         " MAX(issued_ms) FROM protocols"
                                                         " HAVING MAX(number) IS NOT NULL"),
                                          4);
            damaged.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return found;
}

}  // namespace

std::optional<ArchiveError> ArchiveStore::carryOver() {
    carryOver_ = false;
    if (!setAside_ || isServer()) return std::nullopt;
    const Readable found =
        ReadDamaged(setAside_->keptAs, connectionName_ + QStringLiteral("-damaged"));
    int objects = 0;
    int limits = 0;
    std::optional<ProtocolNumber> lastProtocol;
    const auto write = [&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        const auto insert = [&](const QString& sql, const std::vector<QVariantList>& rows,
                                int& counted) -> bool {
            if (!query.prepare(sql)) return false;
            for (const QVariantList& row : rows) {
                for (int column = 0; column < row.size(); ++column)
                    query.bindValue(column, row[column]);
                if (!query.exec()) return false;
                counted += query.numRowsAffected() > 0 ? 1 : 0;
            }
            return true;
        };
        if (found.objects &&
            !insert(QStringLiteral("INSERT INTO objects (designation, name, search_text)"
                                   " VALUES (?, ?, ?) ON CONFLICT (designation) DO NOTHING"),
                    *found.objects, objects))
            return fail(query.lastError());
        if (found.objectLimits &&
            !insert(
                QStringLiteral("INSERT INTO object_tolerances (object_id, scale, lower_limit,"
                               " upper_limit) SELECT id, ?, ?, ? FROM objects"
                               " WHERE designation = ? ON CONFLICT DO NOTHING"),
                [&] {
                    // In the statement's order: scale, lower, upper, designation.
                    std::vector<QVariantList> rows;
                    for (const QVariantList& row : *found.objectLimits)
                        rows.push_back({row[1], row[2], row[3], row[0]});
                    return rows;
                }(),
                limits))
            return fail(query.lastError());
        int taken = 0;  // conditions and instruments are not counted for the inspector
        if (found.objectConditions &&
            !insert(QStringLiteral("UPDATE objects SET (%1) = (%2) WHERE designation = ?")
                        .arg(ConditionColumns(), columns::Placeholders(columns::ConditionColumnCount)),
                    *found.objectConditions, taken))
            return fail(query.lastError());
        if (found.instruments &&
            !insert(QStringLiteral("INSERT INTO instruments (serial, model, device_type,"
                                   " device_serial) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                    *found.instruments, taken))
            return fail(query.lastError());
        if (found.scaleLimits &&
            !insert(QStringLiteral("INSERT INTO tolerances (scale, lower_limit, upper_limit)"
                                   " VALUES (?, ?, ?) ON CONFLICT DO NOTHING"),
                    *found.scaleLimits, limits))
            return fail(query.lastError());
        if (found.lastProtocol && !found.lastProtocol->empty()) {
            int kept = 0;
            // The last protocol stands for all before it: no download holds
            // it here, and it fixes the station's prefix as it was.
            if (!insert(QStringLiteral("INSERT INTO protocols (number, prefix, sequence, issued_ms,"
                                       " download_id) VALUES (?, ?, ?, ?, NULL)"
                                       " ON CONFLICT DO NOTHING"),
                        *found.lastProtocol, kept))
                return fail(query.lastError());
            const QVariantList& last = found.lastProtocol->front();
            lastProtocol = ProtocolNumber{last[1].toString(), last[2].toLongLong()};
        }
        return std::nullopt;
    };
    const bool readAny =
        found.objects || found.objectLimits || found.scaleLimits || found.lastProtocol;
    // A fresh archive that cannot take these over still takes downloads.
    if (!readAny || inTransaction(write)) return std::nullopt;
    setAside_->carriedOver = true;
    setAside_->objects = objects;
    setAside_->limits = limits;
    setAside_->lastProtocol = lastProtocol;
    return std::nullopt;
}

}  // namespace archive
