// Protocol numbers across a lab: each station numbers under a prefix of its
// own without asking the server; the server learns every station's
// designations, revisions and withdrawals from its journal and lists them,
// refuses a prefix another station holds, and lets a reinstalled station go
// on after the numbers it already gave.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimeZone>
#include <chrono>
#include <map>
#include <memory>

#include "archive/ArchiveStore.h"
#include "archive/Uploader.h"
#include "tests/archive/ServerFixture.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using namespace std::chrono_literals;
using testing::WaitUntil;

Download Batch(const std::string& description, int minute) {
    return samples::MakeDownload(
        {{"HB", 200, 0}}, QDateTime(QDate(2026, 5, 4), QTime(9, minute), QTimeZone(3 * 3600)),
        description);
}

ProtocolNumber Numbered(const char* prefix, int64_t sequence) {
    return {QString::fromUtf8(prefix), sequence};
}

// A station: its own archive file and its uploader to the lab's server.
struct Station {
    Station(const QString& path, const QString& name, const ServerAddress& server)
        : store(path, {.station = name}),
          uploader(path, server,
                   {.firstRetry = 50ms, .longestRetry = 400ms, .batch = 50, .station = name}) {}

    DownloadId Store(const std::string& description, int minute) {
        const auto id = store.store(Batch(description, minute));
        EXPECT_TRUE(id.ok());
        return id.ok() ? id.value() : 0;
    }
    ProtocolIssue Issue(DownloadId id, const char* prefix) {
        const auto issued = store.issueProtocol(
            id, QDateTime::currentDateTime(), QString::fromUtf8(prefix), QStringLiteral("frozen"));
        EXPECT_TRUE(issued.ok()) << issued.error().Message().toStdString();
        return issued.ok() ? issued.value() : ProtocolIssue{};
    }
    // Everything stored and journaled is on the server, or set aside as refused.
    bool Uploaded() {
        uploader.nudge();
        return WaitUntil([&] {
            return store.waitingCount().value() == 0 && store.waitingJournal(1).value().empty();
        });
    }

    ArchiveStore store;
    Uploader uploader;
};

class ServerProtocolsTest : public ::testing::Test {
protected:
    QString Path(const char* name) { return dir_.filePath(QLatin1String(name)); }

    // The server's list: each download's protocol by its description.
    std::map<std::string, std::optional<ProtocolState>> Listed() {
        std::map<std::string, std::optional<ProtocolState>> protocols;
        const auto lines =
            ArchiveStore(database_.address()).list({.withDeleted = true}, std::nullopt, 100);
        EXPECT_TRUE(lines.ok());
        if (lines.ok())
            for (const DownloadSummary& line : lines.value())
                protocols[line.description] = line.protocol;
        return protocols;
    }

    QTemporaryDir dir_;
    testing::ServerDatabase database_;
};

TEST_F(ServerProtocolsTest, StationsNumberUnderTheirOwnPrefixesAndTheServerListsEveryDesignation) {
    Station first(Path("first.sqlite"), QStringLiteral("bench-1"), database_.address());
    Station second(Path("second.sqlite"), QStringLiteral("bench-2"), database_.address());
    const DownloadId a1 = first.Store("a1", 1), a2 = first.Store("a2", 2);
    const DownloadId b1 = second.Store("b1", 3), b2 = second.Store("b2", 4);
    // Both stations issue without a word to the server: their numbers meet
    // in the lab's list, distinct by their prefixes.
    EXPECT_EQ(first.Issue(a1, "ЛНК1").number, Numbered("ЛНК1", 1));
    EXPECT_EQ(second.Issue(b1, "ЛНК2").number, Numbered("ЛНК2", 1));
    EXPECT_EQ(first.Issue(a2, "ЛНК1").number, Numbered("ЛНК1", 2));
    EXPECT_EQ(second.Issue(b2, "ЛНК2").number, Numbered("ЛНК2", 2));
    ASSERT_TRUE(first.store.setLimits(a1, {{"HB", {190.0, 210.0}}}, QStringLiteral("чертёж")).ok());
    EXPECT_EQ(first.Issue(a1, "ЛНК1").revision, 2);
    EXPECT_TRUE(first.Issue(a1, "ЛНК1").reprint);
    ASSERT_TRUE(second.store.markDeleted(b2, QStringLiteral("не та деталь")).ok());
    // Uploading at the same moment.
    first.uploader.start();
    second.uploader.start();
    ASSERT_TRUE(first.Uploaded());
    ASSERT_TRUE(second.Uploaded());
    EXPECT_EQ(first.uploader.status().refused, 0);
    EXPECT_EQ(second.uploader.status().refused, 0);

    const auto listed = Listed();
    EXPECT_EQ(listed.at("a1"), (ProtocolState{Numbered("ЛНК1", 1), 2, false}));
    EXPECT_EQ(listed.at("a2"), (ProtocolState{Numbered("ЛНК1", 2), 1, false}));
    EXPECT_EQ(listed.at("b1"), (ProtocolState{Numbered("ЛНК2", 1), 1, false}));
    EXPECT_EQ(listed.at("b2"), (ProtocolState{Numbered("ЛНК2", 2), 1, true}));

    // A third station may not take a prefix another holds: issued on the
    // server it is refused; issued on its own and uploaded, the server sets
    // the entry aside and its download shows no protocol there.
    Station third(Path("third.sqlite"), QStringLiteral("bench-3"), database_.address());
    const DownloadId c1 = third.Store("c1", 5), c2 = third.Store("c2", 6);
    third.uploader.start();
    ASSERT_TRUE(third.Uploaded());
    ArchiveStore thirdOnServer(database_.address(), {.station = QStringLiteral("bench-3")});
    const auto c1There = thirdOnServer.idOf(third.store.load(c1).value().uuid);
    ASSERT_TRUE(c1There.ok() && c1There.value());
    const auto taken = thirdOnServer.issueProtocol(*c1There.value(), QDateTime::currentDateTime(),
                                                   QString::fromUtf8("ЛНК1"), {});
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error().problem, Problem::PrefixTaken);
    EXPECT_TRUE(taken.error().Message().contains(QStringLiteral("bench-1")));
    EXPECT_EQ(third.Issue(c2, "ЛНК1").number, Numbered("ЛНК1", 1));
    ASSERT_TRUE(third.Uploaded());
    EXPECT_EQ(third.uploader.status().refused, 1);
    EXPECT_EQ(Listed().at("c2"), std::nullopt);
    EXPECT_EQ(Listed().at("a1"), (ProtocolState{Numbered("ЛНК1", 1), 2, false}));
}

// A station reinstalled with a fresh archive (and no mark beside it) goes
// on after the numbers the server holds of it, once it reached the server.
TEST_F(ServerProtocolsTest, AReinstalledStationGoesOnAfterItsNumbersOnTheServer) {
    {
        Station before(Path("before.sqlite"), QStringLiteral("bench-1"), database_.address());
        for (int minute = 1; minute <= 3; ++minute)
            before.Issue(before.Store("a" + std::to_string(minute), minute), "ЛНК1");
        before.uploader.start();
        ASSERT_TRUE(before.Uploaded());
    }
    Station after(Path("after.sqlite"), QStringLiteral("bench-1"), database_.address());
    const DownloadId fresh = after.Store("fresh", 10);
    const auto lastSuccess = [&] { return after.uploader.status().lastSuccess.has_value(); };
    after.uploader.start();
    ASSERT_TRUE(after.Uploaded());
    ASSERT_TRUE(WaitUntil(lastSuccess));
    EXPECT_EQ(after.Issue(fresh, "ЛНК1").number, Numbered("ЛНК1", 4));
    ASSERT_TRUE(after.Uploaded());
    EXPECT_EQ(after.uploader.status().refused, 0);
    EXPECT_EQ(Listed().at("fresh"), (ProtocolState{Numbered("ЛНК1", 4), 1, false}));
}

}  // namespace
}  // namespace archive
