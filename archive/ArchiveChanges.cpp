// SPDX-License-Identifier: GPL-3.0-or-later
// Later changes to a stored download: each in one transaction with the
// journal entry that tells it.
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"
#include "text/Cp1251.h"

namespace archive {

using namespace columns;

namespace {

QString Json(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// No object is written as {"object":null}, so a journal entry shows plainly that the object was
// removed or had not been set. The stored texts are CP1251 and are decoded, as JSON text is
// Unicode.
QString ObjectJson(const std::optional<TestObject>& object) {
    if (!object) return Json({{QStringLiteral("object"), QJsonValue()}});
    return Json(
        {{QStringLiteral("object"),
          QJsonObject{{QStringLiteral("designation"), text::FromCp1251(object->designation)},
                      {QStringLiteral("name"), text::FromCp1251(object->name)}}}});
}

// A missing limit becomes null rather than 0, since 0 would read as a real limit.
QJsonValue LimitJson(const std::optional<double>& limit) {
    return limit ? QJsonValue(*limit) : QJsonValue();
}

// The limits, with the verdict they give the download's results.
QString LimitsJson(const ToleranceTable& limits, Verdict verdict) {
    QJsonObject scales;
    for (const auto& [scale, tolerance] : limits)
        scales.insert(text::FromCp1251(scale),
                      QJsonObject{{QStringLiteral("lower"), LimitJson(tolerance.lower)},
                                  {QStringLiteral("upper"), LimitJson(tolerance.upper)}});
    // A scale with only a lower limit of 40 appears under "limits" as {"lower":40,"upper":null},
    // beside the verdict's code.
    return Json({{QStringLiteral("limits"), scales},
                 {QStringLiteral("verdict"), QString::fromLatin1(VerdictCode(verdict))}});
}

// The conditions, with the verdict their acceptance rule gives.
QString ConditionsSide(const TestConditions& conditions, Verdict verdict) {
    return Json({{QStringLiteral("conditions"), ConditionsJson(conditions)},
                 {QStringLiteral("verdict"), QString::fromLatin1(VerdictCode(verdict))}});
}

QString DeletedJson(bool deleted) {
    return Json({{QStringLiteral("deleted"), deleted}});
}

}  // namespace

// Needs an open connection, as it does not call connect() itself; setDeleted does so first.
Outcome<QString> ArchiveStore::uuidOf(DownloadId id) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT uuid FROM downloads WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec()) return fail(query.lastError());
    if (!query.next()) {
        // A failed read also ends in a false next(), so it is ruled out before the id is reported
        // as not found.
        if (query.lastError().isValid()) return fail(query.lastError());
        return ArchiveError{Problem::NotFound, path_, QStringLiteral("id %1").arg(id), isServer()};
    }
    return query.value(0).toString();
}

// Gives nothing when the change may go on, and an error when it lacks a reason. A reason of spaces
// alone counts as missing. Unless always is set, a reason is demanded only once a protocol row
// points to the download.
std::optional<ArchiveError> ArchiveStore::requireReason(DownloadId id, const QString& reason,
                                                        bool always) {
    if (!reason.trimmed().isEmpty()) return std::nullopt;
    const ArchiveError missing{Problem::ReasonMissing, path_, QStringLiteral("id %1").arg(id),
                               isServer()};
    if (always) return missing;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT 1 FROM protocols WHERE download_id = ?"));
    query.addBindValue(id);
    if (!query.exec()) return fail(query.lastError());
    if (query.next()) return missing;
    if (query.lastError().isValid()) return fail(query.lastError());
    return std::nullopt;
}

// Sets the download's object, or removes it when no designation is given. The designation must
// match a known object; an unknown one is NotFound and changes nothing.
Outcome<Done> ArchiveStore::setObject(DownloadId id, const std::optional<std::string>& designation,
                                      const QString& reason) {
    if (auto error = connect()) return *error;
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        // Loaded inside the transaction, so that the journal's "before" side is the state this
        // update replaces.
        auto before = load(id);
        if (!before.ok()) return before.error();
        QSqlQuery query(db_);
        std::optional<TestObject> object;
        if (designation) {
            auto known = matchObject(*designation);
            if (!known.ok()) return known.error();
            if (!known.value())
                return ArchiveError{Problem::NotFound, path_,
                                    QStringLiteral("object %1").arg(text::FromCp1251(*designation)),
                                    isServer()};
            object = known.value();
        }
        // Compared before the reason is asked for: setting the same object again succeeds without
        // a reason, writes nothing and adds no journal entry. setLimits and setConditions keep the
        // same order.
        if (object == before.value().object) return std::nullopt;
        if (auto missing = requireReason(id, reason)) return missing;
        query.prepare(
            QStringLiteral("UPDATE downloads SET object_id ="
                           " (SELECT id FROM objects WHERE designation = ?) WHERE id = ?"));
        // Uses the designation of the object matchObject found, not the caller's text. With no
        // object a null is bound; it equals no designation, so the subquery finds no row and
        // object_id becomes NULL.
        query.addBindValue(object ? QVariant(Blob(object->designation))
                                  : QVariant(QMetaType(QMetaType::QByteArray)));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        return appendJournal({.kind = JournalKind::ObjectSet,
                              .downloadUuid = before.value().uuid,
                              .before = ObjectJson(before.value().object),
                              .after = ObjectJson(object),
                              .reason = reason.trimmed()});
    });
    if (error) return *error;
    return Done{};
}

Outcome<Done> ArchiveStore::setLimits(DownloadId id, const ToleranceTable& limits,
                                      const QString& reason) {
    if (auto error = connect()) return *error;
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        auto before = load(id);
        if (!before.ok()) return before.error();
        // What is compared, stored and journalled is the table LimitsFor makes for this download's
        // results, not the table as passed in.
        const ToleranceTable after = LimitsFor(before.value().results, limits);
        if (after == before.value().limits) return std::nullopt;
        if (auto missing = requireReason(id, reason)) return missing;
        QSqlQuery query(db_);
        // The old limits are all removed before the new ones go in, so a scale absent from the new
        // table does not keep its former limits.
        query.prepare(QStringLiteral("DELETE FROM download_limits WHERE download_id = ?"));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        if (auto error = insertLimits(id, after)) return error;
        // The verdict is stored in the download's row and depends on the limits, so it is worked
        // out again and saved in the same transaction; otherwise the row would contradict its
        // limits.
        const Verdict verdict =
            VerdictOf(before.value().results, after, before.value().conditions.acceptance);
        query.prepare(QStringLiteral("UPDATE downloads SET verdict = ? WHERE id = ?"));
        query.addBindValue(QString::fromLatin1(VerdictCode(verdict)));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        return appendJournal(
            {.kind = JournalKind::LimitsSet,
             .downloadUuid = before.value().uuid,
             .before = LimitsJson(before.value().limits, VerdictOf(before.value())),
             .after = LimitsJson(after, verdict),
             .reason = reason.trimmed()});
    });
    if (error) return *error;
    return Done{};
}

Outcome<Done> ArchiveStore::setConditions(DownloadId id, const TestConditions& conditions,
                                          const QString& reason) {
    if (auto error = connect()) return *error;
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        auto before = load(id);
        if (!before.ok()) return before.error();
        if (conditions == before.value().conditions) return std::nullopt;
        if (auto missing = requireReason(id, reason)) return missing;
        QSqlQuery query(db_);
        // The last placeholder in the list is the verdict's. With 3 condition and 2 instrument
        // columns, %3 would give 5 placeholders, the verdict would be the sixth value and the id
        // the seventh.
        query.prepare(QStringLiteral("UPDATE downloads SET (%1, %2, verdict) = (%3, ?) WHERE id = ?")
                          .arg(ConditionColumns(), InstrumentColumns(),
                               Placeholders(ConditionColumnCount + InstrumentColumnCount)));
        // The limits stay as they were, but the acceptance rule belongs to the conditions, so new
        // conditions can turn the verdict.
        const Verdict verdict =
            VerdictOf(before.value().results, before.value().limits, conditions.acceptance);
        // Values are bound by position: conditions, instrument, verdict, id, in the order the
        // statement names them. Swapping two of these calls would put values into the wrong
        // columns.
        BindConditions(query, conditions);
        BindInstrument(query, conditions.instrument);
        query.addBindValue(QString::fromLatin1(VerdictCode(verdict)));
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        return appendJournal({.kind = JournalKind::ConditionsSet,
                              .downloadUuid = before.value().uuid,
                              .before = ConditionsSide(before.value().conditions,
                                                       VerdictOf(before.value())),
                              .after = ConditionsSide(conditions, verdict),
                              .reason = reason.trimmed()});
    });
    if (error) return *error;
    return Done{};
}

// The row and its results stay in the archive; only deleted_ms is set, which is what lets restore
// undo it.
Outcome<Done> ArchiveStore::markDeleted(DownloadId id, const QString& reason) {
    return setDeleted(id, true, reason);
}

Outcome<Done> ArchiveStore::restore(DownloadId id, const QString& reason) {
    return setDeleted(id, false, reason);
}

// Serves both directions. Unlike the other changes it demands a reason every time, with or without
// a protocol, and even when the download is already in the wanted state.
Outcome<Done> ArchiveStore::setDeleted(DownloadId id, bool deleting, const QString& reason) {
    if (auto error = connect()) return *error;
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        // Looked up first, so an unknown id is reported as not found; the update alone would match
        // no row and look like a change already made.
        auto uuid = uuidOf(id);
        if (!uuid.ok()) return uuid.error();
        if (auto missing = requireReason(id, reason, true)) return missing;
        QSqlQuery query(db_);
        // The condition on deleted_ms lets the update touch only a row in the opposite state.
        // Deleting twice therefore keeps the time of the first deletion.
        query.prepare(deleting ? QStringLiteral("UPDATE downloads SET deleted_ms = ?"
                                                " WHERE id = ? AND deleted_ms IS NULL")
                               : QStringLiteral("UPDATE downloads SET deleted_ms = NULL"
                                                " WHERE id = ? AND deleted_ms IS NOT NULL"));
        // Only the deleting statement has a placeholder for the time, and it comes before the id.
        if (deleting) query.addBindValue(QDateTime::currentMSecsSinceEpoch());
        query.addBindValue(id);
        if (!query.exec()) return fail(query.lastError());
        // Already so: nothing changed, nothing to journal.
        if (query.numRowsAffected() == 0) return std::nullopt;
        // The "before" side can be the plain opposite of the new state, because the update matched
        // only a row that was in it.
        return appendJournal({.kind = deleting ? JournalKind::Deleted : JournalKind::Restored,
                              .downloadUuid = uuid.value(),
                              .before = DeletedJson(!deleting),
                              .after = DeletedJson(deleting),
                              .reason = reason.trimmed()});
    });
    if (error) return *error;
    return Done{};
}

}  // namespace archive
