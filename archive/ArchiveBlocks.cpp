// SPDX-License-Identifier: GPL-3.0-or-later
// The lab's reference blocks.
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include "archive/ArchiveStore.h"
#include "archive/Statistics.h"
#include "archive/StoredColumns.h"

namespace archive {

using namespace columns;

namespace {

// Three places rely on this order: BlockAt reads the values by position, 0 to 7, and writeBlock
// binds eight values and names the same columns in its update list. A column added or moved here
// has to be changed in both.
constexpr const char* BlockColumns =
    "id, scale, certified, uncertainty, max_error, max_range, certificate, valid_until";

// Reads the row the query stands on, so the caller must have had a true next() on a SELECT of
// BlockColumns.
ReferenceBlock BlockAt(const QSqlQuery& query) {
    ReferenceBlock block{Bytes(query.value(0)),     Bytes(query.value(1)),
                         query.value(2).toDouble(), query.value(3).toDouble(),
                         query.value(4).toDouble(), query.value(5).toDouble(),
                         Bytes(query.value(6)),     std::nullopt};
    // A NULL or unreadable date gives an invalid QDate, and the block is then left without an
    // expiry date.
    const QDate until = QDate::fromString(query.value(7).toString(), Qt::ISODate);
    if (until.isValid()) block.validUntil = until;
    return block;
}

}  // namespace

Outcome<std::vector<ReferenceBlock>> ArchiveStore::blocks() {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT %1 FROM reference_blocks ORDER BY id").arg(BlockColumns)))
        return fail(query.lastError());
    std::vector<ReferenceBlock> found;
    while (query.next()) found.push_back(BlockAt(query));
    // next() returns false both at the end of the rows and on a failure. Without this check a list
    // cut short by an error would pass for the full one.
    if (query.lastError().isValid()) return fail(query.lastError());
    return found;
}

// An unknown id is not an error: the outcome is ok and holds an empty optional. saveBlock takes
// that as a new block, while journalCheck and checksFor carry on without block data.
Outcome<std::optional<ReferenceBlock>> ArchiveStore::block(const std::string& id) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT %1 FROM reference_blocks WHERE id = ?").arg(BlockColumns));
    query.addBindValue(Blob(id));
    if (!query.exec()) return fail(query.lastError());
    if (query.next()) return std::optional<ReferenceBlock>(BlockAt(query));
    if (query.lastError().isValid()) return fail(query.lastError());
    return std::optional<ReferenceBlock>();
}

Outcome<Done> ArchiveStore::saveBlock(const ReferenceBlock& block) {
    // Refused before connecting, so an unusable block neither opens the archive nor reaches the
    // table.
    if (CheckBlock(block))
        return ArchiveError{Problem::Other, path_, QStringLiteral("a block that cannot be used"),
                            isServer()};
    if (auto error = connect()) return *error;
    // The earlier state serves twice: to notice that nothing changes, and as the journal's
    // "before" side. For a new id it is an empty optional, which never equals a block, so the
    // write goes ahead.
    const auto before = this->block(block.id);
    if (!before.ok()) return before.error();
    if (before.value() == block) return Done{};  // nothing changed, nothing to journal
    const auto error = inTransaction([&]() -> std::optional<ArchiveError> {
        if (auto failed = writeBlock(block)) return failed;
        // The lab's server learns the station's blocks from this entry.
        const auto side = [](const ReferenceBlock& b) {
            return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("block"),
                                                                BlockJson(b, BlockTexts::Decoded)}})
                                         .toJson(QJsonDocument::Compact));
        };
        // A new block has an empty "before" text; a changed one has the whole block on both sides,
        // not just the fields that differ.
        return appendJournal({.kind = JournalKind::BlockSaved,
                              .before = before.value() ? side(*before.value()) : QString(),
                              .after = side(block)});
    });
    if (error) return *error;
    return Done{};
}

// Journals a check against the block named in the download. "passed" starts as false and stays so
// when the block is unknown or OutcomeOf gives nothing; such an entry also lacks "bias" and
// "range", which tells it from a check that was worked out and failed.
std::optional<ArchiveError> ArchiveStore::journalCheck(const Download& check, const QString& uuid) {
    const auto block = this->block(check.checkBlock);
    if (!block.ok()) return block.error();
    QJsonObject after{{QStringLiteral("passed"), false}};
    if (block.value()) {
        after.insert(QStringLiteral("block"), BlockJson(*block.value(), BlockTexts::Decoded));
        if (const auto outcome = OutcomeOf(*block.value(), check.results)) {
            after.insert(QStringLiteral("passed"), outcome->passed);
            after.insert(QStringLiteral("bias"), outcome->bias);
            after.insert(QStringLiteral("range"), outcome->range);
        }
    }
    return appendJournal(
        {.kind = JournalKind::CheckMade,
         .downloadUuid = uuid,
         .after = QString::fromUtf8(QJsonDocument(after).toJson(QJsonDocument::Compact))});
}

// Neither connects nor opens a transaction: saveBlock does both first. A known id has its row
// updated in place, so saving a block again never makes a second row.
std::optional<ArchiveError> ArchiveStore::writeBlock(const ReferenceBlock& block) {
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("INSERT INTO reference_blocks (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
                       " ON CONFLICT (id) DO UPDATE SET scale = excluded.scale,"
                       " certified = excluded.certified,"
                       " uncertainty = excluded.uncertainty, max_error = excluded.max_error,"
                       " max_range = excluded.max_range, certificate = excluded.certificate,"
                       " valid_until = excluded.valid_until")
            .arg(BlockColumns));
    query.addBindValue(Blob(block.id));
    query.addBindValue(Blob(block.scaleName));
    for (const double value : {block.certified, block.uncertainty, block.maxError, block.maxRange})
        query.addBindValue(value);
    query.addBindValue(Blob(block.certificate));
    // A missing date is bound as a typed null and stored as NULL, which BlockAt reads back as no
    // date.
    query.addBindValue(block.validUntil ? QVariant(block.validUntil->toString(Qt::ISODate))
                                        : QVariant(QMetaType(QMetaType::QString)));
    if (!query.exec()) return fail(query.lastError());
    return std::nullopt;
}

// Finds the newest undeleted check of an instrument on a scale. The scale is that of the block as
// it stands now, so changing a block's scale moves its earlier checks to the new scale. With equal
// times the higher id wins: of downloads 7 and 9 made in the same millisecond, 9 is returned.
Outcome<std::optional<DownloadId>> ArchiveStore::latestCheck(const std::string& serial,
                                                             const std::string& scaleName,
                                                             const QDateTime& atOrBefore) {
    if (auto error = connect()) return *error;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral(
        "SELECT d.id FROM downloads d JOIN reference_blocks b ON b.id = d.check_block"
        " WHERE d.instrument_serial = ? AND b.scale = ? AND d.utc_ms <= ?"
        " AND d.deleted_ms IS NULL ORDER BY d.utc_ms DESC, d.id DESC LIMIT 1"));
    query.addBindValue(Blob(serial));
    query.addBindValue(Blob(scaleName));
    query.addBindValue(atOrBefore.toMSecsSinceEpoch());
    if (!query.exec()) return fail(query.lastError());
    if (query.next()) return std::optional<DownloadId>(query.value(0).toLongLong());
    if (query.lastError().isValid()) return fail(query.lastError());
    return std::optional<DownloadId>();
}

Outcome<std::vector<ScaleCheck>> ArchiveStore::checksFor(const Download& download, int periodDays) {
    const std::string& serial = download.conditions.instrument.serial;
    std::vector<ScaleCheck> checks;
    for (const ScaleStatistics& scale : ComputeStatistics(download.results)) {
        // The statistics may hold several entries with the same scale name; the first makes the
        // check and the rest are skipped.
        if (CheckOf(checks, scale.key.name)) continue;
        ScaleCheck check;
        check.scaleName = scale.key.name;
        // Without a serial number there is no instrument to search by, so an empty result stands
        // in for the query.
        auto found = serial.empty() ? Outcome<std::optional<DownloadId>>(std::nullopt)
                                    : latestCheck(serial, scale.key.name, download.utcTime);
        if (!found.ok()) return found.error();
        if (found.value()) {
            auto made = load(*found.value());
            if (!made.ok()) return made.error();
            auto block = this->block(made.value().checkBlock);
            if (!block.ok()) return block.error();
            check.block = block.value();
            check.time = made.value().localTime;
            check.checkId = found.value();
            // The check's time and id are kept even if its block is not found; only the outcome
            // then stays empty.
            if (check.block) check.outcome = OutcomeOf(*check.block, made.value().results);
        }
        check.periodDays = periodDays;
        // Comes last because it judges the check filled in above. It is given the download's own
        // date, not today's, so an old download is judged as of the day it was made.
        check.standing = StandingOf(check, !serial.empty(), download.localTime.date(), periodDays);
        checks.push_back(std::move(check));
    }
    return checks;
}

}  // namespace archive
