// SPDX-License-Identifier: GPL-3.0-or-later
// Reference blocks and the checks made on them: a check's outcome against
// the block's permissible error and range at their edges; the blocks kept
// by the station's file and the lab's server; a check stored apart from
// every object's batches, with neither object nor limits, and uploaded as
// a check.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include "archive/ArchiveStore.h"
#include "archive/JournalText.h"
#include "archive/Uploader.h"
#include "tests/archive/ServerFixture.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

// Unwraps a store's answer. A failure is recorded but does not stop the test: the caller gets a
// default value and goes on, so a list must have its size asserted before it is indexed.
template <typename T>
T Ok(const Outcome<T>& outcome) {
    // The message is streamed on failure alone, so error() is not called on an outcome that holds
    // a value.
    EXPECT_TRUE(outcome.ok()) << outcome.error().Message().toStdString();
    return outcome.ok() ? outcome.value() : T{};
}

const ReferenceBlock Hld760{text::Cp1251("МТ-760"), "HLD", 760, 4, 6, 6, "C-1", QDate(2027, 6, 30)};

// Takes the results out of a sample download, so the readings have the form a stored one would
// give them. The time and the name passed here do not matter to the outcome.
std::vector<StoredResult> Readings(const std::vector<samples::Reading>& readings) {
    return samples::MakeDownload(readings, QDateTime::currentDateTime(), "check").results;
}

TEST(ReferenceBlockTest, ACheckPassesWithinThePermissibleErrorAndRange) {
    const ReferenceBlock hrc{"HRC-45", "HRC", 45.5, 0.3, 0.1, 1.0, "", std::nullopt};
    const struct {
        const char* what;
        ReferenceBlock block;
        std::vector<samples::Reading> readings;
        // The mean is rounded to a tenth before the bias is taken from it, and the bias keeps its
        // sign: 756 and 763 give 759.5, which is -0.5 from 760. The range is the greatest reading
        // less the least, here 7, and that alone fails the row.
        double mean, bias, range;
        bool passed;
    } table[] = {
        {"within", Hld760, {{"HLD", 760, 0}, {"HLD", 762, 0}, {"HLD", 758, 0}}, 760, 0, 4, true},
        {"bias on the limit", Hld760, {{"HLD", 766, 0}, {"HLD", 766, 0}}, 766, 6, 0, true},
        // 766.33… shows as 766.3, 6.3 from the value.
        {"bias over the limit",
         Hld760,
         {{"HLD", 767, 0}, {"HLD", 766, 0}, {"HLD", 766, 0}},
         766.3,
         6.3,
         1,
         false},
        {"range on the limit", Hld760, {{"HLD", 757, 0}, {"HLD", 763, 0}}, 760, 0, 6, true},
        {"range over the limit", Hld760, {{"HLD", 756, 0}, {"HLD", 763, 0}}, 759.5, -0.5, 7, false},
        {"below by the limit", Hld760, {{"HLD", 754, 0}, {"HLD", 754, 0}}, 754, -6, 0, true},
        // 45.6 - 45.5 is 0.1 in decimals, a hair above it in binary.
        {"decimals on the limit", hrc, {{"HRC", 455, 1}, {"HRC", 457, 1}}, 45.6, 0.1, 0.2, true},
        {"other scales left out",
         Hld760,
         {{"HB", 200, 0}, {"HLD", 761, 0}, {"HLD", 759, 0}},
         760,
         0,
         2,
         true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // Readings of other scales are dropped before anything is computed. Were HB 200 kept
        // beside 761 and 759, the mean would fall to about 573 and the range grow to 561.
        const auto outcome = OutcomeOf(row.block, Readings(row.readings));
        ASSERT_TRUE(outcome);
        // Compared with a tolerance, since values such as 766.3 and 6.3 have no exact binary form.
        EXPECT_NEAR(outcome->mean, row.mean, 1e-9);
        EXPECT_NEAR(outcome->bias, row.bias, 1e-9);
        EXPECT_NEAR(outcome->range, row.range, 1e-9);
        EXPECT_EQ(outcome->passed, row.passed);
    }
    // Without a single reading in the block's scale there is no outcome at all, rather than a
    // failed one; StandingOf later treats that absence as a failed check.
    EXPECT_FALSE(OutcomeOf(Hld760, Readings({{"HB", 200, 0}})));
}

TEST(ReferenceBlockTest, ABlockThatCannotBeUsedIsNamedAndTheCertificateEndsWithItsDay) {
    // Spoils one field of a sound block and returns the fault found, so each expectation below
    // rests on a single change. Hld760 itself stays as it was.
    const auto with = [](auto change) {
        ReferenceBlock block = Hld760;
        change(block);
        return CheckBlock(block);
    };
    EXPECT_EQ(CheckBlock(Hld760), std::nullopt);
    EXPECT_EQ(with([](ReferenceBlock& b) { b.id.clear(); }), BlockFault::NoId);
    EXPECT_EQ(with([](ReferenceBlock& b) { b.scaleName.clear(); }), BlockFault::NoScale);
    EXPECT_EQ(with([](ReferenceBlock& b) { b.certified = std::nan(""); }), BlockFault::NotFinite);
    EXPECT_EQ(with([](ReferenceBlock& b) { b.uncertainty = -1; }), BlockFault::NegativeUncertainty);
    EXPECT_EQ(with([](ReferenceBlock& b) { b.maxRange = -1; }), BlockFault::NegativeLimit);
    // The last day of the certificate still counts, and the next one does not.
    EXPECT_TRUE(CertificateValidOn(Hld760, QDate(2027, 6, 30)));
    EXPECT_FALSE(CertificateValidOn(Hld760, QDate(2027, 7, 1)));
    // A block with no end date has a certificate that does not run out.
    EXPECT_TRUE(CertificateValidOn({.id = "X", .scaleName = "HLD"}, QDate(2099, 1, 1)));
}

// Where a batch's check stands: passed, the certificate holding on the
// batch's day, and made within the lab's period of days counting its own.
TEST(ScaleCheckTest, ACheckBacksABatchOnlyWhenPassedCertifiedAndRecent) {
    const QDate batchDay(2027, 1, 5);
    const CheckOutcome passed{3, 0, 760, 0, 4, 2.0, true};
    CheckOutcome failed = passed;
    failed.passed = false;
    // The standing and period put in here are placeholders. StandingOf must work from its own
    // arguments: a check built with NoCheck is still expected to come out Valid, and a period of 2
    // passed in outweighs the 1 stored.
    const auto check = [&](const QDate& made, std::optional<CheckOutcome> outcome,
                           std::optional<QDate> until = QDate(2027, 6, 30)) {
        ReferenceBlock block = Hld760;
        block.validUntil = until;
        return ScaleCheck{
            "HLD", block, QDateTime(made, QTime(8, 0)), outcome, CheckStanding::NoCheck, 1};
    };
    const struct {
        const char* what;
        ScaleCheck check;
        bool instrument;
        // The batch's own day is the first of the period. A check of 4 January for a batch of 5
        // January is Outdated with a period of 1 and Valid with 2.
        int period;
        CheckStanding standing;
    } table[] = {
        {"the same day", check(batchDay, passed), true, 1, CheckStanding::Valid},
        {"the day before", check(batchDay.addDays(-1), passed), true, 1, CheckStanding::Outdated},
        {"the day before, two days held", check(batchDay.addDays(-1), passed), true, 2,
         CheckStanding::Valid},
        {"failed", check(batchDay, failed), true, 1, CheckStanding::Failed},
        {"no reading of the scale", check(batchDay, std::nullopt), true, 1, CheckStanding::Failed},
        {"certificate ended", check(batchDay, passed, QDate(2027, 1, 4)), true, 1,
         CheckStanding::Expired},
        {"certificate ends that day", check(batchDay, passed, batchDay), true, 1,
         CheckStanding::Valid},
        {"no check", ScaleCheck{"HLD", std::nullopt, {}, std::nullopt, CheckStanding::NoCheck, 1},
         true, 1, CheckStanding::NoCheck},
        {"no instrument", check(batchDay, passed), false, 1, CheckStanding::NoInstrument},
    };
    std::vector<ScaleCheck> frozen;
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // A batch without an instrument gets NoInstrument even when the check handed over passed
        // and is recent, because nothing ties the two together.
        EXPECT_EQ(StandingOf(row.check, row.instrument, batchDay, row.period), row.standing);
        frozen.push_back(row.check);
        // The standing and period are written into the copy so that the round trip below covers
        // every standing in the table, as well as checks lacking a block or an outcome.
        frozen.back().standing = row.standing;
        frozen.back().periodDays = row.period;
    }
    // Frozen with a protocol revision, every check comes back as it was.
    EXPECT_EQ(ChecksFromJson(ChecksJson(frozen)), frozen);
    QJsonArray damaged = ChecksJson(frozen);
    // toObject() returns a copy, so the changed entry has to be put back into the array to have an
    // effect.
    QJsonObject first = damaged[0].toObject();
    first.insert(QStringLiteral("standing"), QStringLiteral("fine"));
    damaged[0] = first;
    // One unknown standing refuses the whole list; the sound entries after it are not returned on
    // their own.
    EXPECT_EQ(ChecksFromJson(damaged), std::nullopt);
    EXPECT_EQ(ChecksFromJson(QJsonValue(5)), std::nullopt);
}

// The parameter chooses the kind of store: false opens a file in a temporary directory, true the
// server's database. Each TEST_P below runs against both and must hold for both.
class ReferenceBlockStoreTest : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<ArchiveStore> makeStore() {
        const StoreOptions options{.station = QStringLiteral("bench-1"), .user = "ivanov"};
        if (GetParam()) return std::make_unique<ArchiveStore>(database_.address(), options);
        return std::make_unique<ArchiveStore>(dir_.filePath(QStringLiteral("archive.sqlite")),
                                              options);
    }

    QTemporaryDir dir_;
    testing::ServerDatabase database_;
    // Must stay the last member. Its initialiser calls makeStore(), which reads dir_ and
    // database_, so they have to be built first. Members are destroyed in reverse order, so the
    // store also goes before the directory and database it uses.
    std::unique_ptr<ArchiveStore> store_ = makeStore();
};

TEST_P(ReferenceBlockStoreTest, BlocksAreKeptByIdAndSavedAgainReplaced) {
    const ReferenceBlock hrc{"HRC-45", "HRC", 45.5, 0.3, 0.1, 1.0, "", std::nullopt};
    ASSERT_TRUE(store_->saveBlock(Hld760).ok());
    ASSERT_TRUE(store_->saveBlock(hrc).ok());
    // Hld760 was saved first yet comes second: the list does not follow the order of saving, and
    // the Latin H of one id sorts ahead of the Cyrillic М of the other.
    EXPECT_EQ(Ok(store_->blocks()), (std::vector<ReferenceBlock>{hrc, Hld760}));
    ReferenceBlock recertified = Hld760;
    recertified.certified = 761.5;
    recertified.validUntil = QDate(2028, 6, 30);
    ASSERT_TRUE(store_->saveBlock(recertified).ok());
    EXPECT_EQ(Ok(store_->block(Hld760.id)), recertified);
    // An unknown id is not an error: the call succeeds and holds no block.
    EXPECT_EQ(Ok(store_->block("none")), std::nullopt);
    // The store refuses a block without an id, and the count that follows shows that the attempt
    // left nothing behind.
    EXPECT_FALSE(store_->saveBlock({.id = "", .scaleName = "HLD"}).ok());
    EXPECT_EQ(Ok(store_->blocks()).size(), 2u);
}

TEST_P(ReferenceBlockStoreTest, ACheckIsKeptApartFromTheBatchesWithoutObjectOrLimits) {
    // A tolerance for HLD is set first so that there are limits the check could have taken on.
    // Without it, finding kept.limits empty would prove nothing.
    ASSERT_TRUE(store_->setTolerance("HLD", {700.0, 800.0}).ok());
    Download check = samples::MakeDownload({{"HLD", 761, 0}, {"HLD", 759, 0}},
                                           QDateTime::currentDateTime(), "check");
    // A block id that is not empty is what makes a download a check. The block is not registered
    // in this test, and the check is stored all the same.
    check.checkBlock = Hld760.id;
    // Given on purpose: the store has to drop the object of a check, and the load below must find
    // none.
    check.object = TestObject{"X-1", ""};
    const DownloadId checkId = Ok(store_->store(check));
    const DownloadId batchId = Ok(store_->store(
        samples::MakeDownload({{"HLD", 750, 0}}, QDateTime::currentDateTime(), "batch")));
    const Download kept = Ok(store_->load(checkId));
    EXPECT_EQ(kept.checkBlock, Hld760.id);
    EXPECT_EQ(kept.object, std::nullopt);
    EXPECT_TRUE(kept.limits.empty());
    EXPECT_EQ(Ok(store_->load(batchId)).checkBlock, "");
    // The default filter leaves checks out and .checks = true leaves batches out, so each of the
    // two lists must hold exactly one of the two downloads.
    const auto batches = Ok(store_->list({}, std::nullopt, 10));
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].id, batchId);
    const auto checks = Ok(store_->list({.checks = true}, std::nullopt, 10));
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].id, checkId);
    EXPECT_EQ(checks[0].checkBlock, Hld760.id);
    EXPECT_TRUE(Ok(store_->objects(QString(), 10)).empty());  // the check added no object
}

// A batch is tied to its tester's latest check in the same scale before
// it: not a later one, not another tester's, not one of another scale's
// block, not a deleted one.
TEST_P(ReferenceBlockStoreTest, TheLatestCheckIsTheTestersLastInTheScaleBeforeTheBatch) {
    const ReferenceBlock hrc{"HRC-45", "HRC", 45.5, 0.3, 0.1, 1.0, "", std::nullopt};
    ASSERT_TRUE(store_->saveBlock(Hld760).ok());
    ASSERT_TRUE(store_->saveBlock(hrc).ok());
    // A fixed moment with its own offset from UTC, so the order of checks and batch does not
    // depend on the clock or time zone of the machine.
    const QDateTime morning(QDate(2027, 1, 5), QTime(8, 0), QTimeZone(3 * 3600));
    // Stores one check made the given number of minutes after 8:00 on the tester with that serial.
    // The reading is 760 for either block, far off for the HRC one; its outcome is not looked at
    // in this test.
    const auto check = [&](const ReferenceBlock& block, const std::string& serial, int minutes) {
        Download download = samples::MakeDownload({{block.scaleName.c_str(), 760, 0}},
                                                  morning.addSecs(60 * minutes), "check");
        download.checkBlock = block.id;
        download.conditions.instrument.serial = serial;
        return Ok(store_->store(download));
    };
    const DownloadId early = check(Hld760, "1234", 0);
    const DownloadId late = check(Hld760, "1234", 30);
    check(Hld760, "0007", 40);  // another tester
    check(hrc, "1234", 45);     // another scale
    const DownloadId deleted = check(Hld760, "1234", 50);
    // Made at 8:50, this is the nearest check before the 9:00 batch on the same tester and scale.
    // If deleted checks were not passed over, it would be the answer instead of late.
    ASSERT_TRUE(store_->markDeleted(deleted, QStringLiteral("wrong block")).ok());
    check(Hld760, "1234", 120);  // after the batch
    const QDateTime batch = morning.addSecs(60 * 60);
    // Of the checks before 9:00, those at 8:40, 8:45 and 8:50 drop out for their tester, scale and
    // deletion, which leaves 8:30. Asked for 8:10 the answer is the one at 8:00, and for 7:59
    // there is none.
    EXPECT_EQ(Ok(store_->latestCheck("1234", "HLD", batch)), late);
    EXPECT_EQ(Ok(store_->latestCheck("1234", "HLD", morning.addSecs(60 * 10))), early);
    EXPECT_EQ(Ok(store_->latestCheck("1234", "HLD", morning.addSecs(-60))), std::nullopt);
    EXPECT_EQ(Ok(store_->latestCheck("9999", "HLD", batch)), std::nullopt);
}

// A block registered or replaced, and a check stored, are journaled with
// what they were; saving a block again unchanged journals nothing.
TEST_P(ReferenceBlockStoreTest, BlocksAndChecksAreJournaled) {
    ASSERT_TRUE(store_->saveBlock(Hld760).ok());
    ASSERT_TRUE(store_->saveBlock(Hld760).ok());
    ReferenceBlock recertified = Hld760;
    recertified.certified = 761;
    ASSERT_TRUE(store_->saveBlock(recertified).ok());
    const auto blocks = Ok(store_->journal({.kind = JournalKind::BlockSaved}, 10));
    // Three saves give two entries: the first registration, with nothing before it, and the change
    // of the certified value. The repeated save in between adds none.
    ASSERT_EQ(blocks.size(), 2u);  // newest first
    EXPECT_TRUE(blocks[1].before.isEmpty());
    // The entry holds the whole block before and after, not just the field that changed, in the
    // order of the block's fields.
    EXPECT_EQ(JournalChangeText(blocks[0]),
              QStringLiteral("МТ-760; HLD; 760; 4; 6; 6; C-1; 30.06.2027 → "
                             "МТ-760; HLD; 761; 4; 6; 6; C-1; 30.06.2027"));

    // The mean of 766 and 768 is chosen to tell the two values apart: it is 7 from the old 760,
    // which would fail, and 6 from 761, which passes. The check is thus judged by the block as
    // last saved.
    Download check = samples::MakeDownload({{"HLD", 766, 0}, {"HLD", 768, 0}},
                                           QDateTime::currentDateTime(), "check");
    check.checkBlock = Hld760.id;
    const DownloadId id = Ok(store_->store(check));
    const auto checks = Ok(store_->journal({.kind = JournalKind::CheckMade}, 10));
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].downloadUuid, Ok(store_->load(id)).uuid);
    // 767 is 6 from 761, the value now certified: passed.
    EXPECT_EQ(JournalChangeText(checks[0]), QStringLiteral("МТ-760 (HLD 761): проверка пройдена"));
    EXPECT_EQ(JournalKindText(checks[0].kind), QStringLiteral("проверка прибора по мере"));
}

// The lambda puts "station" or "server" into the test's name in place of a bare index, so a
// failure tells which store it came from.
INSTANTIATE_TEST_SUITE_P(StationAndServer, ReferenceBlockStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "server" : "station"; });

TEST(ReferenceBlockUploadTest, ACheckReachesTheServerAsACheck) {
    testing::ServerDatabase database;
    QTemporaryDir dir;
    ArchiveStore local(dir.filePath(QStringLiteral("a.sqlite")),
                       {.station = QStringLiteral("bench-1")});
    Download check =
        samples::MakeDownload({{"HLD", 761, 0}}, QDateTime::currentDateTime(), "check");
    check.checkBlock = Hld760.id;
    const DownloadId id = Ok(local.store(check));
    // The uploader is given the path and the address rather than the open store, and works between
    // the two while the test goes on using local.
    Uploader uploader(local.path(), database.address(), {.station = QStringLiteral("bench-1")});
    uploader.start();
    // Uploading goes on in the background, so the server may be read once nothing is left waiting
    // here; looking earlier could find an empty list.
    ASSERT_TRUE(testing::WaitUntil([&] { return local.waitingCount().value() == 0; }));
    ArchiveStore there(database.address());
    const auto checks = Ok(there.list({.checks = true}, std::nullopt, 10));
    ASSERT_EQ(checks.size(), 1u);
    // Compared by uuid, which goes with the download to the server; the id returned by store() is
    // used with the local store alone.
    EXPECT_EQ(checks[0].uuid, Ok(local.load(id)).uuid);
    EXPECT_EQ(checks[0].checkBlock, Hld760.id);
    // The server must keep the check out of its batches as well, so the mark has to travel with
    // the download.
    EXPECT_TRUE(Ok(there.list({}, std::nullopt, 10)).empty());
}

// A block the station registers reaches the lab's server through its
// journal entry, replaced there when the station replaces it.
TEST(ReferenceBlockUploadTest, TheStationsBlocksReachTheServer) {
    testing::ServerDatabase database;
    QTemporaryDir dir;
    ArchiveStore local(dir.filePath(QStringLiteral("a.sqlite")),
                       {.station = QStringLiteral("bench-1")});
    ASSERT_TRUE(local.saveBlock(Hld760).ok());
    Uploader uploader(local.path(), database.address(), {.station = QStringLiteral("bench-1")});
    uploader.start();
    ArchiveStore there(database.address());
    // Blocks travel with the journal, so the sign of arrival is an empty journal queue, not
    // waitingCount(), which the download test waits on.
    ASSERT_TRUE(testing::WaitUntil([&] { return local.waitingJournal(10).value().empty(); }));
    EXPECT_EQ(Ok(there.blocks()), std::vector<ReferenceBlock>{Hld760});
    ReferenceBlock recertified = Hld760;
    recertified.certified = 761.5;
    // The certificate is kept as Windows-1251 bytes, and this one has no character assigned to it.
    // It must still arrive unchanged, or the comparison of whole blocks at the end fails.
    recertified.certificate =
        text::Cp1251("С-18 ") + '\x98';  // the byte Windows-1251 leaves undefined
    ASSERT_TRUE(local.saveBlock(recertified).ok());
    // Called after the save, so that the new entry is already in the journal when the running
    // uploader is prompted.
    uploader.nudge();
    ASSERT_TRUE(testing::WaitUntil([&] { return local.waitingJournal(10).value().empty(); }));
    // A list of exactly one block shows that the server replaced the earlier version by its id
    // instead of adding a second.
    EXPECT_EQ(Ok(there.blocks()), std::vector<ReferenceBlock>{recertified});
}

}  // namespace
}  // namespace archive
