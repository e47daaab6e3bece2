// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>

#include "archive/ArchiveSchema.h"
#include "archive/ArchiveStore.h"

namespace archive {

std::optional<ArchiveError> ArchiveStore::migrate() {
    // An archive already at the latest version is not written to, so a
    // read-only file still opens and a role that may not change the
    // server's layout still works. On a new server the version's table is
    // missing and this look fails; the steps make it.
    {
        QSqlQuery query(db_);
        if (query.exec(dialect_->readVersion) && query.next() &&
            query.value(0).toInt() == schema::LatestVersion())
            return std::nullopt;
    }
    for (bool done = false; !done;) {
        if (auto error = runStep(done)) return error;
    }
    return std::nullopt;
}

// One step, under the write lock, from the version found there then: another
// connection may have taken the database further meanwhile.
std::optional<ArchiveError> ArchiveStore::runStep(bool& done) {
    return inTransaction([&]() -> std::optional<ArchiveError> {
        QSqlQuery query(db_);
        for (const QString& statement : {dialect_->migrationLock, dialect_->versionHome}) {
            if (!statement.isEmpty() && !query.exec(statement)) return fail(query.lastError());
        }
        if (!query.exec(dialect_->readVersion) || !query.next())
            return fail(query.lastError(), Problem::Damaged);
        const int version = query.value(0).toInt();
        query.finish();
        if (version > schema::LatestVersion())
            return refuse(Problem::TooNew,
                          QStringLiteral("layout version %1, this program knows up to %2")
                              .arg(version)
                              .arg(schema::LatestVersion()));
        done = version == schema::LatestVersion();
        if (done) return std::nullopt;
        const schema::Step& step = schema::Steps()[static_cast<size_t>(version)];
        for (const char* statement : step.statements) {
            if (!query.exec(dialect_->Expand(statement))) return fail(query.lastError());
        }
        if (step.fill) {
            if (const QSqlError error = step.fill(query, {options_.station, dialect_->engine});
                error.isValid())
                return fail(error);
        }
        if (!query.exec(dialect_->WriteVersion(version + 1))) return fail(query.lastError());
        return std::nullopt;
    });
}

}  // namespace archive
