// SPDX-License-Identifier: GPL-3.0-or-later
// Test objects with limits of their own, downloads that keep the limits
// they were judged by, deletion that keeps the download, and the journal
// of every later change: the same on the station's file and on the lab's
// PostgreSQL server.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include "archive/ArchiveSchema.h"
#include "archive/ArchiveStore.h"
#include "tests/archive/ArchiveFiles.h"
#include "tests/archive/ServerFixture.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using samples::MakeDownload;

// Designations and scale names are byte strings in Windows-1251, one byte a letter. Written as
// escapes, they do not depend on the encoding of the source file.
const std::string Shaft = "\xc2\xe0\xeb";                     // "Вал"
const std::string Gear = "\xd8\xe5\xf1\xf2\xe5\xf0\xed\xff";  // "Шестерня"

// A fixed offset of three hours instead of the machine's own zone, so the instants are the same
// wherever the tests run.
QDateTime Moscow(int day, int hour) {
    return QDateTime(QDate(2026, 4, day), QTime(hour, 0), QTimeZone(3 * 3600));
}

Download Batch(const std::vector<samples::Reading>& readings, int day,
               std::optional<std::string> object = std::nullopt) {
    // A reading is scale, raw number and decimals: {"HRC", 455, 1} is 45.5 HRC. All batches start
    // at nine, so the day alone decides their order in the list.
    Download download = MakeDownload(readings, Moscow(day, 9), "batch");
    // The name made up here differs from the names the tests register, which lets them see whether
    // a stored batch took the name of the known object.
    if (object) download.object = TestObject{*object, *object + " name"};
    return download;
}

template <typename T>
T Ok(const Outcome<T>& outcome) {
    // Marks the test as failed but lets it run on with an empty T, so T must have a default value.
    // The error is asked for only when there is one, because the message after EXPECT_TRUE is
    // built on failure alone.
    EXPECT_TRUE(outcome.ok()) << outcome.error().Message().toStdString();
    return outcome.ok() ? outcome.value() : T{};
}

class ObjectsAndJournalTest : public ::testing::TestWithParam<bool> {
protected:
    bool onServer() const { return GetParam(); }
    // Each call opens another store on the same file or server database. A second one under
    // another name acts as a colleague at work on the same archive, which is how the tests tell
    // apart who did what in the journal.
    std::unique_ptr<ArchiveStore> makeStore(QString user = QStringLiteral("ivanov")) {
        const StoreOptions options{.station = QStringLiteral("bench-1"), .user = user};
        if (onServer()) return std::make_unique<ArchiveStore>(database_.address(), options);
        return std::make_unique<ArchiveStore>(dir_.filePath(QStringLiteral("archive.sqlite")),
                                              options);
    }
    // Runs look on a connection of the test's own to the store's database.
    void withDatabase(const std::function<void(QSqlDatabase&)>& look) {
        // The test's own connection reaches the tables past the store, which is needed to lay out
        // an archive as an earlier layout had it.
        if (onServer())
            testing::WithServer(database_.address(), look);
        else
            testing::WithConnection(dir_.filePath(QStringLiteral("archive.sqlite")), look);
    }
    std::vector<DownloadSummary> lines(const ListFilter& filter) {
        return Ok(store_->list(filter, std::nullopt, 100));
    }
    Verdict verdictOf(DownloadId id) {
        // Takes the verdict from the list, as a user would see it, with deleted batches included
        // so that a deletion does not hide the line.
        for (const DownloadSummary& line : lines({.withDeleted = true}))
            if (line.id == id) return line.verdict;
        ADD_FAILURE() << "no line for " << id;
        return Verdict::NotJudged;
    }

    // The order of these three matters: store_ is initialised by makeStore(), which reads dir_ or
    // database_, so both must be declared before it. They are also destroyed after it, when the
    // store has already let go of its file or connection.
    QTemporaryDir dir_;
    testing::ServerDatabase database_;
    std::unique_ptr<ArchiveStore> store_ = makeStore();
};

TEST_P(ObjectsAndJournalTest, AnObjectsLimitsNeverReachAnotherObjectOrAStoredVerdict) {
    ASSERT_TRUE(Ok(store_->addObject({Shaft, "shaft"})));
    ASSERT_TRUE(Ok(store_->addObject({Gear, "gear"})));
    // addObject answers false for a designation already taken. That is a successful outcome and
    // not an error, hence Ok around it.
    EXPECT_FALSE(Ok(store_->addObject({Shaft, "another"})));  // one object per designation
    ASSERT_TRUE(store_->setObjectTolerance(Shaft, "HRC", {42.0, 50.0}).ok());
    ASSERT_TRUE(store_->setTolerance("HRC", {20.0, 30.0}).ok());  // for batches without an object

    // 45.5 lies within 42-50 and 51.2 does not. HB has no limits for this object, yet the batch is
    // Outside and not NotJudged: one reading outside settles it.
    const DownloadId shafts =
        Ok(store_->store(Batch({{"HRC", 455, 1}, {"HRC", 512, 1}, {"HB", 200, 0}}, 1, Shaft)));
    // Gear has no limits yet. The general 20-30 must not step in for them, or 45.5 would make this
    // batch Outside instead of NotJudged.
    const DownloadId gears = Ok(store_->store(Batch({{"HRC", 455, 1}, {"HRC", 600, 1}}, 2, Gear)));
    const DownloadId loose = Ok(store_->store(Batch({{"HRC", 250, 1}}, 3)));

    // Only the scales the batch has, only its own object's limits.
    EXPECT_EQ(Ok(store_->load(shafts)).limits, (ToleranceTable{{"HRC", {42.0, 50.0}}}));
    EXPECT_EQ(Ok(store_->load(gears)).limits, ToleranceTable{});
    EXPECT_EQ(Ok(store_->load(loose)).limits, (ToleranceTable{{"HRC", {20.0, 30.0}}}));
    EXPECT_EQ(Ok(store_->load(gears)).object, (TestObject{Gear, "gear"}));
    EXPECT_EQ(Ok(store_->load(shafts)).storedBy, QStringLiteral("ivanov"));
    EXPECT_EQ(verdictOf(shafts), Verdict::Outside);
    EXPECT_EQ(verdictOf(gears), Verdict::NotJudged);
    EXPECT_EQ(verdictOf(loose), Verdict::Within);

    // Later limits change nothing stored.
    ASSERT_TRUE(store_->setObjectTolerance(Shaft, "HRC", {40.0, 60.0}).ok());
    ASSERT_TRUE(store_->setObjectTolerance(Gear, "HRC", {50.0, 55.0}).ok());
    ASSERT_TRUE(store_->setTolerance("HRC", {}).ok());
    EXPECT_EQ(verdictOf(shafts), Verdict::Outside);
    EXPECT_EQ(verdictOf(gears), Verdict::NotJudged);
    EXPECT_EQ(verdictOf(loose), Verdict::Within);
    EXPECT_EQ(Ok(store_->load(shafts)).limits, (ToleranceTable{{"HRC", {42.0, 50.0}}}));
    // The next shafts get the new limits.
    const DownloadId nextShafts = Ok(store_->store(Batch({{"HRC", 512, 1}}, 4, Shaft)));
    // The same 51.2 that was outside for the first shafts is within the 40-60 in force when this
    // batch was stored.
    EXPECT_EQ(verdictOf(nextShafts), Verdict::Within);
    EXPECT_EQ(Ok(store_->objectTolerances(Shaft)), (ToleranceTable{{"HRC", {40.0, 60.0}}}));
}

TEST_P(ObjectsAndJournalTest, ObjectsAreFoundByAFewLettersInAnyCase) {
    for (const TestObject& object :
         {TestObject{"12-34", Shaft}, TestObject{"12-35", Gear}, TestObject{"7-1", "Flange"}})
        ASSERT_TRUE(Ok(store_->addObject(object)));
    auto designations = [&](const QString& letters) {
        std::vector<std::string> found;
        for (const TestObject& object : Ok(store_->objects(letters, 10)))
            found.push_back(object.designation);
        return found;
    };
    // The letters are looked for in the designation and in the name alike: "12-3" finds two
    // designations, while "ВАЛ" finds 12-34 through its name. Case is ignored for Cyrillic too,
    // which a plain ASCII comparison would miss.
    EXPECT_EQ(designations(QStringLiteral("12-3")), (std::vector<std::string>{"12-34", "12-35"}));
    EXPECT_EQ(designations(QStringLiteral("ВАЛ")), (std::vector<std::string>{"12-34"}));
    EXPECT_EQ(designations(QStringLiteral("flan")), (std::vector<std::string>{"7-1"}));
    EXPECT_EQ(designations(QString()).size(), 3u);
    // The percent sign is searched for as a character. Taken as the wildcard of SQL's LIKE it
    // would match all three objects.
    EXPECT_TRUE(designations(QStringLiteral("%")).empty());
    EXPECT_EQ(store_->setObjectTolerance("99", "HRC", {1.0, 2.0}).error().problem,
              Problem::NotFound);
}

// "Вал-7" typed again in another case or with spaces around it is the same
// object: its batches are stored under it, judged by its limits and found
// by the filter whichever way the designation is typed.
TEST_P(ObjectsAndJournalTest, ADesignationMatchesWhateverItsCaseAndTheSpacesAroundIt) {
    const std::string shaft7 = "\xc2\xe0\xeb-7";  // "Вал-7"
    ASSERT_TRUE(Ok(store_->addObject({shaft7, "shaft"})));
    ASSERT_TRUE(store_->setObjectTolerance(shaft7, "HRC", {42.0, 50.0}).ok());
    // Every spelling, the registered one included, must lead to the one object: adding it again is
    // refused, a batch stored under it gets the object's limits, and the filter finds the batches
    // of all four.
    const std::string typed[] = {
        shaft7,
        "\xe2\xe0\xeb-7 ",     // "вал-7 "
        " \xc2\xc0\xcb-7",     // " ВАЛ-7"
        "\t\xe2\xe0\xeb-7\t",  // tabs around it
    };
    std::vector<DownloadId> stored;
    for (const std::string& designation : typed) {
        SCOPED_TRACE(designation);
        EXPECT_FALSE(Ok(store_->addObject({designation, "another"})));
        const DownloadId id = Ok(store_->store(Batch({{"HRC", 455, 1}}, 1, designation)));
        // The batch takes the registered spelling and name, not the designation as typed or the
        // name that Batch made up from it.
        EXPECT_EQ(Ok(store_->load(id)).object, (TestObject{shaft7, "shaft"}));
        EXPECT_EQ(verdictOf(id), Verdict::Within);
        // The list shows the newest first. All four batches have the same time, so the one stored
        // later must come first, and the expected order is built by inserting at the front.
        stored.insert(stored.begin(), id);
    }
    for (const std::string& designation : typed) {
        SCOPED_TRACE(designation);
        std::vector<DownloadId> found;
        for (const DownloadSummary& line : lines({.object = designation})) found.push_back(line.id);
        EXPECT_EQ(found, stored);
        ASSERT_TRUE(store_->setObject(stored.back(), designation).ok());
    }
    // Four batches stored under four spellings have added no further object.
    EXPECT_EQ(Ok(store_->objects(QString(), 10)).size(), 1u);
    // A new designation is kept without the spaces typed around it.
    const DownloadId flange = Ok(store_->store(Batch({{"HRC", 455, 1}}, 2, std::string(" 7-1 "))));
    EXPECT_EQ(Ok(store_->load(flange)).object->designation, "7-1");
}

TEST_P(ObjectsAndJournalTest, ADesignationThatReadsLikeAKnownObjectsIsNamedAsSimilar) {
    const TestObject shaft7{text::Cp1251("Вал-7"), "shaft"};
    ASSERT_TRUE(Ok(store_->addObject(shaft7)));
    ASSERT_TRUE(Ok(store_->addObject({text::Cp1251("КВ-101"), "crankshaft"})));
    // Case, spaces, punctuation and Latin letters that look like Cyrillic ones do not count when
    // designations are compared. A designation that already matches the object gives nothing,
    // because then it is the object and not a lookalike. The rest must agree in full: "Вал-71" is
    // not similar to "Вал-7".
    const struct {
        std::string typed;
        std::optional<std::string> similar;
    } cases[] = {
        {text::Cp1251("Вал-7"), std::nullopt},    // the object itself
        {text::Cp1251(" вал-7 "), std::nullopt},  // the same, as typed
        {text::Cp1251("Вал 7"), shaft7.designation},
        {text::Cp1251("ВАЛ7"), shaft7.designation},
        {text::Cp1251("вал_7."), shaft7.designation},
        {"KB-101", text::Cp1251("КВ-101")},  // Latin K and B
        {text::Cp1251("Вал-8"), std::nullopt},
        {text::Cp1251("Вал-71"), std::nullopt},
        {"-", std::nullopt},  // nothing to read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto found = Ok(store_->similarObject(c.typed));
        // Only designations are compared, and an object not found becomes nullopt, the same as in
        // the table.
        EXPECT_EQ(found ? std::optional(found->designation) : std::nullopt, c.similar);
    }
}

// The list names the scales a download not judged has no limits for, in
// the order they were measured; readings without a value name none.
TEST_P(ObjectsAndJournalTest, TheListNamesTheScalesNotJudged) {
    ASSERT_TRUE(Ok(store_->addObject({Shaft, "shaft"})));
    ASSERT_TRUE(store_->setObjectTolerance(Shaft, "HRC", {42.0, 50.0}).ok());
    // HV is measured twice but named once, at its first place before HB. HRC has limits, and HL is
    // the reading without a value, so neither of them is named.
    Ok(store_->store(Batch({{"HV", 300, 0}, {"HRC", 455, 1}, {"HB", 200, 0}, {"HV", 310, 0},
                            {"HL", 700, 3}},
                           1, Shaft)));
    Ok(store_->store(Batch({{"HRC", 455, 1}}, 2, Shaft)));
    Ok(store_->store(Batch({{"HRC", 555, 1}, {"HB", 200, 0}}, 3, Shaft)));
    const auto lines = Ok(store_->list({}, std::nullopt, 10));
    ASSERT_EQ(lines.size(), 3u);
    // Outside whatever else it holds, within, and not judged.
    EXPECT_EQ(lines[0].unjudgedScales, std::vector<std::string>{});
    EXPECT_EQ(lines[1].unjudgedScales, std::vector<std::string>{});
    EXPECT_EQ(lines[2].verdict, Verdict::NotJudged);
    // Of the three batches only this one is not judged. The one with 55.5 HRC has an HB reading
    // without limits as well, but its verdict is settled and it names no scales.
    EXPECT_EQ(lines[2].unjudgedScales, (std::vector<std::string>{"HV", "HB"}));
}

TEST_P(ObjectsAndJournalTest, TheListFiltersByObjectScaleAndVerdict) {
    ASSERT_TRUE(Ok(store_->addObject({Shaft, "shaft"})));
    ASSERT_TRUE(store_->setObjectTolerance(Shaft, "HRC", {42.0, 50.0}).ok());
    ASSERT_TRUE(store_->setObjectTolerance(Shaft, "HB", {150.0, 250.0}).ok());
    const DownloadId outside = Ok(store_->store(Batch({{"HRC", 512, 1}}, 1, Shaft)));
    const DownloadId within = Ok(store_->store(Batch({{"HRC", 455, 1}, {"HB", 200, 0}}, 2, Shaft)));
    // Neither an object nor general limits: this batch has nothing to be judged by.
    const DownloadId loose = Ok(store_->store(Batch({{"HB", 210, 0}}, 3)));
    // Within on the scales judged, but HV has no limits: not judged.
    const DownloadId partly = Ok(store_->store(Batch({{"HRC", 455, 1}, {"HV", 300, 0}}, 4, Shaft)));
    auto ids = [&](const ListFilter& filter) {
        std::vector<DownloadId> found;
        for (const DownloadSummary& line : lines(filter)) found.push_back(line.id);
        return found;
    };
    // A field left out does not filter. An empty object is different from none: it asks for the
    // batches that have no object. A scale matches a batch with any reading on it, and several
    // fields must all hold. The lists are in order, newest first.
    const struct {
        ListFilter filter;
        std::vector<DownloadId> expected;
    } cases[] = {
        {{}, {partly, loose, within, outside}},
        {{.object = Shaft}, {partly, within, outside}},
        {{.object = std::string()}, {loose}},
        {{.object = Gear}, {}},
        {{.scale = "HB"}, {loose, within}},
        {{.verdict = Verdict::Outside}, {outside}},
        {{.verdict = Verdict::Within}, {within}},
        {{.verdict = Verdict::NotJudged}, {partly, loose}},
        {{.object = Shaft, .scale = "HB", .verdict = Verdict::Within}, {within}},
        {{.object = Shaft, .verdict = Verdict::NotJudged}, {partly}},
    };
    for (const auto& each : cases) EXPECT_EQ(ids(each.filter), each.expected);
    const auto line = lines({.verdict = Verdict::Outside});
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].object, Shaft);
    // The list and the loaded download must give the same uuid, as the journal is looked up by it.
    EXPECT_EQ(line[0].uuid, Ok(store_->load(outside)).uuid);
}

TEST_P(ObjectsAndJournalTest, ADeletedBatchIsKeptJournaledWithItsReasonAndRestored) {
    const DownloadId id = Ok(store_->store(Batch({{"HRC", 455, 1}}, 1)));
    const QString uuid = Ok(store_->load(id)).uuid;
    // A reason of spaces alone counts as no reason.
    for (const QString& none : {QString(), QStringLiteral("  ")}) {
        const auto refused = store_->markDeleted(id, none);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().problem, Problem::ReasonMissing);
    }
    // The two refusals have left no trace: the batch is still listed and the journal is empty.
    EXPECT_EQ(lines({}).size(), 1u);
    EXPECT_TRUE(Ok(store_->journal({}, 10)).empty());

    ASSERT_TRUE(store_->markDeleted(id, QStringLiteral("образец перепутан")).ok());
    EXPECT_TRUE(lines({}).empty());
    const auto shown = lines({.withDeleted = true});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].deleted);
    // Deletion only marks the batch. It disappears from the plain list but can still be loaded
    // with its results.
    EXPECT_EQ(Ok(store_->load(id)).results.size(), 1u);  // kept whole

    // The batch is restored through another user's store, so the journal has to take the name from
    // the store that made the change and not from the one that saved the batch.
    auto other = makeStore(QStringLiteral("petrov"));
    EXPECT_EQ(other->restore(id, QStringLiteral(" ")).error().problem, Problem::ReasonMissing);
    EXPECT_TRUE(lines({}).empty());
    ASSERT_TRUE(other->restore(id, QStringLiteral("образец тот")).ok());
    EXPECT_EQ(lines({}).size(), 1u);
    EXPECT_FALSE(lines({})[0].deleted);

    const auto entries = Ok(store_->journal({.downloadUuid = uuid}, 10));
    // One entry for the deletion and one for the restoring; the three attempts without a reason
    // are not among them.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, JournalKind::Restored);  // newest first
    EXPECT_EQ(entries[0].who, QStringLiteral("petrov"));
    EXPECT_EQ(entries[1].kind, JournalKind::Deleted);
    EXPECT_EQ(entries[1].reason, QStringLiteral("образец перепутан"));
    EXPECT_EQ(entries[1].who, QStringLiteral("ivanov"));
    EXPECT_EQ(entries[1].station, QStringLiteral("bench-1"));
    EXPECT_EQ(entries[1].after, QStringLiteral("{\"deleted\":true}"));
    // With a reason given, the only thing left to refuse is the unknown id.
    EXPECT_EQ(store_->markDeleted(99, QStringLiteral("x")).error().problem, Problem::NotFound);
}

// Once a protocol has been issued, a change to its download needs a reason.
// Refused, nothing changes and the next issue reprints what was issued;
// given, the journal keeps it and the next issue is revision 2, saying when
// the first was issued and why it was replaced. A deleted download's
// protocol is withdrawn and gets no revision.
TEST_P(ObjectsAndJournalTest, AChangeAfterAProtocolNeedsAReasonAndMakesTheNextRevision) {
    ASSERT_TRUE(Ok(store_->addObject({Shaft, "shaft"})));
    enum class Change { Limits, Object, Deletion, Restoring };
    // One call for four kinds of change, so that the loop below can put each through the same
    // steps. Restoring leaves the switch and is done by the last return, which gives every path a
    // result.
    const auto apply = [&](Change change, DownloadId id, const QString& reason) {
        switch (change) {
            case Change::Limits:
                return store_->setLimits(id, {{"HRC", {40.0, 50.0}}}, reason);
            case Change::Object:
                return store_->setObject(id, Shaft, reason);
            case Change::Deletion:
                return store_->markDeleted(id, reason);
            case Change::Restoring:
                break;
        }
        return store_->restore(id, reason);
    };
    const auto lineOf = [&](DownloadId id) {
        for (const DownloadSummary& line : lines({.withDeleted = true}))
            if (line.id == id) return line;
        ADD_FAILURE() << "no line for " << id;
        return DownloadSummary{};
    };
    int day = 1;
    // Eight passes, each with a batch and a protocol of its own on a day of its own, so no pass
    // sees the changes of another.
    for (const Change change :
         {Change::Limits, Change::Object, Change::Deletion, Change::Restoring}) {
        for (const bool withReason : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "change " << static_cast<int>(change)
                         << (withReason ? " with" : " without") << " a reason");
            ++day;
            const DownloadId id = Ok(store_->store(Batch({{"HRC", 455, 1}}, day)));
            const ProtocolIssue first =
                Ok(store_->issueProtocol(id, Moscow(day, 10), {}, QStringLiteral("as issued")));
            // A batch can only be restored once it is deleted. This is done before the state is
            // recorded, so the deletion and its journal entry already belong to "before".
            if (change == Change::Restoring) {
                ASSERT_TRUE(store_->markDeleted(id, QStringLiteral("образец перепутан")).ok());
            }
            const Download before = Ok(store_->load(id));
            const bool deletedBefore = lineOf(id).deleted;
            // Counted after the protocol was issued and after any deletion, so that the change
            // under test must add exactly one entry, or none when it is refused.
            const size_t journaled = Ok(store_->journal({.downloadUuid = before.uuid}, 100)).size();
            const QString reason = withReason ? QStringLiteral("по чертежу изм. Б") : QString();
            const Outcome<Done> changed = apply(change, id, reason);
            const auto entries = Ok(store_->journal({.downloadUuid = before.uuid}, 100));
            if (!withReason) {
                ASSERT_FALSE(changed.ok());
                EXPECT_EQ(changed.error().problem, Problem::ReasonMissing);
                EXPECT_EQ(Ok(store_->load(id)).limits, before.limits);
                EXPECT_EQ(Ok(store_->load(id)).object, before.object);
                EXPECT_EQ(lineOf(id).deleted, deletedBefore);
                EXPECT_EQ(entries.size(), journaled);
                // The refused restoring leaves the batch deleted, and a deleted batch gets no
                // protocol, so there is no reprint to check.
                if (deletedBefore) continue;
                const ProtocolIssue again =
                    Ok(store_->issueProtocol(id, Moscow(day, 11), {}, QStringLiteral("as now")));
                EXPECT_TRUE(again.reprint);
                EXPECT_EQ(again.revision, 1);
                // The text handed in now is ignored: with nothing changed since, the protocol
                // comes out as it was frozen at its first issue.
                EXPECT_EQ(again.frozen, QStringLiteral("as issued"));
                continue;
            }
            ASSERT_TRUE(changed.ok()) << changed.error().Message().toStdString();
            ASSERT_EQ(entries.size(), journaled + 1);
            EXPECT_EQ(entries[0].reason, reason);
            // After a deletion there is no next revision. Issuing is refused, and the list keeps
            // the number at revision 1 with the protocol marked as withdrawn.
            if (change == Change::Deletion) {
                EXPECT_EQ(store_->issueProtocol(id, Moscow(day, 11), {}, {}).error().problem,
                          Problem::Deleted);
                EXPECT_EQ(lineOf(id).protocol, (ProtocolState{first.number, 1, true}));
                continue;
            }
            const ProtocolIssue next =
                Ok(store_->issueProtocol(id, Moscow(day, 11), {}, QStringLiteral("as now")));
            // A revision keeps the number of the protocol and counts up. It freezes the new text
            // and carries the time of the issue it replaces, ten o'clock on the same day.
            EXPECT_EQ(next.number, first.number);
            EXPECT_EQ(next.revision, 2);
            EXPECT_FALSE(next.reprint);
            EXPECT_EQ(next.frozen, QStringLiteral("as now"));
            EXPECT_EQ(next.replacedIssued, std::optional(Moscow(day, 10).toUTC()));
            // Two changes came between the issues here, the deletion and the restoring, so their
            // reasons are joined in the order they were given.
            EXPECT_EQ(next.reason, change == Change::Restoring
                                       ? QStringLiteral("образец перепутан; по чертежу изм. Б")
                                       : reason);
            EXPECT_EQ(lineOf(id).protocol, (ProtocolState{first.number, 2, false}));
            // Nothing has changed since revision 2, so a third issue does not make a revision 3.
            // It reprints the second with its text and its reason.
            const ProtocolIssue reprint =
                Ok(store_->issueProtocol(id, Moscow(day, 12), {}, QStringLiteral("later")));
            EXPECT_TRUE(reprint.reprint);
            EXPECT_EQ(reprint.revision, 2);
            EXPECT_EQ(reprint.frozen, QStringLiteral("as now"));
            EXPECT_EQ(reprint.reason, next.reason);
        }
    }
    // A download without a protocol changes without a reason.
    const DownloadId plain = Ok(store_->store(Batch({{"HRC", 455, 1}}, 20)));
    EXPECT_TRUE(store_->setLimits(plain, {{"HRC", {40.0, 50.0}}}).ok());
    EXPECT_TRUE(store_->setObject(plain, Shaft).ok());
}

TEST_P(ObjectsAndJournalTest, SettingABatchsObjectOrLimitsIsJournaledBeforeAndAfter) {
    ASSERT_TRUE(Ok(store_->addObject({"12-34", "shaft"})));
    const DownloadId id = Ok(store_->store(Batch({{"HRC", 512, 1}, {"HB", 200, 0}}, 1)));
    EXPECT_EQ(verdictOf(id), Verdict::NotJudged);

    ASSERT_TRUE(store_->setObject(id, "12-34").ok());
    EXPECT_EQ(Ok(store_->load(id)).object, (TestObject{"12-34", "shaft"}));
    // Setting the object afterwards does not fetch limits: the batch keeps the empty table it was
    // stored with.
    EXPECT_EQ(verdictOf(id), Verdict::NotJudged);  // its limits stay as they were
    // Here an unknown designation is an error, whereas storing a batch under a new one adds the
    // object.
    EXPECT_EQ(store_->setObject(id, "nothing").error().problem, Problem::NotFound);

    // Limits for scales the batch does not have are not kept.
    ASSERT_TRUE(store_->setLimits(id, {{"HRC", {42.0, 50.0}}, {"HRB", {1.0, 2.0}}}).ok());
    EXPECT_EQ(Ok(store_->load(id)).limits, (ToleranceTable{{"HRC", {42.0, 50.0}}}));
    EXPECT_EQ(verdictOf(id), Verdict::Outside);
    // Nothing outside, but HB has no limits: not judged as a whole.
    ASSERT_TRUE(store_->setLimits(id, {{"HRC", {42.0, std::nullopt}}}).ok());
    EXPECT_EQ(verdictOf(id), Verdict::NotJudged);
    ASSERT_TRUE(store_->setLimits(id, {{"HRC", {42.0, std::nullopt}}}).ok());  // no change
    ASSERT_TRUE(store_->setObject(id, std::nullopt).ok());

    const auto entries = Ok(store_->journal({}, 10));
    // Five successful changes but four entries: setting the same limits a second time succeeds and
    // is not journaled, and neither is the attempt with the unknown object.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].kind, JournalKind::ObjectSet);
    EXPECT_EQ(entries[3].before, QStringLiteral("{\"object\":null}"));
    EXPECT_EQ(entries[3].after,
              QStringLiteral("{\"object\":{\"designation\":\"12-34\",\"name\":\"shaft\"}}"));
    EXPECT_EQ(entries[2].kind, JournalKind::LimitsSet);
    // The verdict is journaled with the limits, so an entry shows what the change meant for the
    // batch. A limit that is open on one side is written as null.
    EXPECT_EQ(entries[2].before, QStringLiteral("{\"limits\":{},\"verdict\":\"not-judged\"}"));
    EXPECT_EQ(entries[2].after, QStringLiteral("{\"limits\":{\"HRC\":{\"lower\":42,\"upper\":50}},"
                                               "\"verdict\":\"outside\"}"));
    EXPECT_EQ(entries[1].after,
              QStringLiteral("{\"limits\":{\"HRC\":{\"lower\":42,\"upper\":null}},"
                             "\"verdict\":\"not-judged\"}"));
    EXPECT_EQ(entries[0].kind, JournalKind::ObjectSet);
    EXPECT_EQ(entries[0].after, QStringLiteral("{\"object\":null}"));
    EXPECT_EQ(Ok(store_->journal({.kind = JournalKind::LimitsSet}, 10)).size(), 2u);
}

TEST_P(ObjectsAndJournalTest, ScaleExchangesAndProtocolsAreJournaled) {
    // 76 bytes running down from 0xff to 0xb4. None of them is ASCII and together they are not
    // valid UTF-8, so a store that passed the record through text would not give it back
    // unchanged.
    QByteArray record(76, '\0');
    for (int i = 0; i < 76; ++i) record[i] = static_cast<char>(0xff - i);
    ASSERT_TRUE(store_
                    ->journalScaleExchange(JournalKind::ScaleWritten, QStringLiteral("COM2"),
                                           QStringLiteral("записана"), record)
                    .ok());
    ASSERT_TRUE(store_
                    ->journalScaleExchange(JournalKind::ScalesRead, QStringLiteral("COM1"),
                                           QStringLiteral("прочитаны"), record + record)
                    .ok());
    const DownloadId id = Ok(store_->store(Batch({{"HRC", 455, 1}}, 1)));
    ASSERT_TRUE(store_->issueProtocol(id, Moscow(1, 10), QStringLiteral("ЛНК2"), {}).ok());

    const auto written = Ok(store_->journal({.kind = JournalKind::ScaleWritten}, 10));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].records, record);
    EXPECT_EQ(written[0].port, QStringLiteral("COM2"));
    EXPECT_EQ(written[0].outcome, QStringLiteral("записана"));
    EXPECT_EQ(written[0].who, QStringLiteral("ivanov"));
    // An exchange of scales concerns the device and no batch, so the entry names no download,
    // unlike that of the issued protocol below.
    EXPECT_TRUE(written[0].downloadUuid.isEmpty());
    EXPECT_EQ(Ok(store_->journal({.kind = JournalKind::ScalesRead}, 10))[0].records.size(), 152);
    const auto issued = Ok(store_->journal({.kind = JournalKind::ProtocolIssued}, 10));
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].downloadUuid, Ok(store_->load(id)).uuid);
    // The first protocol under this prefix gets number 1. The frozen text is not part of the
    // entry.
    EXPECT_EQ(
        issued[0].after,
        QStringLiteral("{\"prefix\":\"ЛНК2\",\"protocol\":1,\"reprint\":false,\"revision\":1}"));
}

TEST_P(ObjectsAndJournalTest, AnArchiveOfTheLastLayoutKeepsEveryBatchAndTheLimitsThatApplied) {
    constexpr int lastLayout = 5;
    // The fixture has already opened a store with the current layout. It must be closed before the
    // tables are laid out anew on another connection.
    store_.reset();
    withDatabase([&](QSqlDatabase& db) {
        testing::MakeLayoutAtVersion(db, onServer() ? PostgresDialect() : SqliteDialect(),
                                     lastLayout);
        QSqlQuery query(db);
        // General limits, the only kind this test puts in the old archive: HRC 40-50 and HRB 1-2.
        // No batch here has HRB, so that pair must stay in the general table and reach no batch.
        for (const char* scale : {"HRC", "HRB"}) {
            query.prepare(QStringLiteral("INSERT INTO tolerances VALUES (?, ?, ?)"));
            query.addBindValue(QByteArray(scale));
            query.addBindValue(scale == std::string("HRC") ? 40.0 : 1.0);
            query.addBindValue(scale == std::string("HRC") ? 50.0 : 2.0);
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        // All readings have one decimal, so these are 45.5 and 55.5 HRC and 20.0 HB: one within
        // the limits, one outside, one on a scale without any.
        const struct {
            int id;
            const char* scale;
            int reading;
        } rows[] = {// ids as the database gives them, in this order
                    {1, "HRC", 455},
                    {2, "HRC", 555},
                    {3, "HB", 200}};
        for (const auto& row : rows) {
            query.prepare(QStringLiteral(
                "INSERT INTO downloads (utc_ms, local_time, port_name, device_path,"
                " description, operator, inspection_date, raw_bytes, ending, result_count,"
                " scales, search_text, uuid, station) VALUES (?,"
                " '2026-03-02T09:00:07.250+03:00', ?, ?, ?, ?, ?, ?, 'complete', 1, ?, 'old',"
                " ?, 'bench-1')"));
            // The base is 06:00:07.250 UTC, the same instant as the local time in the statement.
            // Adding the id sets the batches a millisecond apart, which fixes their order in the
            // list.
            query.addBindValue(qint64{1772431207250} + row.id);
            for (const char* bytes : {"COM1", "", "old", "", ""})
                query.addBindValue(QByteArray(bytes, qstrlen(bytes)).append("", 0));
            query.addBindValue(QByteArray("raw"));
            query.addBindValue(QByteArray(row.scale));
            query.addBindValue(QStringLiteral("00000000-0000-0000-0000-00000000000%1").arg(row.id));
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
            query.prepare(QStringLiteral("INSERT INTO results VALUES (?, 1, ?, ?, 1, ?)"));
            query.addBindValue(row.id);
            query.addBindValue(QByteArray(row.scale));
            query.addBindValue(row.reading);
            query.addBindValue(QByteArray::number(row.reading / 10.0, 'f', 1));
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        // Number 7 for download 1, with no prefix and no revision in the row. After the upgrade it
        // must read as revision 1 with an empty prefix.
        ASSERT_TRUE(
            query.exec(QStringLiteral("INSERT INTO protocols VALUES (7, 1, 1772431207250)")));
    });
    // Opening the archive brings it up to the current layout; all that follows checks what became
    // of the old rows.
    store_ = makeStore();

    // Each old batch gets its own copy of the general limits for the scales it has and is judged
    // by them: 45.5 within 40-50, 55.5 outside, HB without limits.
    const struct {
        DownloadId id;
        ToleranceTable limits;
        Verdict verdict;
    } expected[] = {{1, {{"HRC", {40.0, 50.0}}}, Verdict::Within},
                    {2, {{"HRC", {40.0, 50.0}}}, Verdict::Outside},
                    {3, {}, Verdict::NotJudged}};
    for (const auto& each : expected) {
        const Download download = Ok(store_->load(each.id));
        EXPECT_EQ(download.limits, each.limits) << each.id;
        EXPECT_EQ(download.results.size(), 1u);
        EXPECT_EQ(download.description, "old");
        EXPECT_FALSE(download.object);
        // The old row did not say who stored it, so the name stays empty and is not filled with
        // that of the user who opened the archive.
        EXPECT_TRUE(download.storedBy.isEmpty());
        EXPECT_EQ(verdictOf(each.id), each.verdict) << each.id;
    }
    EXPECT_EQ(lines({}).size(), 3u);
    // The third line is the oldest batch, id 1, the one that has the protocol.
    EXPECT_EQ(lines({})[2].protocol, (ProtocolState{{{}, 7}, 1, false}));
    EXPECT_EQ(Ok(store_->tolerances()),
              (ToleranceTable{{"HRB", {1.0, 2.0}}, {"HRC", {40.0, 50.0}}}));
    // And they go on as the limits of new batches without an object.
    const DownloadId next = Ok(store_->store(Batch({{"HRC", 555, 1}}, 9)));
    EXPECT_EQ(verdictOf(next), Verdict::Outside);
    // Neither the upgrade nor the storing of a new batch counts as a change to be journaled.
    EXPECT_TRUE(Ok(store_->journal({}, 10)).empty());
}

// Every test above runs twice, with false on a file and with true on a server database, and the
// name it gets here tells which of the two failed.
INSTANTIATE_TEST_SUITE_P(BothStores, ObjectsAndJournalTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Server" : "File";
                         });

}  // namespace
}  // namespace archive
