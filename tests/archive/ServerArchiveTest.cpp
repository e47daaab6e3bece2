// The lab's archive on a real PostgreSQL 15 server: the same calls as the
// station's file, the same answers, one copy of each download however often
// it arrives, and a layout built once when stations start together.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

#include "archive/ArchiveSchema.h"
#include "archive/ArchiveStore.h"
#include "tests/archive/ArchiveFiles.h"
#include "tests/archive/ServerFixture.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using samples::MakeDownload;

// Gives a moment in March 2026 at a fixed three hours ahead of UTC. The odd seconds and
// milliseconds make any rounding in an archive show: Moscow(5, 9) is 09:00:07.250 local and
// 06:00:07.250 UTC. hour must stay within 0 to 23, or the QTime is invalid.
QDateTime Moscow(int day, int hour) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0, 7, 250), QTimeZone(3 * 3600));
}

using testing::ExpectSameDownload;

// Members are built in the order declared and destroyed in reverse: server_ needs the address of
// database_ and is gone before that database is dropped, and local_ needs the folder in dir_.
class ServerArchiveTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    testing::ServerDatabase database_;
    ArchiveStore server_{database_.address(), {.station = QStringLiteral("bench-1")}};
    ArchiveStore local_{dir_.filePath(QStringLiteral("archive.sqlite")),
                        {.station = QStringLiteral("bench-1")}};
};

// Stores through server_ and reads back through another store, so the comparison rests on what the
// database holds and not on anything server_ may keep in memory.
TEST_F(ServerArchiveTest, EveryByteStoredReadsBackFromTheServer) {
    // Bytes above 0x7f, quotes, a NUL, CR LF, an empty text, a partial
    // record, and more results than one INSERT carries.
    Download cut = MakeDownload({{"HRC", 455, 1}, {"\xd2\xc2\xc5\xd0", -5, 2}, {"HB", 32767, 0}},
                                Moscow(14, 9), "\xcf\xe0\xf0\xf2\xe8\xff; '\"7\"\\\r\n\xff",
                                "\xc8\xe2\xe0\xed\xee\xe2");
    // The length is given because a plain literal would end at the NUL.
    cut.rawBytes += QByteArray("HR\0", 3);
    cut.end = DownloadEnd::SilentMidRecord;
    Download empty = MakeDownload({}, Moscow(15, 0), "", "");
    empty.rawBytes.clear();
    empty.end = DownloadEnd::Cancelled;
    const Download large = MakeDownload(samples::VariedReadings(1234, 3), Moscow(16, 1), "large");

    for (const Download& download : {cut, empty, large}) {
        const auto id = server_.store(download);
        ASSERT_TRUE(id.ok()) << id.error().Message().toStdString();
        const auto loaded = ArchiveStore(database_.address()).load(id.value());
        ASSERT_TRUE(loaded.ok()) << loaded.error().Message().toStdString();
        ExpectSameDownload(download, loaded.value());
        EXPECT_EQ(loaded.value().station, QStringLiteral("bench-1"));
        EXPECT_EQ(loaded.value().uuid.size(), 36);
    }
    // cut brings 3 results, empty none and large 1234; the partial record adds no row.
    EXPECT_EQ(database_.value(QStringLiteral("SELECT count(*) FROM results")).toInt(), 3 + 1234);
    EXPECT_EQ(database_.value(QStringLiteral("SELECT version FROM schema_version")).toInt(),
              schema::LatestVersion());
}

// Expects both archives to give the same lines for the same filter. Where only equality is checked
// the test fixes no answer of its own, such as whether a time bound is included; the fixed sizes
// after the loop guard against both being wrong alike.
TEST_F(ServerArchiveTest, ListsAsTheStationsFileDoes) {
    // The same downloads in both archives, out of time order, from two stations.
    const struct {
        int day, hour;
        const char* description;
        const char* operatorName;
        const char* station;
    } downloads[] = {
        {3, 10, "\xc2\xe0\xeb \xb9 1", "\xc8\xc2\xc0\xcd\xce\xc2", "bench-1"},
        {1, 10, "Shaft", "\xcf\xe5\xf2\xf0\xee\xe2", "bench-2"},
        {5, 8, "\xe2\xe0\xeb \xb9 2", "Smith", "bench-2"},
        {2, 23, "Gear 100%", "\xe8\xe2\xe0\xed\xee\xe2\xe0", "bench-1"},
        {2, 23, "Gear twin", "x", "bench-2"},
    };
    for (const auto& each : downloads) {
        const Download download =
            MakeDownload(samples::VariedReadings(each.day, 1), Moscow(each.day, each.hour),
                         each.description, each.operatorName);
        const StoreOptions station{.station = QLatin1String(each.station)};
        ASSERT_TRUE(ArchiveStore(database_.address(), station).store(download).ok());
        ASSERT_TRUE(ArchiveStore(local_.path(), station).store(download).ok());
    }
    // The bounds of the fifth filter are the exact times of three downloads, two of them at the
    // same moment on 2 March. If both bounds count as inside, newest first puts the page break
    // between those two, where a position made of the time alone would skip or repeat one.
    const ListFilter filters[] = {
        {},
        {QStringLiteral("иванов"), {}, {}},
        {QStringLiteral("ВАЛ"), {}, {}},
        {QStringLiteral("%"), {}, {}},
        {{}, Moscow(2, 23), Moscow(3, 10)},
        {{}, Moscow(3, 0), {}},
        {{}, {}, {}, QStringLiteral("bench-2")},
        {QStringLiteral("gear"), {}, {}, QStringLiteral("bench-1")},
    };
    // Walks every page of one filter and flattens each line to text, so that two archives compare
    // with one equality. The id is left out, since it need not agree between archives.
    auto lines = [](ArchiveStore& store, const ListFilter& filter) {
        std::vector<std::string> seen;
        std::optional<ListPosition> after;
        for (;;) {  // two lines a page, to cross pages
            const auto page = store.list(filter, after, 2);
            // EXPECT and a plain return stand in for ASSERT, which cannot be used in a lambda that
            // returns a value. An error ends the walk with what was seen so far, an empty page
            // ends it normally: five lines come as 2, 2, 1 and then none.
            EXPECT_TRUE(page.ok()) << page.error().Message().toStdString();
            if (!page.ok() || page.value().empty()) return seen;
            for (const auto& line : page.value())
                seen.push_back(line.description + " | " + line.station.toStdString() + " | " +
                               line.localTime.toString(Qt::ISODateWithMs).toStdString() + " | " +
                               std::to_string(line.resultCount) + " | " + line.scales);
            after = page.value().back().position();
        }
    };
    for (const ListFilter& filter : filters)
        EXPECT_EQ(lines(server_, filter), lines(local_, filter)) << filter.text.toStdString();
    EXPECT_EQ(lines(server_, {}).size(), 5u);
    // Only "Gear 100%" holds a percent sign, so 1 means it is matched as a character; as an SQL
    // wildcard it would match all five.
    EXPECT_EQ(lines(server_, {QStringLiteral("%"), {}, {}}).size(), 1u);
    EXPECT_EQ(lines(server_, {{}, {}, {}, QStringLiteral("bench-2")}).size(), 3u);
    EXPECT_EQ(server_.stations().value(),
              (std::vector<QString>{QStringLiteral("bench-1"), QStringLiteral("bench-2")}));
    EXPECT_EQ(server_.stations().value(), local_.stations().value());
}

// Numbers follow the order of issue, not the time of the downloads: the third download gets 1, the
// first gets 2 and the second none.
TEST_F(ServerArchiveTest, ProtocolNumbersRunOnAndAReissueKeepsItsNumber) {
    std::vector<DownloadId> ids;
    for (int day = 1; day <= 3; ++day)
        ids.push_back(server_.store(MakeDownload({{"HB", 200, 0}}, Moscow(day, 9))).value());
    // Without a prefix of its own the station's name gives one.
    const auto numbered = [](int64_t sequence) { return ProtocolNumber{"BENCH-1", sequence}; };
    EXPECT_EQ(
        server_.issueProtocol(ids[2], Moscow(5, 9), {}, QStringLiteral("first")).value().number,
        numbered(1));
    EXPECT_EQ(server_.issueProtocol(ids[0], Moscow(5, 10), {}, {}).value().number, numbered(2));
    // The later date and text do not come back: the answer is marked as a reprint and carries the
    // date and frozen text of the first issue.
    const auto again = server_.issueProtocol(ids[2], Moscow(6, 9), {}, QStringLiteral("later"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().number, numbered(1));
    EXPECT_TRUE(again.value().reprint);
    EXPECT_EQ(again.value().issued, Moscow(5, 9).toUTC());
    EXPECT_EQ(again.value().frozen, QStringLiteral("first"));
    const auto lines = server_.list({}, std::nullopt, 10).value();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].protocol, (ProtocolState{numbered(1), 1, false}));
    EXPECT_EQ(lines[1].protocol, std::nullopt);
    EXPECT_EQ(lines[2].protocol, (ProtocolState{numbered(2), 1, false}));
}

// Protocols issued on the server from two connections at the same moment
// each get a number of their own; none fails on another's.
TEST_F(ServerArchiveTest, ProtocolsIssuedAtOnceGetNumbersOfTheirOwn) {
    constexpr int Each = 15;
    std::vector<DownloadId> ids;
    for (int i = 0; i < 2 * Each; ++i)
        ids.push_back(server_.store(MakeDownload({{"HB", 200, 0}}, Moscow(1 + i % 20, 9))).value());
    // One slot for each thread: neither touches the other's, so no lock is needed, and the main
    // thread reads them only after join().
    std::vector<int64_t> numbers[2];
    std::vector<QString> failures[2];
    std::thread issuers[2];
    for (int side = 0; side < 2; ++side)
        issuers[side] = std::thread([&, side] {
            // Made inside the thread because a Qt SQL connection may be used only by the thread
            // that opened it.
            ArchiveStore store(database_.address(), {.station = QStringLiteral("bench-1")});
            // Side 0 takes indexes 0, 2 to 28 and side 1 takes 1, 3 to 29, so no download is
            // issued twice and a reissue cannot hide a clash.
            for (int i = side; i < 2 * Each; i += 2) {
                const auto issued = store.issueProtocol(ids[static_cast<size_t>(i)],
                                                        QDateTime::currentDateTime(), {}, {});
                if (issued.ok())
                    numbers[side].push_back(issued.value().number.sequence);
                else
                    failures[side].push_back(issued.error().Message());
            }
        });
    for (std::thread& issuer : issuers) issuer.join();
    for (const auto& failed : failures) EXPECT_TRUE(failed.empty()) << failed.front().toStdString();
    // Merged and sorted, the numbers must be exactly 1 to 30: a repeat or a gap would show, while
    // the way the threads shared them does not matter.
    std::vector<int64_t> all = numbers[0];
    all.insert(all.end(), numbers[1].begin(), numbers[1].end());
    std::sort(all.begin(), all.end());
    std::vector<int64_t> expected(2 * Each);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(all, expected);
}

// receive() answers true when it stored the download and false when it already had it. The second
// arrival adds neither rows nor a new arrival time.
TEST_F(ServerArchiveTest, ADownloadReceivedTwiceIsKeptOnce) {
    // Goes through the local archive first, because that gives the download the uuid receive()
    // insists on.
    const auto id = local_.store(MakeDownload(samples::VariedReadings(30, 4), Moscow(7, 7), "x"));
    ASSERT_TRUE(id.ok());
    const Download download = local_.load(id.value()).value();
    const QDateTime arrived(QDate(2026, 3, 8), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(server_.receive(download, arrived).value(), true);
    EXPECT_EQ(server_.receive(download, arrived.addSecs(5)).value(), false);
    EXPECT_EQ(database_.value(QStringLiteral("SELECT count(*) FROM downloads")).toInt(), 1);
    EXPECT_EQ(database_.value(QStringLiteral("SELECT count(*) FROM results")).toInt(), 30);
    EXPECT_EQ(database_.value(QStringLiteral("SELECT uploaded_ms FROM downloads")).toLongLong(),
              arrived.toMSecsSinceEpoch());
    const auto line = server_.list({}, std::nullopt, 10).value();
    ASSERT_EQ(line.size(), 1u);
    EXPECT_TRUE(line[0].uploaded);
    const Download there = server_.load(line[0].id).value();
    ExpectSameDownload(download, there);
    EXPECT_EQ(there.uuid, download.uuid);
    EXPECT_EQ(there.station, QStringLiteral("bench-1"));
    // A download without an identity cannot be told from another: refused.
    Download anonymous = download;
    anonymous.uuid.clear();
    EXPECT_FALSE(server_.receive(anonymous, arrived).ok());
}

// No call goes through server_ beforehand, so the tables have to come from the threads themselves,
// and a clash while building them would come back as an error from one of the stores.
TEST_F(ServerArchiveTest, StationsStartingTogetherBuildTheLayoutOnce) {
    constexpr int Stations = 6;
    // Sized before the threads start, so each writes its own element and the vector does not move
    // under them.
    std::vector<std::optional<ArchiveError>> errors(Stations);
    std::vector<std::thread> threads;
    for (int i = 0; i < Stations; ++i) {
        threads.emplace_back([&, i] {
            ArchiveStore store(database_.address(), {.station = QString::number(i)});
            if (auto id = store.store(MakeDownload({{"HB", 200, 0}}, Moscow(1, i))); !id.ok())
                errors[static_cast<size_t>(i)] = id.error();
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& error : errors)
        EXPECT_FALSE(error.has_value()) << error->Message().toStdString();
    EXPECT_EQ(database_.value(QStringLiteral("SELECT count(*) FROM downloads")).toInt(), Stations);
    EXPECT_EQ(database_.value(QStringLiteral("SELECT version FROM schema_version")).toInt(),
              schema::LatestVersion());
}

// A lock another connection holds ends a call within the lock's limit, and
// a statement the server does not finish within the statement's limit: the
// call fails as busy instead of waiting without end, and the download is
// stored once the table is free again.
TEST_F(ServerArchiveTest, ALockHeldElsewhereEndsACallWithinItsLimits) {
    // Makes the tables now, since LOCK TABLE needs downloads to exist.
    ASSERT_TRUE(server_.open().ok());
    struct Limits {
        int lockMs;
        int statementMs;
    };
    // Each round leaves only one limit short enough to matter, 200 ms against ten minutes. The
    // first round ends by the lock's limit, the second by the statement's, and both must be
    // reported as Busy.
    for (const Limits limits : {Limits{200, 600000}, Limits{600000, 200}}) {
        SCOPED_TRACE(limits.lockMs);
        ArchiveStore held(database_.address(), {.busyTimeoutMs = limits.lockMs,
                                                .statementTimeoutMs = limits.statementMs,
                                                .station = QStringLiteral("bench-1")});
        // The lock lasts as long as this connection's transaction, while the store makes its calls
        // on another connection. An ASSERT that fails leaves only the lambda; the connection then
        // closes, and the server rolls back and frees the table.
        testing::WithServer(database_.address(), [&](QSqlDatabase& db) {
            QSqlQuery lock(db);
            ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(lock.exec(QStringLiteral("LOCK TABLE downloads IN ACCESS EXCLUSIVE MODE")));
            const auto stored = held.store(MakeDownload({{"HRC", 455, 1}}, Moscow(14, 9), "held"));
            ASSERT_FALSE(stored.ok());
            EXPECT_EQ(stored.error().problem, Problem::Busy);
            // Reading is blocked too, because ACCESS EXCLUSIVE conflicts even with the lock a
            // plain SELECT takes.
            const auto listed = held.list({}, std::nullopt, 10);
            ASSERT_FALSE(listed.ok());
            EXPECT_EQ(listed.error().problem, Problem::Busy);
            ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
        });
        ASSERT_TRUE(held.store(MakeDownload({{"HRC", 455, 1}}, Moscow(14, 9), "held")).ok());
    }
    // One from each round: the failed attempts left no row, and equal contents stored twice are
    // two downloads.
    EXPECT_EQ(database_.value(QStringLiteral("SELECT count(*) FROM downloads")).toInt(), 2);
}

// Setting a tolerance replaces the whole pair: HRC ends with 45.3 and no upper bound, the earlier
// 50.5 gone. Setting an empty pair removes the scale, so HB is missing from the table.
TEST_F(ServerArchiveTest, TolerancesAndANewerLayout) {
    ASSERT_TRUE(server_.setTolerance("HRC", {45.1, 50.5}).ok());
    ASSERT_TRUE(server_.setTolerance("HRC", {45.3, std::nullopt}).ok());
    ASSERT_TRUE(server_.setTolerance("HB", {1.0, 2.0}).ok());
    ASSERT_TRUE(server_.setTolerance("HB", {}).ok());
    EXPECT_EQ(server_.tolerances().value(), (ToleranceTable{{"HRC", {45.3, std::nullopt}}}));

    testing::WithServer(database_.address(), [](QSqlDatabase& db) {
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("UPDATE schema_version SET version = 99")));
    });
    // A new store, since server_ is already open and the version is to be met on opening.
    const auto refused = ArchiveStore(database_.address()).open();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().problem, Problem::TooNew);
    EXPECT_EQ(refused.error().Message(),
              QStringLiteral("Сервер архива %1: архив на сервере создан более новой версией "
                             "программы (layout version 99, this program knows up to %2)")
                  .arg(database_.address().display)
                  .arg(schema::LatestVersion()));
}

using testing::StationRole;

TEST_F(ServerArchiveTest, AStationRoleWithOnlyTheReadmesRightsUploadsAndLists) {
    ASSERT_TRUE(server_.open().ok());  // the owner makes the tables
    const StationRole role(database_, QStringLiteral("bench-1"));
    {
        ArchiveStore station(role.address(), {.station = QStringLiteral("bench-1")});
        ASSERT_TRUE(local_.addObject({"12-34", "shaft"}).ok());
        ASSERT_TRUE(local_.setObjectTolerance("12-34", "HRC", {40.0, 50.0}).ok());
        Download made = MakeDownload(samples::VariedReadings(12, 5), Moscow(9, 9));
        made.object = TestObject{"12-34", "shaft"};
        const auto id = local_.store(made);
        ASSERT_TRUE(id.ok());
        ASSERT_TRUE(local_.setLimits(id.value(), {{"HRC", {41.0, 49.0}}}).ok());
        ASSERT_TRUE(local_
                        .journalScaleExchange(JournalKind::ScaleWritten, QStringLiteral("COM1"),
                                              QStringLiteral("ok"), QByteArray(76, 'x'))
                        .ok());
        const Download stored = local_.load(id.value()).value();
        const auto received = station.receive(stored, QDateTime::currentDateTimeUtc());
        ASSERT_TRUE(received.ok()) << received.error().Message().toStdString();
        EXPECT_TRUE(received.value());
        // The journal goes up after the download, each entry once.
        const auto entries = local_.waitingJournal(10);
        ASSERT_TRUE(entries.ok());
        ASSERT_EQ(entries.value().size(), 2u);
        for (int round = 0; round < 2; ++round) {
            for (const JournalEntry& entry : entries.value()) {
                const auto sent = station.receiveJournal(entry, QDateTime::currentDateTimeUtc());
                ASSERT_TRUE(sent.ok()) << sent.error().Message().toStdString();
                EXPECT_EQ(sent.value(), round == 0);
            }
        }
        const auto onServer = station.journal({}, 10);
        ASSERT_TRUE(onServer.ok());
        ASSERT_EQ(onServer.value().size(), 2u);
        EXPECT_EQ(onServer.value()[1].kind, JournalKind::LimitsSet);
        EXPECT_EQ(onServer.value()[1].downloadUuid, stored.uuid);
        EXPECT_EQ(onServer.value()[0].records, QByteArray(76, 'x'));
        const auto lines = station.list({}, std::nullopt, 10);
        ASSERT_TRUE(lines.ok());
        ASSERT_EQ(lines.value().size(), 1u);
        const Download there = station.load(lines.value()[0].id).value();
        EXPECT_EQ(there.results.size(), 12u);
        EXPECT_EQ(there.object, stored.object);
        EXPECT_EQ(there.limits, (ToleranceTable{{"HRC", {41.0, 49.0}}}));
        EXPECT_EQ(there.storedBy, stored.storedBy);
        EXPECT_EQ(lines.value()[0].verdict, VerdictOf(stored));
        const auto issued =
            station.issueProtocol(lines.value()[0].id, Moscow(9, 10), QStringLiteral("Б1"), {});
        ASSERT_TRUE(issued.ok()) << issued.error().Message().toStdString();
        EXPECT_EQ(issued.value().number, (ProtocolNumber{"Б1", 1}));
        // Deleting is the owner's business.
        EXPECT_EQ(station.remove(lines.value()[0].id).error().problem, Problem::AccessDenied);
    }
}

// Uploads the download first and changes it locally afterwards, so the object, the limits and the
// deletion can reach the server only as journal entries. The station's role has no UPDATE right,
// so the server itself has to apply them.
TEST_F(ServerArchiveTest, ChangesAStationMakesAfterTheUploadReachTheServersList) {
    ASSERT_TRUE(server_.open().ok());
    const StationRole role(database_, QStringLiteral("bench-1"));
    ArchiveStore station(role.address(), {.station = QStringLiteral("bench-1")});
    const std::string shaft = "\xc2\xe0\xeb";  // "Вал", an object the server has never seen
    const auto id = local_.store(
        MakeDownload({{"HRC", 455, 1}, {"HRC", 512, 1}, {"\xd2\xc2", 30, 0}}, Moscow(9, 9)));
    ASSERT_TRUE(id.ok());
    ASSERT_TRUE(
        station.receive(local_.load(id.value()).value(), QDateTime::currentDateTimeUtc()).value());
    // Sends the waiting entries in the order the local archive gives them and marks them uploaded
    // only when all have arrived. If one fails, none is marked, and the next call sends them all
    // again. The ASSERTs leave only this lambda, not the test.
    auto send = [&] {
        const auto entries = local_.waitingJournal(100);
        ASSERT_TRUE(entries.ok());
        std::vector<qint64> sent;
        for (const JournalEntry& entry : entries.value()) {
            const auto received = station.receiveJournal(entry, QDateTime::currentDateTimeUtc());
            ASSERT_TRUE(received.ok()) << received.error().Message().toStdString();
            sent.push_back(entry.id);
        }
        ASSERT_TRUE(local_.markJournalUploaded(sent, QDateTime::currentDateTimeUtc()).ok());
    };
    auto serverLines = [&](bool withDeleted) {
        return station.list({.withDeleted = withDeleted}, std::nullopt, 10).value();
    };

    ASSERT_TRUE(local_.addObject({shaft, "shaft"}).ok());
    ASSERT_TRUE(local_.setObject(id.value(), shaft).ok());
    ASSERT_TRUE(local_.setLimits(id.value(), {{"HRC", {40.0, 50.0}}}).ok());
    // Replaces the first limits rather than adding to them, so the server ends with the right ones
    // only if it applies the entries in order.
    ASSERT_TRUE(
        local_.setLimits(id.value(), {{"HRC", {46.0, 50.0}}, {"\xd2\xc2", {1.0, 99.0}}}).ok());
    ASSERT_TRUE(local_.markDeleted(id.value(), QStringLiteral("wrong part")).ok());
    send();
    EXPECT_TRUE(serverLines(false).empty());
    auto lines = serverLines(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].deleted);
    EXPECT_EQ(lines[0].object, shaft);
    const Download here = local_.load(id.value()).value();
    const Download there = station.load(lines[0].id).value();
    EXPECT_EQ(there.object, here.object);
    EXPECT_EQ(there.limits, here.limits);
    // With one decimal, 455 and 512 are 45.5 and 51.2, both outside 46.0 to 50.0, while the 30 on
    // the other scale is within 1.0 to 99.0. One scale out of its limits is enough for Outside.
    EXPECT_EQ(lines[0].verdict, Verdict::Outside);
    EXPECT_EQ(lines[0].verdict,
              local_.list({.withDeleted = true}, std::nullopt, 1).value()[0].verdict);
    // The object reached the server by the journal alone, and the lower-case search must find its
    // capital letter.
    EXPECT_EQ(station.objects(QStringLiteral("вал"), 10).value(),
              (std::vector<TestObject>{{shaft, "shaft"}}));

    ASSERT_TRUE(local_.restore(id.value(), QStringLiteral("right part after all")).ok());
    ASSERT_TRUE(local_.setObject(id.value(), std::nullopt).ok());
    send();
    lines = serverLines(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].deleted);
    EXPECT_EQ(lines[0].object, "");

    // The rule is the server's: a station may not apply an entry of its own making.
    testing::WithServer(role.address(), [](QSqlDatabase& db) {
        QSqlQuery query(db);
        // The journal has rows by now, so this call would have entries to work on if the role were
        // let through.
        EXPECT_FALSE(query.exec(QStringLiteral("SELECT apply_journal_entry(j) FROM journal j")));
        EXPECT_FALSE(query.exec(QStringLiteral("UPDATE downloads SET deleted_ms = 1")));
    });
}

// Needs no server: libpq takes a host that starts with a slash as the folder of a Unix socket, and
// the empty folder holds none, so connecting fails without any network.
TEST(ServerUnreachableTest, ACallOnAServerThatIsNotThereFailsNamingIt) {
    QTemporaryDir empty;
    ArchiveStore server(testing::Address(
        QStringLiteral("host=%1 dbname=viran3k user=inspector").arg(empty.path())));
    const auto id = server.store(MakeDownload({{"HB", 200, 0}}, Moscow(1, 1)));
    ASSERT_FALSE(id.ok());
    EXPECT_EQ(id.error().problem, Problem::Unreachable);
    EXPECT_TRUE(id.error().Message().startsWith(
        QStringLiteral("Сервер архива inspector@%1/viran3k: ").arg(empty.path())))
        << id.error().Message().toStdString();
    EXPECT_EQ(server.list({}, std::nullopt, 10).error().problem, Problem::Unreachable);
}

}  // namespace
}  // namespace archive
