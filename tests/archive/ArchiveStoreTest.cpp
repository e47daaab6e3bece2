// SPDX-License-Identifier: GPL-3.0-or-later
// Storing, listing, loading and removing downloads, tolerances, the file's
// location and its layout versions, on real SQLite files.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <map>

#include "archive/ArchiveSchema.h"
#include "archive/ArchiveStore.h"
#include "archive/StoredColumns.h"
#include "tests/archive/ArchiveFiles.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using samples::MakeDownload;
using testing::QueryValue;

// The fixed three-hour offset keeps the result independent of the machine's time zone, and the odd
// 7.250 seconds make a lost millisecond or offset show up. Moscow(3, 10) is
// 2026-03-03T10:00:07.250+03:00, which is 07:00:07.250 UTC.
QDateTime Moscow(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, 7, 250), QTimeZone(3 * 3600));
}

// Each test gets a new fixture and so a folder of its own, deleted with dir_. No archive exists at
// path_ until a test writes or opens one, so ids start at 1.
class ArchiveStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // Must stay declared after dir_: members are initialised in declaration order, and the path is
    // built from the folder.
    QString path_ = dir_.filePath(QStringLiteral("archive.sqlite"));
};

using testing::ExpectSameDownload;

TEST_F(ArchiveStoreTest, LoadGivesBackEveryByteStored) {
    // Windows-1251 texts with bytes above 0x7f, a four-byte name without a
    // zero, a negative reading, and a partial record the line broke off in.
    Download cut = MakeDownload({{"HRC", 455, 1}, {"\xd2\xc2\xc5\xd0", -5, 2}, {"HB", 32767, 0}},
                                Moscow(14, 9, 30), "\xcf\xe0\xf0\xf2\xe8\xff; \"7\"\r\n\xff",
                                "\xc8\xe2\xe0\xed\xee\xe2 \xc8.\xc8.");
    // The explicit length keeps the trailing zero byte; built from the bare literal, the array
    // would end after "HR".
    cut.rawBytes += QByteArray("HR\0", 3);
    cut.end = DownloadEnd::SilentMidRecord;
    cut.devicePath = "/dev/pts/7";
    Download empty = MakeDownload({}, Moscow(15, 0), "", "");
    // Covers the other extreme: a download without a single raw byte, without results and with
    // empty texts.
    empty.rawBytes.clear();
    empty.end = DownloadEnd::Cancelled;

    ArchiveStore store(path_);
    // The order matters: cut goes first into a new file and gets id 1, the id loaded through the
    // second connection below.
    for (const Download& download : {cut, empty}) {
        const auto id = store.store(download);
        ASSERT_TRUE(id.ok()) << id.error().Message().toStdString();
        const auto loaded = store.load(id.value());
        ASSERT_TRUE(loaded.ok()) << loaded.error().Message().toStdString();
        EXPECT_EQ(loaded.value().id, id.value());
        ExpectSameDownload(download, loaded.value());
    }
    // Another connection, after this one closed, reads the same.
    const auto reread = ArchiveStore(path_).load(1);
    ASSERT_TRUE(reread.ok());
    ExpectSameDownload(cut, reread.value());
}

TEST_F(ArchiveStoreTest, EveryEndingReadsBack) {
    ArchiveStore store(path_);
    // The endings are listed by hand, so a new DownloadEnd value is covered only once it is added
    // here.
    for (const DownloadEnd end :
         {DownloadEnd::Complete, DownloadEnd::SilentMidRecord, DownloadEnd::HangUp,
          DownloadEnd::Cancelled, DownloadEnd::CapReached}) {
        Download download = MakeDownload({{"HV", 300, 0}}, Moscow(1, 12));
        download.end = end;
        const auto id = store.store(download);
        ASSERT_TRUE(id.ok());
        EXPECT_EQ(store.load(id.value()).value().end, end);
    }
}

// Four downloads that get the ids 1 to 4 in the order stored, while their days run 3, 1, 5, 2.
// Newest first is therefore 3, 1, 4, 2. The tests below rely on these ids, and on the result
// counts 3, 1, 0 and 2, so a change to the table changes their expected values too.
class ArchiveListTest : public ArchiveStoreTest {
protected:
    void SetUp() override {
        // Stored out of time order, to see the list order by time.
        const struct {
            int day, hour;
            // Where a digit follows a hex escape, the literal is split in two. An escape takes in
            // every hex digit after it, so "\xb9" and "1" written together would be one escape too
            // large for a char.
            const char* description;
            const char* operatorName;
            std::vector<samples::Reading> readings;
        } downloads[] = {
            {3,
             10,
             "\xc2\xe0\xeb \xb9"
             "1",
             "\xc8\xc2\xc0\xcd\xce\xc2",
             {{"HRC", 455, 1}, {"HB", 200, 0}, {"HRC", 450, 1}}},
            {1, 10, "Shaft", "\xcf\xe5\xf2\xf0\xee\xe2", {{"HB", 201, 0}}},
            {5,
             8,
             "\xe2\xe0\xeb \xb9"
             "2",
             "Smith",
             {}},
            {2, 23, "Gear", "\xe8\xe2\xe0\xed\xee\xe2\xe0", {{"HV", 320, 0}, {"HV", 321, 0}}},
        };
        for (const auto& each : downloads) {
            // A fatal failure here also keeps the test body from running, so no test works on a
            // half-filled archive.
            ASSERT_TRUE(store_
                            .store(MakeDownload(each.readings, Moscow(each.day, each.hour),
                                                each.description, each.operatorName))
                            .ok());
        }
    }

    // Returns the descriptions in list order, so callers check the order as well as the selection.
    // The limit of 100 is far above the four stored rows, so one page holds everything.
    std::vector<std::string> Descriptions(const ListFilter& filter) {
        const auto page = store_.list(filter, std::nullopt, 100);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so
        // compile only in void functions.
        EXPECT_TRUE(page.ok());
        std::vector<std::string> descriptions;
        for (const auto& summary : page.value()) descriptions.push_back(summary.description);
        return descriptions;
    }

    // The base class is built first and destroyed last, so path_ is ready here and the store is
    // gone before dir_ deletes the folder.
    ArchiveStore store_{path_};
};

// A page continues from the position of the last row already seen. The first page holds ids 3, 1
// and 4; the second starts after 4 and holds only 2. If the position counted as part of the next
// page, id 4 would appear twice.
TEST_F(ArchiveListTest, PagesRunNewestFirstWithoutGapsOrRepeats) {
    const auto first = store_.list({}, std::nullopt, 3);
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(first.value().size(), 3u);
    const auto rest = store_.list({}, first.value().back().position(), 3);
    ASSERT_TRUE(rest.ok());
    ASSERT_EQ(rest.value().size(), 1u);
    std::vector<int64_t> ids;
    for (const auto& page : {first.value(), rest.value()})
        for (const auto& summary : page) ids.push_back(summary.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 1, 4, 2}));

    // Index 1 is the second row, id 1, measured on the 3rd. It has readings on two scales, one of
    // them repeated.
    const DownloadSummary& newest = first.value()[1];
    // Counts readings, not scales: HRC, HB, HRC makes 3.
    EXPECT_EQ(newest.resultCount, 3);
    // Each scale appears once, in the order it first occurs in the readings.
    EXPECT_EQ(newest.scales, "HRC, HB");
    EXPECT_EQ(newest.operatorName, "\xc8\xc2\xc0\xcd\xce\xc2");
    // Qt::ISODate leaves out milliseconds, so this checks the offset and the whole seconds but not
    // the .250.
    EXPECT_EQ(newest.localTime.toString(Qt::ISODate), QStringLiteral("2026-03-03T10:00:07+03:00"));
    EXPECT_EQ(newest.inspectionDate, "03.03.2026");
}

// The filter text is Unicode while the stored texts are Windows-1251 bytes, so a match has to
// bridge the encoding as well as the case. SQLite's built-in LIKE ignores case for ASCII letters
// only, which the Cyrillic cases would expose. The "%" case expects no rows: typed text is taken
// literally, and as a wildcard it would match all four.
TEST_F(ArchiveListTest, FiltersByTextInAnyCaseAndByTime) {
    const struct {
        QString text;
        // An unset bound leaves that side open, just as an empty text filters nothing. The case
        // with both bounds uses exact stored times: id 4 lies on the lower one and stays, id 1
        // lies on the upper one and drops out.
        std::optional<QDateTime> from, to;
        std::vector<std::string> expected;
    } cases[] = {
        // "иванов" finds "ИВАНОВ" and "иванова" in the operator column.
        {QStringLiteral("иванов"),
         {},
         {},
         {"\xc2\xe0\xeb \xb9"
          "1",
          "Gear"}},
        // "ВАЛ" finds "Вал" and "вал" in the description.
        {QStringLiteral("ВАЛ"),
         {},
         {},
         {"\xe2\xe0\xeb \xb9"
          "2",
          "\xc2\xe0\xeb \xb9"
          "1"}},
        {QStringLiteral("smith"),
         {},
         {},
         {"\xe2\xe0\xeb \xb9"
          "2"}},
        {QStringLiteral("%"), {}, {}, {}},
        // From the 2nd 23:00 (inclusive) to the 3rd 10:00 (exclusive).
        {{}, Moscow(2, 23), Moscow(3, 10), {"Gear"}},
        {{},
         Moscow(3, 0),
         {},
         {"\xe2\xe0\xeb \xb9"
          "2",
          "\xc2\xe0\xeb \xb9"
          "1"}},
        {QStringLiteral("вал"),
         {},
         Moscow(4, 0),
         {"\xc2\xe0\xeb \xb9"
          "1"}},
    };
    // The expected lists are newest first, as list returns them, so reordering a case's
    // descriptions breaks it.
    for (const auto& each : cases) {
        EXPECT_EQ(Descriptions({each.text, each.from, each.to}), each.expected)
            << each.text.toStdString();
    }
}

TEST_F(ArchiveListTest, RemoveTakesTheResultsWithIt) {
    ASSERT_TRUE(store_.remove(1).ok());
    EXPECT_EQ(store_.load(1).error().problem, Problem::NotFound);
    // Removing the same id twice is reported as NotFound, not passed over as success.
    EXPECT_EQ(store_.remove(1).error().problem, Problem::NotFound);
    EXPECT_EQ(
        QueryValue(path_, QStringLiteral("SELECT count(*) FROM results WHERE download_id = 1"))
            .toInt(),
        0);
    // Six results were stored in all. Download 1 owned three, so the other three must survive;
    // this catches a delete that reaches too far.
    EXPECT_EQ(QueryValue(path_, QStringLiteral("SELECT count(*) FROM results")).toInt(), 3);
    EXPECT_EQ(store_.list({}, std::nullopt, 10).value().size(), 3u);
}

// Numbers follow the order of issue, not of storage or measurement: ids[1] gets 1, ids[2] gets 2
// and ids[0] gets 3.
TEST_F(ArchiveStoreTest, ProtocolNumbersRunOnUnderTheFirstPrefixAndAnIssueWithNoChangeReprints) {
    ArchiveStore store(path_);
    std::vector<DownloadId> ids;
    for (int day = 1; day <= 3; ++day)
        ids.push_back(store.store(MakeDownload({{"HB", 200, 0}}, Moscow(day, 9))).value());
    const QString prefix = QStringLiteral("ЛНК2");
    // The expected prefix is upper case although the first issue below passes it in lower case, so
    // the store has to normalise what it is given.
    const auto numbered = [](int64_t sequence) { return ProtocolNumber{"ЛНК2", sequence}; };
    const auto first = store.issueProtocol(ids[1], Moscow(5, 9), QStringLiteral("лнк2"),
                                           QStringLiteral("as on the 5th"));
    ASSERT_TRUE(first.ok()) << first.error().Message().toStdString();
    EXPECT_EQ(first.value().number, numbered(1));
    EXPECT_EQ(DesignationOf(first.value().number), QStringLiteral("ЛНК2-0001"));
    EXPECT_EQ(first.value().revision, 1);
    EXPECT_FALSE(first.value().reprint);
    // The first protocol fixed the prefix: another one asked for later is not taken.
    EXPECT_EQ(store.issueProtocol(ids[2], Moscow(5, 10), QStringLiteral("XYZ"), {}).value().number,
              numbered(2));
    EXPECT_EQ(store.issueProtocol(ids[0], Moscow(5, 11), prefix, {}).value().number, numbered(3));
    // Issued a day later, from another connection, with nothing changed:
    // the same revision, saying what it said on its day.
    const auto again = ArchiveStore(path_).issueProtocol(ids[1], Moscow(6, 9), prefix,
                                                         QStringLiteral("as on the 6th"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().number, numbered(1));
    EXPECT_EQ(again.value().revision, 1);
    EXPECT_TRUE(again.value().reprint);
    // The date of the first issue, not the 6th passed with the repeated call. QDateTime compares
    // instants, so the UTC form equals the same moment at +03:00.
    EXPECT_EQ(again.value().issued, Moscow(5, 9).toUTC());
    EXPECT_EQ(again.value().frozen, QStringLiteral("as on the 5th"));
    // Removing the download with the highest number does not free it.
    ASSERT_TRUE(store.remove(ids[0]).ok());
    // The highest number left on a download is now 2. Taking that plus one would hand out 3 a
    // second time, so the sequence has to outlive the downloads it numbered.
    const DownloadId fourth = store.store(MakeDownload({{"HB", 201, 0}}, Moscow(7, 9))).value();
    EXPECT_EQ(store.issueProtocol(fourth, Moscow(7, 10), prefix, {}).value().number, numbered(4));
    // No download has this id; the call must fail rather than issue a number for nothing.
    EXPECT_EQ(store.issueProtocol(4242, Moscow(7, 11), prefix, {}).error().problem,
              Problem::NotFound);

    // Rows come by measuring time, newest first: the 7th, the 3rd and the 2nd. That is why the
    // numbers read 4, 2, 1.
    const auto lines = store.list({}, std::nullopt, 10).value();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].protocol, (ProtocolState{numbered(4), 1, false}));
    EXPECT_EQ(lines[1].protocol, (ProtocolState{numbered(2), 1, false}));
    EXPECT_EQ(lines[2].protocol, (ProtocolState{numbered(1), 1, false}));
    EXPECT_EQ(store.load(fourth).value().protocolNumber, numbered(4));
}

// An archive kept before a batch needed limits on every scale to be within
// them: such a batch, listed within with a scale nobody judged, is listed
// not judged once the layout is brought up to date; the others keep theirs.
TEST_F(ArchiveStoreTest, ABatchWithAScaleWithoutLimitsIsNoLongerListedWithin) {
    ArchiveStore store(path_);
    // Readings are a whole number and a count of decimals, so 455 with 1 is 45.5 and lies within
    // 40 to 50, while 555 with 1 is 55.5 and lies outside. HB 200 lies within 150 to 250 in all
    // three downloads.
    const ToleranceTable both = {{"HRC", {40.0, 50.0}}, {"HB", {150.0, 250.0}}};
    const DownloadId partly =
        store.store(MakeDownload({{"HRC", 455, 1}, {"HB", 200, 0}}, Moscow(1, 9))).value();
    const DownloadId whole =
        store.store(MakeDownload({{"HRC", 455, 1}, {"HB", 200, 0}}, Moscow(2, 9))).value();
    const DownloadId outside =
        store.store(MakeDownload({{"HRC", 555, 1}, {"HB", 200, 0}}, Moscow(3, 9))).value();
    for (const DownloadId id : {partly, whole, outside}) {
        ASSERT_TRUE(store.setLimits(id, both).ok());
    }
    // As the last layout kept them: one limit gone, its verdict still "within".
    testing::WithConnection(path_, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // Deleting the limit by SQL goes past the store, so the stored verdict is not worked out
        // again. The outside download loses its HB limit too, to show that a scale without limits
        // does not hide a failed one.
        for (const DownloadId id : {partly, outside})
            ASSERT_TRUE(
                query.exec(QStringLiteral("DELETE FROM download_limits WHERE download_id = %1"
                                          " AND scale = CAST('HB' AS BLOB)")
                               .arg(id)));
        // Without what the layout gained since.
        const QStringList conditions = columns::ConditionColumns().split(QStringLiteral(", ")) +
                                       columns::InstrumentColumns().split(QStringLiteral(", "));
        // The column names come from the same lists the program uses, so they follow the current
        // layout. The columns have to go because SQLite refuses to add one whose name already
        // exists. Each needs its own statement, as ALTER TABLE drops one column at a time.
        for (const QString& column : conditions)
            ASSERT_TRUE(
                query.exec(QStringLiteral("ALTER TABLE downloads DROP COLUMN %1").arg(column)));
        for (const QString& column : columns::ConditionColumns().split(QStringLiteral(", ")))
            ASSERT_TRUE(
                query.exec(QStringLiteral("ALTER TABLE objects DROP COLUMN %1").arg(column)));
        ASSERT_TRUE(query.exec(QStringLiteral("DROP TABLE instruments")));
        // The index goes before the column, because SQLite refuses to drop a column that an index
        // still uses.
        for (const char* statement :
             {"DROP TABLE reference_blocks", "DROP INDEX downloads_by_check",
              "ALTER TABLE downloads DROP COLUMN check_block"})
            ASSERT_TRUE(query.exec(QString::fromLatin1(statement))) << statement;
        // The version is what tells the next opening which steps remain. It has to agree with the
        // pieces removed above: a step that meets its own table or column already there would
        // fail.
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version = 11")));
    });
    // Pins the starting state. Without it the test could pass even if the verdict had changed
    // before the layout was brought up to date.
    ASSERT_EQ(QueryValue(path_,
                         QStringLiteral("SELECT verdict FROM downloads WHERE id = %1").arg(partly)),
              QStringLiteral("within"));

    // A new store is needed, as the first one opened the file while it was at the latest layout.
    ArchiveStore reopened(path_);
    // Keyed by id, so the checks do not depend on list order; at() throws if a download is missing
    // from the list.
    std::map<DownloadId, Verdict> verdicts;
    const auto lines = reopened.list({}, std::nullopt, 10);
    ASSERT_TRUE(lines.ok()) << lines.error().Message().toStdString();
    for (const DownloadSummary& line : lines.value()) verdicts[line.id] = line.verdict;
    EXPECT_EQ(verdicts.at(partly), Verdict::NotJudged);
    EXPECT_EQ(verdicts.at(whole), Verdict::Within);
    EXPECT_EQ(verdicts.at(outside), Verdict::Outside);
}

TEST(ProtocolNumberTest, DesignationsPrefixesAndWhatAUserTypes) {
    // Four digits is a minimum width: 17 is padded to 0017, and 123456 is not cut. Without a
    // prefix there is neither hyphen nor padding.
    EXPECT_EQ(DesignationOf({"ЛНК2", 17}), QStringLiteral("ЛНК2-0017"));
    EXPECT_EQ(DesignationOf({"ЛНК2", 123456}), QStringLiteral("ЛНК2-123456"));
    EXPECT_EQ(DesignationOf({{}, 17}), QStringLiteral("17"));
    // The number is what follows the last hyphen, so "A-B-3" splits into "A-B" and 3. Outer
    // spaces, lower case and missing padding are accepted. Refused are a hyphen with nothing
    // before or after it, the number zero, and a prefix alone.
    const struct {
        const char* typed;
        std::optional<ProtocolNumber> found;
    } typed[] = {
        {"ЛНК2-0017", ProtocolNumber{"ЛНК2", 17}},
        {" лнк2-17 ", ProtocolNumber{"ЛНК2", 17}},
        {"A-B-3", ProtocolNumber{"A-B", 3}},
        {"17", ProtocolNumber{{}, 17}},
        {"ЛНК2-", std::nullopt},
        {"-17", std::nullopt},
        {"ЛНК2-0", std::nullopt},
        {"ЛНК2", std::nullopt},
    };
    for (const auto& each : typed)
        EXPECT_EQ(ParseProtocolNumber(QString::fromUtf8(each.typed)), each.found) << each.typed;
    // A prefix is made by upper-casing the name, dropping characters that do not fit, merging and
    // trimming hyphens and keeping the last 12 characters. "laboratory-pc2" has 14, so it loses
    // its first two. The last 12 of "a-bcdefghijkl" begin with a hyphen, which must go as well,
    // leaving 11; trimming only before the cut would miss it. If nothing usable remains, the
    // prefix is "ST".
    const struct {
        const char* station;
        const char* prefix;
    } stations[] = {{"lab-pc2", "LAB-PC2"},
                    {"лнк 2", "ЛНК2"},
                    {"--a--b--", "A-B"},
                    {"станция-лаборатории-1", "АБОРАТОРИИ-1"},
                    {"laboratory-pc2", "BORATORY-PC2"},
                    {"a-bcdefghijkl", "BCDEFGHIJKL"},
                    {"---", "ST"},
                    {"漢字", "ST"}};
    for (const auto& each : stations) {
        const QString prefix = DefaultProtocolPrefix(QString::fromUtf8(each.station));
        EXPECT_EQ(prefix, QString::fromUtf8(each.prefix)) << each.station;
        // Ties the two functions together: whatever the default yields must pass the check applied
        // to prefixes.
        EXPECT_TRUE(IsProtocolPrefix(prefix)) << each.station;
    }
    // One case per rule: empty, a hyphen at either end, a doubled hyphen, 13 characters where 12
    // is the limit, a space, and a letter from another script.
    for (const char* refused : {"", "-A", "A-", "A--B", "ABCDEFGHIJKLM", "A B", "漢"})
        EXPECT_FALSE(IsProtocolPrefix(QString::fromUtf8(refused))) << refused;
}

TEST_F(ArchiveStoreTest, TheListKnowsTheAnnouncedCountAndHowADownloadEnded) {
    ArchiveStore store(path_);
    Download cut = MakeDownload({{"HB", 200, 0}}, Moscow(1, 9));
    // The count sits in the first four bytes, low byte first, so changing byte 0 announces ten
    // records while one is present.
    cut.rawBytes[0] = 10;  // the tester announced ten
    cut.end = DownloadEnd::Cancelled;
    ASSERT_TRUE(store.store(cut).ok());
    const auto lines = store.list({}, std::nullopt, 10).value();
    ASSERT_EQ(lines.size(), 1u);
    // The list hands on the announced bytes as received, separate from the number of results
    // actually stored.
    EXPECT_EQ(lines[0].countBytes, cut.rawBytes.left(4));
    EXPECT_EQ(lines[0].end, DownloadEnd::Cancelled);
}

// Setting a scale again replaces both of its limits, and setting it with neither limit removes the
// scale. So HB ends as 190 to 230, and HV is absent from the table.
TEST_F(ArchiveStoreTest, TolerancesAreKeptPerScaleName) {
    {
        ArchiveStore store(path_);
        ASSERT_TRUE(store.setTolerance("HRC", {45.0, 50.5}).ok());
        // The scale name is raw bytes that are not valid UTF-8, and only the upper limit is set;
        // both must come back unchanged.
        ASSERT_TRUE(store.setTolerance("\xd2\xc2", {std::nullopt, 700.0}).ok());
        ASSERT_TRUE(store.setTolerance("HB", {180.0, std::nullopt}).ok());
        ASSERT_TRUE(store.setTolerance("HB", {190.0, 230.0}).ok());
        ASSERT_TRUE(store.setTolerance("HV", {100.0, 200.0}).ok());
        ASSERT_TRUE(store.setTolerance("HV", {}).ok());
    }
    // The first store went out of scope with the block above, so this reads what reached the file,
    // not something held in memory.
    const auto table = ArchiveStore(path_).tolerances();
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(table.value(), (ToleranceTable{{"HRC", {45.0, 50.5}},
                                             {"\xd2\xc2", {std::nullopt, 700.0}},
                                             {"HB", {190.0, 230.0}}}));
}

TEST_F(ArchiveStoreTest, ArchivePathComesFromTheEnvironmentOrTheDataFolder) {
    // A given path is returned as it stands; an empty one selects the user's data folder.
    EXPECT_EQ(ArchivePath(QStringLiteral("/srv/viran/a.sqlite")),
              QStringLiteral("/srv/viran/a.sqlite"));
    const QString standard = ArchivePath({});
    EXPECT_EQ(standard, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/viran3k/archive.sqlite"));
    EXPECT_TRUE(standard.contains(QStringLiteral("/viran3k/"))) << standard.toStdString();

    // The environment belongs to the whole process, so the variable is removed again at the end.
    // The checks in between are EXPECTs, which let the test run on to that line even when one
    // fails.
    qputenv("VIRAN3K_ARCHIVE", path_.toUtf8());
    EXPECT_EQ(ArchivePathFromEnvironment(), path_);
    // A variable that is set but empty counts as not set.
    qputenv("VIRAN3K_ARCHIVE", "");
    EXPECT_EQ(ArchivePathFromEnvironment(), standard);
    qunsetenv("VIRAN3K_ARCHIVE");
}

TEST_F(ArchiveStoreTest, OpeningCreatesFolderAndSetsUpTheFile) {
    // Neither a nor b exists yet. SQLite creates a missing file but not missing folders, so open
    // has to make them.
    const QString nested = dir_.filePath(QStringLiteral("a/b/archive.sqlite"));
    ArchiveStore store(nested);
    ASSERT_TRUE(store.open().ok());
    EXPECT_EQ(QueryValue(nested, QStringLiteral("PRAGMA user_version")).toInt(),
              schema::LatestVersion());
    // WAL mode is recorded in the database file itself, which is why a separate connection can see
    // it.
    EXPECT_EQ(QueryValue(nested, QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("wal"));
    EXPECT_EQ(QueryValue(nested, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                                "('downloads', 'results', 'tolerances', "
                                                "'downloads_by_time')"))
                  .toInt(),
              4);
}

TEST_F(ArchiveStoreTest, AnEmptyFileIsVersionZeroAndGrowsToTheLatest) {
    // SQLite accepts a file of zero bytes as an empty database, whose user_version reads 0.
    testing::WriteFile(path_, {});
    ArchiveStore store(path_);
    // There is no call to open first: storing opens the archive and brings its layout up to date.
    ASSERT_TRUE(store.store(MakeDownload({{"HB", 200, 0}}, Moscow(1, 1))).ok());
    EXPECT_EQ(QueryValue(path_, QStringLiteral("PRAGMA user_version")).toInt(),
              schema::LatestVersion());
}

TEST_F(ArchiveStoreTest, AVersionOneArchiveKeepsItsDownloadsAndGainsWhatLaterStepsAdd) {
    // A file as the first layout left it, with two downloads of one result.
    testing::MakeArchiveAtVersion(path_, 1);
    testing::WithConnection(path_, [](QSqlDatabase& db) {
        QSqlQuery query(db);
        // The two rows differ only in their id, so an identity derived from the content would come
        // out the same for both and fail the check below.
        for (int id = 1; id <= 2; ++id) {
            ASSERT_TRUE(query.exec(
                QStringLiteral(
                    "INSERT INTO downloads (id, utc_ms, local_time, port_name, device_path,"
                    " description, operator, inspection_date, raw_bytes, ending, result_count,"
                    " scales, search_text) VALUES (%1, 1772431207250, "
                    "'2026-03-02T09:00:07.250+03:00',"
                    " X'434f4d31', X'', X'6f6c64', X'', X'', X'01000000485243000000c701', "
                    "'complete',"
                    " 1, X'485243', 'old')")
                    .arg(id)))
                << query.lastError().text().toStdString();
            // Without a column list, the values have to match the columns of results in version 1,
            // in number and order.
            ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO results VALUES (%1, 1, X'485243', "
                                                  "455, 1, X'34352e35')")
                                       .arg(id)));
        }
    });

    // Old rows carry no station, so the name given here is the one they receive when the layout is
    // brought up to date.
    ArchiveStore store(path_, {.station = QStringLiteral("station-7")});
    // The first call on this store, so the later layout steps have run by the time it succeeds.
    ASSERT_TRUE(store.setTolerance("HRC", {40.0, 50.0}).ok());
    EXPECT_EQ(store.tolerances().value().size(), 1u);
    const auto first = store.load(1);
    const auto second = store.load(2);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.value().description, "old");
    EXPECT_EQ(first.value().results, (std::vector<StoredResult>{{1, "HRC", 455, 1, "45.5"}}));
    // Each download made before sharing gets an identity of its own and
    // this station's name, and waits to be uploaded.
    EXPECT_EQ(first.value().station, QStringLiteral("station-7"));
    // QUuid::fromString returns a null id for text that is not a UUID, so this rejects an empty or
    // malformed identity.
    EXPECT_FALSE(QUuid::fromString(first.value().uuid).isNull())
        << first.value().uuid.toStdString();
    EXPECT_NE(first.value().uuid, second.value().uuid);
    EXPECT_EQ(store.waiting(10).value(), (std::vector<DownloadId>{1, 2}));
    EXPECT_EQ(QueryValue(path_, QStringLiteral("PRAGMA user_version")).toInt(),
              schema::LatestVersion());
}

}  // namespace
}  // namespace archive
