// The lab's server keeps each station's data its own: a station role adds
// rows only for its own downloads, under its own name, and as itself; a
// value this program has no word for never keeps a list from being read;
// and an entry the server refuses for good is set aside without holding up
// the ones after it.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <chrono>

#include "archive/ArchiveStore.h"
#include "archive/Uploader.h"
#include "tests/archive/ArchiveFiles.h"
#include "tests/archive/ServerFixture.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using namespace std::chrono_literals;
using samples::MakeDownload;
using testing::StationRole;

// Only the minute varies, so it alone sets the order of a test's downloads: Morning(2) is later
// than Morning(1). The offset is fixed at three hours, so the moment doesn't depend on the time
// zone of the machine running the test.
QDateTime Morning(int minute) {
    return QDateTime(QDate(2026, 4, 2), QTime(8, minute), QTimeZone(3 * 3600));
}

// What a statement did on the server as the role: taken, or refused with the server's words.
struct Attempt {
    // Starts as false, so a statement that never got to run counts as refused.
    bool taken = false;
    QString refusal;
};

// Sends the SQL straight through a Qt query, past ArchiveStore and whatever it checks, so the
// answer is the server's own. The role that runs the statement comes with the address. A refusal
// is returned, not reported as a test failure, because the callers expect some statements to fail.
Attempt Try(const ServerAddress& as, const QString& sql) {
    Attempt attempt;
    testing::WithServer(as, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        attempt.taken = query.exec(sql);
        // The error text is copied while the query still lives, since the query ends with the
        // callback.
        attempt.refusal = query.lastError().text();
    });
    return attempt;
}

// Builds a journal entry as a station would send it, with a fresh uuid on each call, so repeated
// entries never clash with each other. An empty downloadUuid gives '' in the row, as the scale
// exchanges below use it. The values are pasted between single quotes as they are, so none of them
// may hold a single quote.
QString JournalRow(const QString& station, const char* kind, const QString& downloadUuid,
                   const char* after) {
    // The arguments are filled in one pass, so text put in for one placeholder is not searched for
    // the next one.
    return QStringLiteral(
               "INSERT INTO journal (uuid, utc_ms, who, station, kind, download_uuid,"
               " before_text, after_text, reason, port, outcome, records, uploaded_ms)"
               " VALUES ('%1', 1, 'intruder', '%2', '%3', '%4', '{}', '%5', 'why', '', '',"
               " '', 1)")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), station, QLatin1String(kind),
             downloadUuid, QLatin1String(after));
}

// A batch on the server, as the statements below name it.
struct Batch {
    QString station;
    QString uuid;
    // The id of the row on the server, not in the station's own archive. Statements on the tables
    // use it, while journal entries name the download by uuid.
    qint64 id = 0;
};

using Statement = QString (*)(const Batch&);

// One way to change a batch. The statement is a plain function pointer, so its lambda can't
// capture anything and must take all it needs from the Batch.
struct ActionCase {
    const char* action;
    Statement sql;
};

// The order matters, because the test runs these one after another on the same batch and then
// compares its final state: the delete must come before the restore for the batch to end up not
// deleted. Journal entries are not mere records here: the verdict and the object of that final
// state come from them alone.
const ActionCase Actions[] = {
    {"delete",
     [](const Batch& b) {
         // The entry names bench-1 whichever batch it is about. The station name is then right for
         // the role under test, and a refusal can only come from whose download it is.
         return JournalRow(QStringLiteral("bench-1"), "deleted", b.uuid, R"({"deleted":true})");
     }},
    {"restore",
     [](const Batch& b) {
         return JournalRow(QStringLiteral("bench-1"), "restored", b.uuid, R"({"deleted":false})");
     }},
    {"limits entry",
     [](const Batch& b) {
         // The uploaded readings 187 and 256 lie outside 0 to 1, yet the batch is expected to end
         // as within: the server takes the verdict from the entry and does not work it out from
         // the readings.
         return JournalRow(QStringLiteral("bench-1"), "limits-set", b.uuid,
                           R"({"limits":{"HB":{"lower":0,"upper":1}},"verdict":"within"})");
     }},
    {"object entry",
     [](const Batch& b) {
         return JournalRow(QStringLiteral("bench-1"), "object-set", b.uuid,
                           R"({"object":{"designation":"X-1","name":"x"}})");
     }},
    {"limits row",
     [](const Batch& b) {
         // The scale XX differs from the HB of the limits entry above, so the two make separate
         // rows and the batch ends with two limits.
         return QStringLiteral(
                    "INSERT INTO download_limits (download_id, scale, lower_limit,"
                    " upper_limit) VALUES (%1, 'XX', 0, 1)")
             .arg(b.id);
     }},
    {"reading",
     [](const Batch& b) {
         // Number 99 stays clear of the two readings that came with the upload.
         return QStringLiteral(
                    "INSERT INTO results (download_id, number, scale, reading,"
                    " decimals, value_text) VALUES (%1, 99, 'HB', 1, 0, '1')")
             .arg(b.id);
     }},
    {"protocol",
     [](const Batch& b) {
         // The batch's id doubles as the protocol number, so different batches never ask for the
         // same number.
         return QStringLiteral(
                    "INSERT INTO protocols (number, download_id, issued_ms)"
                    " VALUES (%1, %1, 1)")
             .arg(b.id);
     }},
    {"download under the batch's station name",
     [](const Batch& b) {
         // This one adds a new download and leaves the batch itself alone; only the station name
         // is taken from the batch. It is refused for a foreign name, and it changes nothing that
         // State counts.
         return QStringLiteral(
                    "INSERT INTO downloads (utc_ms, local_time, port_name, device_path,"
                    " description, operator, inspection_date, raw_bytes, ending, result_count,"
                    " scales, search_text, uuid, station) VALUES (1, '', '', '', '', '', '', '',"
                    " 'complete', 0, '', '', '%1', '%2')")
             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), b.station);
     }},
};

class ServerStationsTest : public ::testing::Test {
protected:
    // Opens the archive on the server under the database's own address before a station role or a
    // raw statement touches it. A failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(ArchiveStore(database_.address()).open().ok()); }

    // A batch of 187–256 HB the station stored and uploaded with its role.
    Batch Upload(const StationRole& role, const QString& station) {
        // The file is named after the station, so two stations in one test have separate archives.
        ArchiveStore local(dir_.filePath(station + QStringLiteral(".sqlite")),
                           {.station = station});
        const auto id = local.store(MakeDownload({{"HB", 187, 0}, {"HB", 256, 0}}, Morning(1)));
        EXPECT_TRUE(id.ok());
        const Download made = local.load(id.value()).value();
        // The download is handed to the server by a direct call and not through an Uploader, so it
        // is there as soon as the call returns and nothing has to be waited for.
        const auto received = ArchiveStore(role.address(), {.station = station})
                                  .receive(made, QDateTime::currentDateTimeUtc());
        EXPECT_TRUE(received.ok()) << received.error().Message().toStdString();
        return {
            station, made.uuid,
            database_
                .value(QStringLiteral("SELECT id FROM downloads WHERE uuid = '%1'").arg(made.uuid))
                .toLongLong()};
    }

    // The batch's state on the server, in one line.
    QString State(const Batch& batch) const {
        // A deleted batch starts with t, others with f. concat_ws leaves out nulls, so a batch
        // without an object has one word fewer and not an empty place. The three counts at the end
        // are readings, limits and protocols.
        return database_
            .value(
                QStringLiteral("SELECT concat_ws(' ', deleted_ms IS NOT NULL, verdict, object_id,"
                               " (SELECT count(*) FROM results WHERE download_id = id),"
                               " (SELECT count(*) FROM download_limits WHERE download_id = id),"
                               " (SELECT count(*) FROM protocols WHERE download_id = id))"
                               " FROM downloads WHERE id = %1")
                    .arg(batch.id))
            .toString();
    }

    QTemporaryDir dir_;
    testing::ServerDatabase database_;
};

// Tries each action on the role's own batch, on another station's and on one that doesn't exist.
// Only the first may be taken, and the other station's batch must look the same afterwards.
TEST_F(ServerStationsTest, AStationRoleAddsOnlyToItsOwnBatchesUnderItsOwnName) {
    const StationRole mine(database_, QStringLiteral("bench-1"));
    const StationRole theirs(database_, QStringLiteral("bench-2"));
    const Batch own = Upload(mine, QStringLiteral("bench-1"));
    const Batch other = Upload(theirs, QStringLiteral("bench-2"));
    // A fresh uuid and an id 1000 past the last upload name no download; the few rows this test
    // adds don't reach that id.
    const Batch missing{QStringLiteral("bench-9"),
                        QUuid::createUuid().toString(QUuid::WithoutBraces), other.id + 1000};
    const QString untouched = State(other);
    // Without this check a query that found nothing would give two empty strings, and the
    // comparison after the loop would pass without proving anything.
    ASSERT_FALSE(untouched.isEmpty());

    for (const ActionCase& each : Actions) {
        // The own batch goes first: its success shows that the statement is well formed, so the
        // two refusals that follow are about the target and not about the SQL.
        for (const auto& [target, expectTaken] :
             {std::pair{&own, true}, std::pair{&other, false}, std::pair{&missing, false}}) {
            const Attempt attempt = Try(mine.address(), each.sql(*target));
            EXPECT_EQ(attempt.taken, expectTaken)
                << each.action << " on " << target->station.toStdString()
                << "'s batch: " << attempt.refusal.toStdString();
        }
    }
    EXPECT_EQ(State(other), untouched);
    // f after the delete and the restore, within from the limits entry, then the id of the one
    // object the object entry made. 3 readings are the 2 uploaded and number 99, 2 limits are HB
    // and XX, and 1 is the protocol.
    EXPECT_EQ(State(own),
              QStringLiteral("f within %1 3 2 1")
                  .arg(database_.value(QStringLiteral("SELECT id FROM objects")).toString()))
        << "the own batch took every change";

    // Each row is the role's that added it, as the server says; never as another.
    EXPECT_EQ(database_
                  .value(QStringLiteral("SELECT string_agg(DISTINCT inserted_by, ',')"
                                        " FROM results WHERE download_id = %1")
                             .arg(own.id))
                  .toString(),
              mine.name());
    // Number 100 is still free and the batch is the role's own, so the foreign name in inserted_by
    // is what gets this row refused.
    EXPECT_FALSE(Try(mine.address(),
                     QStringLiteral("INSERT INTO results (download_id, number, scale, reading,"
                                    " decimals, value_text, inserted_by)"
                                    " VALUES (%1, 100, 'HB', 1, 0, '1', '%2')")
                         .arg(own.id)
                         .arg(theirs.name()))
                     .taken);
    // A verdict or kind outside the program's words is refused, own batch or not.
    EXPECT_FALSE(Try(mine.address(), JournalRow(QStringLiteral("bench-1"), "limits-set", own.uuid,
                                                R"({"limits":{},"verdict":"bogus"})"))
                     .taken);
    EXPECT_FALSE(
        Try(mine.address(), JournalRow(QStringLiteral("bench-1"), "bogus", own.uuid, "{}")).taken);
    // A scale exchange is journaled only under the role's own station.
    EXPECT_TRUE(
        Try(mine.address(), JournalRow(QStringLiteral("bench-1"), "scales-read", QString(), "{}"))
            .taken);
    // The same row as the one just taken but for the station name.
    EXPECT_FALSE(
        Try(mine.address(), JournalRow(QStringLiteral("bench-2"), "scales-read", QString(), "{}"))
            .taken);
}

TEST_F(ServerStationsTest, AValueThisProgramHasNoWordForListsAsUnknown) {
    ArchiveStore server(database_.address(), {.station = QStringLiteral("bench-1")});
    // The later of the two downloads, so it leads the list: lines.value()[0] below is the altered
    // one, and [1] is the one left as it was.
    const auto id = server.store(MakeDownload({{"HB", 200, 0}}, Morning(2)));
    ASSERT_TRUE(id.ok());
    ASSERT_TRUE(server.store(MakeDownload({{"HB", 210, 0}}, Morning(1))).ok());
    // Issuing a protocol puts the one entry into the journal that is read back at the end.
    ASSERT_TRUE(server.issueProtocol(id.value(), Morning(3), {}, {}).ok());
    // As a newer program, or a hand on the server, might have left them.
    testing::WithServer(database_.address(), [&](QSqlDatabase& db) {
        // The constraints go first, because with them in place the server would refuse the
        // updates. A failed ASSERT leaves only this callback, not the test.
        QSqlQuery query(db);
        for (const QString& sql :
             {QStringLiteral("ALTER TABLE downloads DROP CONSTRAINT downloads_verdict_known"),
              QStringLiteral("ALTER TABLE downloads DROP CONSTRAINT downloads_ending_known"),
              QStringLiteral("ALTER TABLE journal DROP CONSTRAINT journal_kind_known"),
              QStringLiteral("UPDATE downloads SET verdict = 'bogus', ending = 'later'"
                             " WHERE id = %1")
                  .arg(id.value()),
              QStringLiteral("UPDATE journal SET kind = 'bogus'")})
            ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    });
    const auto lines = server.list({}, std::nullopt, 10);
    ASSERT_TRUE(lines.ok()) << lines.error().Message().toStdString();
    ASSERT_EQ(lines.value().size(), 2u);
    EXPECT_EQ(lines.value()[0].verdict, Verdict::Unknown);
    EXPECT_EQ(lines.value()[0].end, DownloadEnd::Unknown);
    // An unknown word in one row doesn't spread to its neighbour.
    EXPECT_EQ(lines.value()[1].verdict, Verdict::NotJudged);
    const auto loaded = server.load(id.value());
    ASSERT_TRUE(loaded.ok()) << loaded.error().Message().toStdString();
    EXPECT_EQ(loaded.value().end, DownloadEnd::Unknown);
    EXPECT_EQ(loaded.value().results.size(), 1u);
    const auto journal = server.journal({}, 10);
    ASSERT_TRUE(journal.ok()) << journal.error().Message().toStdString();
    ASSERT_EQ(journal.value().size(), 1u);
    EXPECT_EQ(journal.value()[0].kind, JournalKind::Unknown);
}

// The one byte Windows-1251 leaves undefined, in a scale name.
const std::string OddScale = "H\x98";

TEST_F(ServerStationsTest, EveryEntryArrivesAndOneRefusedForGoodIsSetAsideHoldingUpNone) {
    const StationRole role(database_, QStringLiteral("bench-1"));
    const QString path = dir_.filePath(QStringLiteral("archive.sqlite"));
    ArchiveStore local(path, {.station = QStringLiteral("bench-1")});
    const auto odd = local.store(MakeDownload({{OddScale, 200, 0}, {"HB", 300, 0}}, Morning(1)));
    const auto gone = local.store(MakeDownload({{"HB", 210, 0}}, Morning(2)));
    const auto kept = local.store(MakeDownload({{"HB", 220, 0}}, Morning(3)));
    ASSERT_TRUE(odd.ok() && gone.ok() && kept.ok());
    // Both readings lie within these limits, 200 in 150 to 250 and 300 in 250 to 350, so the
    // verdict expected on the server is Within.
    ASSERT_TRUE(
        local.setLimits(odd.value(), {{OddScale, {150.0, 250.0}}, {"HB", {250.0, 350.0}}}).ok());
    // An entry about a download removed before it went up: the server never holds it.
    ASSERT_TRUE(local.setLimits(gone.value(), {{"HB", {100.0, 150.0}}}).ok());
    // The limits were set before the removal, so the journal still holds an entry about a download
    // that won't be uploaded. That is the one entry the server has to refuse.
    ASSERT_TRUE(local.remove(gone.value()).ok());
    ASSERT_TRUE(local.markDeleted(odd.value(), QStringLiteral("wrong part")).ok());
    // The two deletions are journaled after the entry that will be refused. Both downloads showing
    // as deleted on the server is the proof that the refusal didn't hold up what came after it.
    ASSERT_TRUE(local.markDeleted(kept.value(), QStringLiteral("duplicate")).ok());

    Uploader uploader(
        path, role.address(),
        {.firstRetry = 50ms, .longestRetry = 400ms, .station = QStringLiteral("bench-1")});
    // The spies are connected before the start, so they can't miss an early signal.
    QSignalSpy refusals(&uploader, &Uploader::firstRefusal);
    QSignalSpy failures(&uploader, &Uploader::firstFailure);
    uploader.start();
    // An entry set aside no longer counts as waiting, so the journal runs empty although one entry
    // was never taken. The last success is awaited too, because an empty journal alone doesn't
    // show that the uploader has noted it.
    ASSERT_TRUE(testing::WaitUntil(
        [&] { return local.waitingJournal(10).value().empty() && uploader.status().lastSuccess; }));
    uploader.stop();

    EXPECT_EQ(failures.count(), 0);
    ASSERT_EQ(refusals.count(), 1);
    EXPECT_EQ(uploader.status().refused, 1);
    ArchiveStore server(database_.address());
    const auto lines = server.list({.withDeleted = true}, std::nullopt, 10);
    ASSERT_TRUE(lines.ok());
    // Only two of the three downloads are listed: the removed one never went up.
    ASSERT_EQ(lines.value().size(), 2u);
    for (const DownloadSummary& line : lines.value()) EXPECT_TRUE(line.deleted);
    // The list has the latest first, so [1] is the download from Morning(1), the one with the odd
    // scale name. Its limits must come back under that very name.
    const Download there = server.load(lines.value()[1].id).value();
    EXPECT_EQ(there.limits, (ToleranceTable{{OddScale, {150.0, 250.0}}, {"HB", {250.0, 350.0}}}));
    EXPECT_EQ(lines.value()[1].verdict, Verdict::Within);
    // Kept on the station with the server's reason.
    testing::WithDatabase(
        QStringLiteral("QSQLITE"), [&](QSqlDatabase& db) { db.setDatabaseName(path); },
        [&](QSqlDatabase& db) {
            EXPECT_EQ(testing::FirstValue(db, QStringLiteral("SELECT count(*) FROM journal"
                                                             " WHERE refused IS NOT NULL"))
                          .toInt(),
                      1);
        });
}

}  // namespace
}  // namespace archive
