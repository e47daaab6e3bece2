// SPDX-License-Identifier: GPL-3.0-or-later
// Which readings are suspect: by the longest prefix of the scale name, in
// any case, bounds included; the lab's table checked; the ranges a protocol
// revision froze read back as they were written.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

#include "archive/FrozenProtocol.h"
#include "archive/PlausibleRange.h"

namespace archive {
namespace {

// Each row is put to two functions: PlausibleRangeOf must pick the expected prefix, and
// SuspectCount must count the reading or leave it out. The two can differ, since a range may be
// found for a reading that has nothing to judge.
TEST(PlausibleRangeTest, AReadingIsSuspectOutsideItsScalesRangeOnly) {
    const PlausibleRanges defaults = DefaultPlausibleRanges();
    // HR stands before HRB on purpose. A lookup that stopped at the first matching prefix would
    // judge HRB 29 by 0–100 and let it pass; the longest match, 30–100, makes it suspect.
    const PlausibleRanges lab = {{QStringLiteral("HR"), 0, 100},
                                 {QStringLiteral("HRB"), 30, 100},
                                 {QStringLiteral("НВ"), 30, 700}};  // Cyrillic, as some type it
    const struct {
        // A reference, so the rows share the two tables above instead of copying them. The empty
        // table of the last row is a temporary, which brace initialisation of an aggregate keeps
        // alive as long as the array.
        const PlausibleRanges& ranges;
        std::string scale;  // Windows-1251
        // The value judged is raw divided by ten to the power of decimals: 200 with 1 is 20.0,
        // while 4550 with 2 is 45.50. The bounds are compared with that value, not with the raw
        // number.
        int16_t raw;
        uint8_t decimals;
        const char* range;  // the prefix judging it; nullptr: none
        bool suspect;
    } cases[] = {
        {defaults, "HRC", 200, 1, "HRC", false},    // 20.0, the lower bound
        {defaults, "HRC", 199, 1, "HRC", true},     // 19.9
        {defaults, "HRC", 700, 1, "HRC", false},    // 70.0, the upper bound
        {defaults, "HRC", 701, 1, "HRC", true},     // 70.1
        {defaults, "HRC", -32768, 1, "HRC", true},  // -3276.8
        {defaults, "HRC", 0, 1, "HRC", true},
        {defaults, "HRC", 4550, 2, "HRC", false},  // 45.50
        {defaults, "hrc", 199, 1, "HRC", true},
        {defaults, "HRC", 5, 3, "HRC", false},  // no value, so nothing to judge
        {defaults, "HB", 30, 0, "HB", false},
        {defaults, "HB", 29, 0, "HB", true},
        {defaults, "HB", 700, 0, "HB", false},
        {defaults, "hb", 701, 0, "HB", true},
        {defaults, "HV", 50, 0, "HV", false},
        {defaults, "HV", 499, 1, "HV", true},  // 49.9
        {defaults, "HV", 1000, 0, "HV", false},
        {defaults, "HV", 1001, 0, "HV", true},
        {defaults, "HLD", 200, 0, "HL", false},
        {defaults, "HLD", 199, 0, "HL", true},
        {defaults, "HLC", 1000, 0, "HL", false},
        {defaults, "hlg", 1001, 0, "HL", true},
        {defaults, "HL", 620, 0, "HL", false},
        {defaults, "HRB", 5, 0, nullptr, false},
        {defaults, "HSD", 5, 0, nullptr, false},
        {defaults, "H", 5, 0, nullptr, false},
        {defaults, "ABC", -5, 0, nullptr, false},
        {lab, "HRB", 29, 0, "HRB", true},  // the longer prefix wins
        {lab, "HRA", 29, 0, "HR", false},
        {lab, "\xed\xe2", 29, 0, "НВ", true},  // "нв"
        {lab, "HB", 29, 0, nullptr, false},
        {{}, "HRC", 0, 1, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale + " " + std::to_string(c.raw) + "/" + std::to_string(c.decimals));
        const auto range = PlausibleRangeOf(c.ranges, c.scale);
        // Fatal on a mismatch, so below this line a found range also means that c.range is not
        // null and can be turned into a string.
        ASSERT_EQ(range.has_value(), c.range != nullptr);
        if (range) {
            // The prefix comes back as the table spells it, not as the reading does: "hrc" yields
            // "HRC", and the lower-case Cyrillic name yields the upper-case one.
            EXPECT_EQ(range->prefix, QString::fromUtf8(c.range));
        }
        // The reading among others of the scale within any range, and of another scale.
        const std::vector<StoredResult> results = {{1, c.scale, c.raw, c.decimals, ""},
                                                   {2, "XYZ", -1, 0, ""}};
        // The key is the scale name together with the decimals. The XYZ reading of -1 has another
        // key, so it must never raise the count, and one reading gives 1 or 0.
        EXPECT_EQ(SuspectCount(c.ranges, results, {c.scale, c.decimals}), c.suspect ? 1 : 0);
    }
}

TEST(PlausibleRangeTest, CountsTheSuspectReadingsOfOneScale) {
    // HRC appears with one decimal and with none. These are counted as separate scales, so reading
    // 5 must not be added to the first four.
    const std::vector<StoredResult> results = {{1, "HRC", -32768, 1, ""}, {2, "HRC", -5, 1, ""},
                                               {3, "HRC", 0, 1, ""},      {4, "HRC", 455, 1, ""},
                                               {5, "HRC", 0, 0, ""},      {6, "HB", 0, 0, ""}};
    // -3276.8, -0.5 and 0.0 lie below 20, and 45.5 lies within 20–70, which leaves three.
    EXPECT_EQ(SuspectCount(DefaultPlausibleRanges(), results, {"HRC", 1}), 3);
    EXPECT_EQ(SuspectCount(DefaultPlausibleRanges(), results, {"HRC", 0}), 1);
    // This relies on HRC being the first row of the default table. Whole bounds are written
    // without a fraction; the second argument in the next check sets the decimal separator.
    EXPECT_EQ(PlausibleRangeText(DefaultPlausibleRanges()[0]), QStringLiteral("20–70"));
    EXPECT_EQ(PlausibleRangeText({QStringLiteral("X"), 0.5, 12.25}, ','),
              QStringLiteral("0,5–12,25"));
}

TEST(PlausibleRangeTest, ATableTheLabCannotUseIsNamedByItsFirstFaultyRow) {
    // Every comparison with NaN is false, so a check that merely asked whether lower exceeds upper
    // would accept it. That is why NotANumber is a fault of its own, and infinity falls under it
    // too.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto range = [](const char* prefix, double lower, double upper) {
        return PlausibleRange{QString::fromUtf8(prefix), lower, upper};
    };
    const struct {
        PlausibleRanges ranges;
        // The row is counted from zero. Of two prefixes equal but for case the later one is named:
        // HRC in row 0 and hrc in row 2 give 2. A prefix of blanks counts as none, and equal
        // bounds such as 45–45 are allowed.
        std::optional<RangeProblem> problem;
    } cases[] = {
        {{}, std::nullopt},
        {DefaultPlausibleRanges(), std::nullopt},
        {{range("HRC", 45, 45)}, std::nullopt},
        {{range("HRC", 20, 70), range(" ", 1, 2)}, RangeProblem{1, RangeFault::NoPrefix}},
        {{range("HRC", nan, 70)}, RangeProblem{0, RangeFault::NotANumber}},
        {{range("HRC", 20, INFINITY)}, RangeProblem{0, RangeFault::NotANumber}},
        {{range("HRC", 70, 20)}, RangeProblem{0, RangeFault::LowerAboveUpper}},
        {{range("HRC", 20, 70), range("HB", 1, 2), range("hrc", 1, 2)},
         RangeProblem{2, RangeFault::SamePrefix}},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckPlausibleRanges(c.ranges), c.problem);
}

TEST(PlausibleRangeTest, ARevisionKeepsTheRangesItWasJudgedBy) {
    FrozenProtocol frozen;
    frozen.issuedAt = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    // A fractional bound and a lower-case Cyrillic prefix show that neither rounding nor a change
    // of case happens on the way through the text.
    frozen.plausible = {{QStringLiteral("HRC"), 20.5, 68}, {QStringLiteral("нв"), 30, 700}};
    EXPECT_EQ(ThawedProtocol(FrozenText(frozen)), frozen);
    // No ranges is kept as none, not as the defaults.
    frozen.plausible.clear();
    EXPECT_EQ(ThawedProtocol(FrozenText(frozen)), frozen);
    // A revision issued before ranges were kept marked nothing, and still does.
    QJsonObject whole = QJsonDocument::fromJson(FrozenText(frozen).toUtf8()).object();
    // Captures by reference, so each call writes the object as it stands at that moment; the edits
    // to it below need no new lambda.
    const auto text = [&whole] {
        return QString::fromUtf8(QJsonDocument(whole).toJson(QJsonDocument::Compact));
    };
    whole.remove(QStringLiteral("plausible"));
    ASSERT_TRUE(ThawedProtocol(text()));
    EXPECT_TRUE(ThawedProtocol(text())->plausible.empty());
    // Builds a table of one row whose upper bound is sound, so that a refusal can be traced to the
    // prefix or the lower bound passed in.
    const auto entry = [](QJsonValue prefix, QJsonValue lower) {
        return QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("prefix"), prefix},
                                                 {QStringLiteral("lower"), lower},
                                                 {QStringLiteral("upper"), 70}}});
    };
    // A missing key reads as no ranges, but a malformed one refuses the whole revision: an object
    // in place of the array, a row that is a number, a null prefix, and a bound written as the
    // string "20". Reading these as empty would silently drop the marks the revision was issued
    // with.
    for (const QJsonValue& damaged :
         {QJsonValue(QJsonObject{}), QJsonValue(QJsonArray{5}), entry(QJsonValue(), 20),
          entry(QStringLiteral("HRC"), QStringLiteral("20"))}) {
        whole[QStringLiteral("plausible")] = damaged;
        EXPECT_FALSE(ThawedProtocol(text())) << text().toStdString();
    }
    // The same helper with sound values is accepted, which shows that the refusals above came from
    // the damaged values and not from the shape of the row.
    whole[QStringLiteral("plausible")] = entry(QStringLiteral("HRC"), 20);
    ASSERT_TRUE(ThawedProtocol(text()));
    EXPECT_EQ(ThawedProtocol(text())->plausible,
              (PlausibleRanges{{QStringLiteral("HRC"), 20, 70}}));
}

}  // namespace
}  // namespace archive
