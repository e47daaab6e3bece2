// SPDX-License-Identifier: GPL-3.0-or-later
// How each batch was tested: stored with it, completed from its object's
// defaults, changed only with a journal entry, and the same on the
// station's file, on the lab's server and after an upload; the lab's
// instruments registered once.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include "archive/ArchiveStore.h"
#include "archive/ConditionsText.h"
#include "archive/Uploader.h"
#include "tests/archive/ServerFixture.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

// Text goes into the archive as Windows-1251 bytes in std::string, so the Cyrillic literals pass
// through Cp1251 and compare byte for byte with what the store loads.
const std::string Steel = text::Cp1251("сталь 40Х");
const std::string Shaft = text::Cp1251("КВ-101");

// A failed outcome is recorded without ending the test, and the caller goes on with a default T,
// which must therefore be default constructible. The error is read only on failure, because gtest
// evaluates the streamed message only then.
template <typename T>
T Ok(const Outcome<T>& outcome) {
    EXPECT_TRUE(outcome.ok()) << outcome.error().Message().toStdString();
    return outcome.ok() ? outcome.value() : T{};
}

// The readings are integers with one decimal place: 455 and 460 stand for HRC 45.5 and 46.0, mean
// 45.75. The acceptance tests rely on these figures and set their limit of 45.6 between the lower
// reading and the mean.
Download Batch(std::optional<std::string> object, TestConditions conditions = {}) {
    Download download = samples::MakeDownload(
        {{"HRC", 455, 1}, {"HRC", 460, 1}},
        QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone(3 * 3600)), "batch");
    if (object) download.object = TestObject{*object, text::Cp1251("Коленвал")};
    download.conditions = std::move(conditions);
    return download;
}

// Its device, DC, differs from the D of ObjectDefaults, so a test can tell which of the two a
// stored batch took.
const Instrument Tester{text::Cp1251("ВИРАН-3К"), "1234", "DC", "567"};

// The instrument stays empty here, so one found in a stored batch can only have come from the
// batch itself.
TestConditions ObjectDefaults() {
    return {.material = Steel,
            .impactDevice = "D",
            .direction = ImpactDirection::Down,
            .standard = "ISO 16859-1",
            .surface = {},
            .temperature = 20.0,
            .instrument = {},
            .acceptance = AcceptanceRule::Mean,
            .minimumImpacts = 3};
}

// The parameter chooses the storage: false opens an SQLite file in a temporary directory, true the
// server's database. Each TEST_P runs once on either, with the same expectations.
class TestConditionsTest : public ::testing::TestWithParam<bool> {
protected:
    bool onServer() const { return GetParam(); }
    std::unique_ptr<ArchiveStore> makeStore() {
        const StoreOptions options{.station = QStringLiteral("bench-1"), .user = "ivanov"};
        if (onServer()) return std::make_unique<ArchiveStore>(database_.address(), options);
        return std::make_unique<ArchiveStore>(dir_.filePath(QStringLiteral("archive.sqlite")),
                                              options);
    }

    // The order of the members matters: makeStore reads dir_ and database_, so both must be
    // constructed before store_. Destruction runs the other way, so the store is gone before its
    // directory is removed.
    QTemporaryDir dir_;
    testing::ServerDatabase database_;
    std::unique_ptr<ArchiveStore> store_ = makeStore();
};

TEST_P(TestConditionsTest, ABatchKeepsWhatItStatedAndTakesTheRestFromItsObject) {
    ASSERT_TRUE(Ok(store_->addObject({Shaft, "crankshaft"})));
    // Set before the first batch is stored, because the cases below look at what store() fills in
    // from the object.
    ASSERT_TRUE(store_->setObjectConditions(Shaft, ObjectDefaults()).ok());
    EXPECT_EQ(Ok(store_->objectConditions(Shaft)), ObjectDefaults());

    struct Case {
        const char* name;
        std::optional<std::string> object;
        TestConditions stated;
        TestConditions stored;
    };
    // Completion works field by field: the four fields the batch states win, while material,
    // device, standard and the minimum of 3 impacts still come from the object.
    TestConditions ownDirection = ObjectDefaults();
    ownDirection.direction = ImpactDirection::Horizontal;
    ownDirection.temperature = -5.5;
    ownDirection.instrument = Tester;
    ownDirection.acceptance = AcceptanceRule::EveryReading;
    TestConditions withTester = ObjectDefaults();
    withTester.instrument = Tester;
    // An object's device goes before the instrument's. With Tester stated, a batch of the shaft
    // gets the object's D, and a batch without an object gets DC from the instrument.
    const std::vector<Case> cases = {
        {"object, nothing stated", Shaft, {}, ObjectDefaults()},
        // A designation typed in another case names the same object.
        {"object typed in lower case", text::Cp1251("кв-101 "), {}, ObjectDefaults()},
        {"object, own direction and temperature",
         Shaft,
         {.direction = ImpactDirection::Horizontal,
          .temperature = -5.5,
          .instrument = Tester,
          .acceptance = AcceptanceRule::EveryReading},
         ownDirection},
        {"object, the instrument's device does not override the object's",
         Shaft,
         {.instrument = Tester},
         withTester},
        {"no object: the instrument names the device",
         std::nullopt,
         {.instrument = Tester},
         {.impactDevice = "DC", .instrument = Tester}},
        {"no object, nothing stated", std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        const DownloadId id = Ok(store_->store(Batch(c.object, c.stated)));
        EXPECT_EQ(Ok(store_->load(id)).conditions, c.stored) << c.name;
    }
    // Defaults can be set only for an object the archive knows; this designation was never added.
    EXPECT_FALSE(store_->setObjectConditions("unknown", ObjectDefaults()).ok());
}

TEST_P(TestConditionsTest, ChangingABatchsConditionsIsJournaledAndNeedsAReasonAfterAProtocol) {
    const DownloadId id = Ok(store_->store(Batch(std::nullopt)));
    TestConditions changed;
    changed.material = Steel;
    changed.direction = ImpactDirection::UpSlant;
    changed.instrument = Tester;
    ASSERT_TRUE(store_->setConditions(id, changed).ok());
    // The device stays empty although Tester names DC: setConditions keeps the set as given and,
    // unlike store(), completes nothing.
    EXPECT_EQ(Ok(store_->load(id)).conditions, changed);
    // The same again changes nothing and journals nothing.
    ASSERT_TRUE(store_->setConditions(id, changed).ok());
    const auto entries = Ok(store_->journal({.kind = JournalKind::ConditionsSet}, 10));
    ASSERT_EQ(entries.size(), 1u);
    const QJsonObject after = QJsonDocument::fromJson(entries[0].after.toUtf8()).object();
    EXPECT_EQ(ConditionsFromJson(after.value(QStringLiteral("conditions")).toObject()), changed);
    const QJsonObject before = QJsonDocument::fromJson(entries[0].before.toUtf8()).object();
    // The batch was stored with no object and nothing stated, so the earlier side must parse to an
    // empty set. A side that could not be parsed would give nullopt and fail here.
    EXPECT_EQ(ConditionsFromJson(before.value(QStringLiteral("conditions")).toObject()),
              TestConditions{});

    // From here on a change needs a reason; the same call without one succeeded above.
    ASSERT_TRUE(store_
                    ->issueProtocol(id, QDateTime::currentDateTime(), QStringLiteral("ST"),
                                    QStringLiteral("{}"))
                    .ok());
    TestConditions again = changed;
    again.surface = text::Cp1251("шлифована");
    const auto refused = store_->setConditions(id, again);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().problem, Problem::ReasonMissing);
    // A refused change must leave the stored conditions as they were.
    EXPECT_EQ(Ok(store_->load(id)).conditions, changed);
    ASSERT_TRUE(store_->setConditions(id, again, QStringLiteral("surface forgotten")).ok());
    EXPECT_EQ(Ok(store_->load(id)).conditions, again);
    // The protocol issued next is a new revision, with the change's reason.
    const ProtocolIssue revised = Ok(store_->issueProtocol(id, QDateTime::currentDateTime(),
                                                           QStringLiteral("ST"), QStringLiteral("{}")));
    // Apart from the time, both protocols are issued with the same arguments, so it is the change
    // of conditions in between that makes this a revision and not a reprint. The reason was given
    // to setConditions and is carried over from there.
    EXPECT_EQ(revised.revision, 2);
    EXPECT_FALSE(revised.reprint);
    EXPECT_EQ(revised.reason, QStringLiteral("surface forgotten"));
}

// HRC 45.5 and 46.0 within 45.6–50: one reading outside, the mean 45.75
// within. The object's rule judges its batches; a batch's own rule, set
// later, judges it again, in the list and in the journal.
TEST_P(TestConditionsTest, TheAcceptanceRuleJudgesTheBatchAndAChangeOfRuleJudgesItAgain) {
    ASSERT_TRUE(Ok(store_->addObject({Shaft, "crankshaft"})));
    ASSERT_TRUE(store_->setObjectTolerance(Shaft, "HRC", {45.6, 50.0}).ok());
    ASSERT_TRUE(store_->setObjectConditions(Shaft, {.acceptance = AcceptanceRule::Mean}).ok());
    const DownloadId id = Ok(store_->store(Batch(Shaft)));
    // Anything but exactly one listed batch gives Unknown, which fails the comparisons below
    // without indexing an empty list.
    const auto verdictListed = [&] {
        const auto lines = Ok(store_->list({}, std::nullopt, 10));
        return lines.size() == 1 ? lines[0].verdict : Verdict::Unknown;
    };
    EXPECT_EQ(verdictListed(), Verdict::Within);
    // The verdict in the list and the one worked out from the loaded batch must agree.
    EXPECT_EQ(VerdictOf(Ok(store_->load(id))), Verdict::Within);

    // Starts from the stored conditions, since setConditions replaces the whole set and a fresh
    // one would drop the rest.
    TestConditions everyReading = Ok(store_->load(id)).conditions;
    everyReading.acceptance = AcceptanceRule::EveryReading;
    ASSERT_TRUE(store_->setConditions(id, everyReading).ok());
    EXPECT_EQ(verdictListed(), Verdict::Outside);
    const auto entries = Ok(store_->journal({.kind = JournalKind::ConditionsSet}, 10));
    ASSERT_EQ(entries.size(), 1u);
    // Each side of the entry carries its verdict beside the conditions, so the journal shows that
    // the change of rule turned the result.
    for (const auto& [side, verdict] :
         {std::pair{entries[0].before, "within"}, std::pair{entries[0].after, "outside"}})
        EXPECT_EQ(QJsonDocument::fromJson(side.toUtf8()).object().value("verdict").toString(),
                  QLatin1String(verdict));
}

TEST_P(TestConditionsTest, AnInstrumentIsRegisteredOnceByItsSerialNumber) {
    ASSERT_TRUE(store_->saveInstrument(Tester).ok());
    Instrument newProbe = Tester;
    newProbe.deviceSerial = "890";
    // The serial number 1234 is already registered, so this replaces the entry with its new probe
    // and adds no second one.
    ASSERT_TRUE(store_->saveInstrument(newProbe).ok());
    ASSERT_TRUE(store_->saveInstrument({"", "0007", "G", ""}).ok());
    // The list does not follow the order of saving: 0007 was saved last and comes first.
    EXPECT_EQ(Ok(store_->instruments()),
              (std::vector<Instrument>{Instrument{"", "0007", "G", ""}, newProbe}));
    // The serial number is the key and may not be empty, whereas an empty model was accepted
    // above.
    EXPECT_FALSE(store_->saveInstrument({"model", "", "D", ""}).ok());
}

INSTANTIATE_TEST_SUITE_P(StationAndServer, TestConditionsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "server" : "station"; });

TEST(TestConditionsUploadTest, ABatchsConditionsAndTheirChangeReachTheServer) {
    testing::ServerDatabase database;
    QTemporaryDir dir;
    ArchiveStore local(dir.filePath(QStringLiteral("a.sqlite")),
                       {.station = QStringLiteral("bench-1")});
    TestConditions stated = ObjectDefaults();
    stated.instrument = Tester;
    ASSERT_TRUE(local.setTolerance("HRC", {45.6, 50.0}).ok());
    const DownloadId id = Ok(local.store(Batch(std::nullopt, stated)));
    // The uploader opens the station's file by its path, so it works on the same data as the local
    // store.
    Uploader uploader(local.path(), database.address(), {.station = QStringLiteral("bench-1")});
    uploader.start();
    // Uploading runs alongside the test, so the server may be read only once nothing is left
    // waiting.
    ASSERT_TRUE(testing::WaitUntil([&] { return local.waitingCount().value() == 0; }));
    const QString uuid = Ok(local.load(id)).uuid;
    ArchiveStore there(database.address());
    // Row ids belong to one database; the uuid is what the station's batch and its copy on the
    // server share.
    const auto serverId = [&] {
        return database
            .value(QStringLiteral("SELECT id FROM downloads WHERE uuid = '%1'").arg(uuid))
            .toLongLong();
    };
    EXPECT_EQ(Ok(there.load(serverId())).conditions, stated);

    // The change both sets and clears fields, so a cleared temperature and a direction taken back
    // must reach the server too, not just new values.
    TestConditions changed = stated;
    changed.material = text::Cp1251("серый чугун ") + '\x98';  // the byte Windows-1251 leaves undefined
    changed.temperature.reset();
    changed.direction = ImpactDirection::NotStated;
    changed.acceptance = AcceptanceRule::EveryReading;
    changed.minimumImpacts = 10;
    ASSERT_TRUE(local.setConditions(id, changed).ok());
    uploader.nudge();
    // A change to a batch already uploaded travels as a journal entry, so the wait is on the
    // journal and not on the count of batches.
    ASSERT_TRUE(testing::WaitUntil([&] { return local.waitingJournal(10).value().empty(); }));
    EXPECT_EQ(Ok(there.load(serverId())).conditions, changed);
    // The verdict the new rule gives follows it there: 45.5 is below 45.6.
    EXPECT_EQ(database
                  .value(QStringLiteral("SELECT verdict FROM downloads WHERE uuid = '%1'").arg(uuid))
                  .toString(),
              QStringLiteral("outside"));
}

TEST(ConditionsJsonTest, ReadsBackWhatItWroteAndRefusesWhatItDidNot) {
    TestConditions full = ObjectDefaults();
    full.surface = text::Cp1251("шлифована");
    full.instrument = Tester;
    // An empty set is valid and reads back as an empty set, not as nullopt.
    for (const TestConditions& each : {TestConditions{}, full})
        EXPECT_EQ(ConditionsFromJson(ConditionsJson(each)), each);
    // One bad member refuses the whole object: an unknown name, a wrong type, or a minimum of
    // impacts that is zero, fractional, text or too large. The 3 written above is accepted, 0 and
    // 1000 are not.
    for (const char* refused :
         {R"({"direction":"sideways"})", R"({"temperature":"warm"})", R"({"material":5})",
          R"({"instrument":"1234"})", R"({"instrument":{"serial":7}})",
          R"({"acceptance":"most"})", R"({"acceptance":1})", R"({"minimumImpacts":0})",
          R"({"minimumImpacts":2.5})", R"({"minimumImpacts":"5"})", R"({"minimumImpacts":1000})"})
        EXPECT_EQ(ConditionsFromJson(QJsonDocument::fromJson(refused).object()), std::nullopt)
            << refused;
}

// The name is matched by its first two letters in either case, so HLD counts as measured directly.
// H and the empty name are too short to match and count as converted.
TEST(ConditionsJsonTest, OnlyHlIsMeasuredDirectly) {
    for (const auto& [name, converted] : std::vector<std::pair<std::string, bool>>{{"HL", false},
                                                                                   {"HLD", false},
                                                                                   {"hl", false},
                                                                                   {"HRC", true},
                                                                                   {"HB", true},
                                                                                   {"HV", true},
                                                                                   {"H", true},
                                                                                   {"", true}})
        EXPECT_EQ(ConvertedFromLeeb(name), converted) << name;
}

}  // namespace
}  // namespace archive
