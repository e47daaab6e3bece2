// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>

#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"
#include "text/Cp1251.h"

namespace archive {

using namespace columns;

// Keeps the lab's test objects, with their tolerances and default conditions, and its instruments.
// Designations are compared in two ways: matchObject() ignores case and outer spaces and keeps
// addObject() from storing the same object twice, while similarObject() finds one that merely
// looks alike. Methods that read or change an object's tolerances or conditions compare the
// designation exactly, so they need the stored spelling. Public methods connect before they query;
// matchObject() and defaultConditions() rely on their callers for that.
Outcome<std::vector<TestObject>> ArchiveStore::objects(const QString& letters, int limit) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT designation, name FROM objects WHERE %1(search_text, ?) > 0"
                       " ORDER BY designation LIMIT ?")
            .arg(dialect_->findText));
    // No letters find every object; a null text would find none.
    query.addBindValue(letters.isEmpty() ? QStringLiteral("") : letters.toLower());
    query.addBindValue(limit);
    if (!query.exec()) return fail(query.lastError());
    std::vector<TestObject> found;
    while (query.next()) found.push_back({Bytes(query.value(0)), Bytes(query.value(1))});
    if (query.lastError().isValid()) return fail(query.lastError());
    return found;
}

namespace {

// Two designations with equal keys count as one object. " KB-1 " and "kb-1" both become "kb-1",
// but "KB1" stays different, as do Latin and Cyrillic letters that look the same.
QString DesignationKey(const std::string& designation) {
    return text::FromCp1251(designation).trimmed().toLower();
}

// What is left when a designation is read as an inspector would: letters
// and digits in lower case, a Latin letter that looks Cyrillic as the
// Cyrillic one ("KB-101" typed with Latin K and B is "кв101").
QString NearKey(const std::string& designation) {
    // The two strings are read in pairs by position: "b" is third from neither end by chance but
    // second in both, giving "в". They must stay equally long, since an index found in the first
    // is used in the second.
    static const QString latin = QStringLiteral("abcehkmoptxy");
    static const QString cyrillic = QStringLiteral("авсенкмортху");
    QString key;
    for (const QChar c : text::FromCp1251(designation).toLower()) {
        // Spaces and punctuation are dropped, so "KB 10/1" and "KB-101" end up with the same key.
        // A designation made of nothing else gives an empty key.
        if (!c.isLetterOrNumber()) continue;
        const qsizetype at = latin.indexOf(c);
        key += at >= 0 ? cyrillic[at] : c;
    }
    return key;
}

}  // namespace

// Returns the object as stored, or no object when none matches. The caller must have connected
// already.
Outcome<std::optional<TestObject>> ArchiveStore::matchObject(const std::string& designation) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    // Keys are compared here, over a lab's objects (not its downloads):
    // SQLite folds the case of Latin letters only. Where an archive already
    // holds near-duplicates, the one spelled exactly so wins, else the first.
    query.prepare(QStringLiteral("SELECT designation, name FROM objects ORDER BY id"));
    if (!query.exec()) return fail(query.lastError());
    const QString key = DesignationKey(designation);
    std::optional<TestObject> found;
    while (query.next()) {
        TestObject object{Bytes(query.value(0)), Bytes(query.value(1))};
        // An exact match ends the search at once, while a match by key is only remembered. With
        // "kb-1" stored before "KB-1", asking for "KB-1" gives the second and asking for "Kb-1"
        // gives the first.
        if (object.designation == designation) return std::optional(std::move(object));
        if (!found && DesignationKey(object.designation) == key) found = std::move(object);
    }
    if (query.lastError().isValid()) return fail(query.lastError());
    return found;
}

// Finds a stored object that the typed designation may have been meant for. With "КВ-101" stored
// in Cyrillic, a Latin "KB101" has another DesignationKey() but the same NearKey(), so the stored
// object is returned.
Outcome<std::optional<TestObject>> ArchiveStore::similarObject(const std::string& designation) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT designation, name FROM objects ORDER BY id"));
    if (!query.exec()) return fail(query.lastError());
    const QString key = DesignationKey(designation);
    const QString near = NearKey(designation);
    std::optional<TestObject> found;
    while (query.next()) {
        TestObject object{Bytes(query.value(0)), Bytes(query.value(1))};
        // The same object as typed: nothing like it is in question.
        if (DesignationKey(object.designation) == key) return std::optional<TestObject>();
        // The candidate is kept, not returned, because a later row may still prove to be the very
        // object typed, and then there is nothing to ask. An empty key is skipped, or all
        // designations without letters and digits would resemble each other.
        if (!found && !near.isEmpty() && NearKey(object.designation) == near)
            found = std::move(object);
    }
    if (query.lastError().isValid()) return fail(query.lastError());
    return found;
}

// True means a new row was stored. False means the object was known already, in which case its
// stored name is left as it is.
Outcome<bool> ArchiveStore::addObject(const TestObject& object) {
    if (auto error = connect()) return *error;
    auto known = matchObject(object.designation);
    if (!known.ok()) return known.error();
    if (known.value()) return false;
    QSqlQuery query(db_);
    // Another connection may add the same designation after the lookup above. The insert then
    // changes nothing, no row is counted and the answer is false instead of an error.
    query.prepare(
        QStringLiteral("INSERT INTO objects (designation, name, search_text) VALUES (?, ?, ?)"
                       " ON CONFLICT (designation) DO NOTHING"));
    query.addBindValue(Blob(object.designation));
    query.addBindValue(Blob(object.name));
    // This is the text that objects() searches, so it is built from both the designation and the
    // name.
    query.addBindValue(SearchText(object.designation, object.name));
    if (!query.exec()) return fail(query.lastError());
    return query.numRowsAffected() == 1;
}

// An unknown designation is not reported here: the join gives no rows for it, just as for an
// object without tolerances.
Outcome<ToleranceTable> ArchiveStore::objectTolerances(const std::string& designation) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("SELECT t.scale, t.lower_limit, t.upper_limit FROM object_tolerances t"
                       " JOIN objects o ON o.id = t.object_id WHERE o.designation = ?"));
    query.addBindValue(Blob(designation));
    if (!query.exec()) return fail(query.lastError());
    const ToleranceTable table = LimitRows(query);
    if (query.lastError().isValid()) return fail(query.lastError());
    return table;
}

Outcome<Done> ArchiveStore::setObjectTolerance(const std::string& designation,
                                               const std::string& scaleName,
                                               const Tolerance& tolerance) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    // A tolerance with neither bound means "none", and its row is removed rather than stored
    // empty. One bound is enough for a row.
    if (!tolerance.lower && !tolerance.upper) {
        query.prepare(
            QStringLiteral("DELETE FROM object_tolerances WHERE scale = ?"
                           " AND object_id = (SELECT id FROM objects WHERE designation = ?)"));
        query.addBindValue(Blob(scaleName));
        query.addBindValue(Blob(designation));
    } else {
        // The object's id comes from the SELECT, so an unknown designation inserts nothing and
        // raises no database error. A scale that already has a tolerance gets both bounds
        // replaced. Values are bound in the order of the question marks: scale, lower, upper,
        // designation.
        query.prepare(QStringLiteral(
            "INSERT INTO object_tolerances (object_id, scale, lower_limit, upper_limit)"
            " SELECT id, ?, ?, ? FROM objects WHERE designation = ?"
            " ON CONFLICT (object_id, scale) DO UPDATE SET lower_limit = excluded.lower_limit,"
            " upper_limit = excluded.upper_limit"));
        query.addBindValue(Blob(scaleName));
        query.addBindValue(Limit(tolerance.lower));
        query.addBindValue(Limit(tolerance.upper));
        query.addBindValue(Blob(designation));
    }
    if (!query.exec()) return fail(query.lastError());
    // Only storing must affect a row. Removing a tolerance that was not there leaves what was
    // asked for and counts as success.
    if (tolerance.lower || tolerance.upper) {
        if (query.numRowsAffected() == 0)
            return ArchiveError{Problem::NotFound, path_,
                                QStringLiteral("object %1").arg(text::FromCp1251(designation)),
                                isServer()};
    }
    return Done{};
}

Outcome<TestConditions> ArchiveStore::objectConditions(const std::string& designation) {
    if (auto error = connect()) return *error;
    return defaultConditions(designation);
}

// Does the reading for objectConditions() and leaves connecting to the caller. An unknown
// designation is NotFound here, unlike in objectTolerances().
Outcome<TestConditions> ArchiveStore::defaultConditions(const std::string& designation) {
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("SELECT %1 FROM objects WHERE designation = ?").arg(ConditionColumns()));
    query.addBindValue(Blob(designation));
    if (!query.exec()) return fail(query.lastError());
    if (!query.next()) {
        if (query.lastError().isValid()) return fail(query.lastError());
        return ArchiveError{Problem::NotFound, path_,
                            QStringLiteral("object %1").arg(text::FromCp1251(designation)),
                            isServer()};
    }
    return ConditionsAt(query, 0);
}

Outcome<Done> ArchiveStore::setObjectConditions(const std::string& designation,
                                                const TestConditions& conditions) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    // Columns and placeholders are generated separately, so ConditionColumnCount has to agree with
    // the list from ConditionColumns(). The conditions are replaced as a whole, not merged with
    // the stored ones.
    query.prepare(
        QStringLiteral("UPDATE objects SET (%1) = (%2) WHERE designation = ?")
            .arg(ConditionColumns(), Placeholders(ConditionColumnCount)));
    // Binding is by position: the conditions fill the first placeholders and the designation the
    // last, so these two steps cannot change places.
    BindConditions(query, conditions);
    query.addBindValue(Blob(designation));
    if (!query.exec()) return fail(query.lastError());
    // An UPDATE that matches no row succeeds in SQL; the row count is what shows that the object
    // does not exist.
    if (query.numRowsAffected() == 0)
        return ArchiveError{Problem::NotFound, path_,
                            QStringLiteral("object %1").arg(text::FromCp1251(designation)),
                            isServer()};
    return Done{};
}

Outcome<std::vector<Instrument>> ArchiveStore::instruments() {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    // InstrumentAt() reads by position from column 0, so the order of these columns matters.
    if (!query.exec(QStringLiteral(
            "SELECT model, serial, device_type, device_serial FROM instruments ORDER BY serial")))
        return fail(query.lastError());
    std::vector<Instrument> found;
    while (query.next()) found.push_back(InstrumentAt(query, 0));
    if (query.lastError().isValid()) return fail(query.lastError());
    return found;
}

// The serial identifies an instrument. Saving serial "17" again with another model leaves one row,
// now with the new model and device data.
Outcome<Done> ArchiveStore::saveInstrument(const Instrument& instrument) {
    // Checked before connecting: all instruments without a serial would share one key and
    // overwrite each other.
    if (instrument.serial.empty())
        return ArchiveError{Problem::Other, path_, QStringLiteral("an instrument without a serial"),
                            isServer()};
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral(
        "INSERT INTO instruments (serial, model, device_type, device_serial) VALUES (?, ?, ?, ?)"
        " ON CONFLICT (serial) DO UPDATE SET model = excluded.model,"
        " device_type = excluded.device_type, device_serial = excluded.device_serial"));
    query.addBindValue(Blob(instrument.serial));
    query.addBindValue(Blob(instrument.model));
    query.addBindValue(Blob(instrument.deviceType));
    query.addBindValue(Blob(instrument.deviceSerial));
    if (!query.exec()) return fail(query.lastError());
    return Done{};
}

}  // namespace archive
