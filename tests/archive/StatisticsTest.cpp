// SPDX-License-Identifier: GPL-3.0-or-later
// Per-scale figures, tolerance verdicts and their text, against figures
// worked out by hand.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>

#include "archive/BatchVerdict.h"
#include "archive/Statistics.h"
#include "archive/StatisticsText.h"
#include "documents/Language.h"

namespace archive {
namespace {

constexpr AcceptanceRule EveryReading = AcceptanceRule::EveryReading;

std::vector<StoredResult> Results(
    const std::vector<std::tuple<std::string, int16_t, uint8_t>>& readings);

// Thirty-nine HRC readings of one value and a last one of another, at one
// decimal.
std::vector<StoredResult> ThirtyNineAnd(int16_t each, int16_t last) {
    std::vector<std::tuple<std::string, int16_t, uint8_t>> readings(39, {"HRC", each, 1});
    readings.emplace_back("HRC", last, 1);
    return Results(readings);
}

// Builds readings from scale, raw number and decimals, numbered from 1 in the order given. The raw
// number has no decimal point: 455 with 1 decimal is 45.5, and with 2 it would be 4.55. The stored
// text stays empty, so the figures can only come from the numbers.
std::vector<StoredResult> Results(
    const std::vector<std::tuple<std::string, int16_t, uint8_t>>& readings) {
    std::vector<StoredResult> results;
    for (const auto& [scale, raw, decimals] : readings)
        results.push_back({static_cast<int32_t>(results.size() + 1), scale, raw, decimals, ""});
    return results;
}

struct Expected {
    ScaleKey key;
    int64_t count;
    double mean, minimum, maximum, range;
    // Empty means that the figure must be absent; a zero would be a different expectation, as for
    // equal readings, whose deviation is 0.0 while their variation is missing.
    std::optional<double> deviation, variation;
};

// Compares scale by scale in order, so the order of the scales is checked as well. The sizes are
// asserted first, because the loop indexes both lists.
void ExpectFigures(const std::vector<ScaleStatistics>& actual,
                   const std::vector<Expected>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].key.name + "/" + std::to_string(expected[i].key.decimals));
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].count, expected[i].count);
        EXPECT_NEAR(actual[i].mean, expected[i].mean, 1e-9);
        EXPECT_NEAR(actual[i].minimum, expected[i].minimum, 1e-12);
        EXPECT_NEAR(actual[i].maximum, expected[i].maximum, 1e-12);
        EXPECT_NEAR(actual[i].range, expected[i].range, 1e-12);
        // Both must be present or both absent before the values are compared; going on after a
        // mismatch would read an empty optional.
        ASSERT_EQ(actual[i].standardDeviation.has_value(), expected[i].deviation.has_value());
        if (expected[i].deviation) {
            EXPECT_NEAR(*actual[i].standardDeviation, *expected[i].deviation, 1e-9);
        }
        ASSERT_EQ(actual[i].variationPercent.has_value(), expected[i].variation.has_value());
        if (expected[i].variation) {
            EXPECT_NEAR(*actual[i].variationPercent, *expected[i].variation, 1e-9);
        }
    }
}

// The cases cover where a figure stops existing: a single reading has neither deviation nor
// variation, and a mean of zero, readings at or below zero or equal readings have a deviation but
// no variation.
TEST(StatisticsTest, FiguresPerScaleMatchHandWork) {
    const struct {
        const char* name;
        std::vector<StoredResult> results;
        std::vector<Expected> expected;
    } cases[] = {
        // 45.5, 46.0, 45.0: mean 45.5, squares 0.25+0.25 = 0.5 over n-1 = 2: deviation 0.5.
        {"one scale",
         Results({{"HRC", 455, 1}, {"HRC", 460, 1}, {"HRC", 450, 1}}),
         {{{"HRC", 1}, 3, 45.5, 45.0, 46.0, 1.0, 0.5, 0.5 / 45.5 * 100}}},
        {"one reading", Results({{"HB", 212, 0}}), {{{"HB", 0}, 1, 212, 212, 212, 0, {}, {}}}},
        // Same name, other decimals: another measure. Order of first use.
        // HB 200, 210, 190: mean 200, squares 200 / 2: deviation 10.
        // HRC/1 45.5, 46.5: deviation sqrt(0.5). HRC/2 45.50 alone.
        {"mixed scales and decimals",
         Results({{"HB", 200, 0},
                  {"HRC", 455, 1},
                  {"HB", 210, 0},
                  {"HRC", 4550, 2},
                  {"HRC", 465, 1},
                  {"HB", 190, 0}}),
         {{{"HB", 0}, 3, 200, 190, 210, 20, 10.0, 5.0},
          {{"HRC", 1}, 2, 46.0, 45.5, 46.5, 1.0, std::sqrt(0.5), std::sqrt(0.5) / 46.0 * 100},
          {{"HRC", 2}, 1, 45.5, 45.5, 45.5, 0, {}, {}}}},
        // -0.05 and 0.05: mean 0, deviation sqrt(0.005); no variation of a zero mean.
        {"negative, two decimals",
         Results({{"T", -5, 2}, {"T", 5, 2}}),
         {{{"T", 2}, 2, 0, -0.05, 0.05, 0.1, std::sqrt(0.005), {}}}},
        // -3276.8, -0.5 and 0.0: a spread, but no variation of readings at
        // or below zero (it was 1130399.4 %).
        {"readings at or below zero",
         Results({{"HRC", -32768, 1}, {"HRC", -5, 1}, {"HRC", 0, 1}}),
         {{{"HRC", 1},
           3,
           -32773.0 / 3 / 10,
           -3276.8,
           0.0,
           3276.8,
           std::sqrt((std::pow(-32768 + 32773.0 / 3, 2) + std::pow(-5 + 32773.0 / 3, 2) +
                      std::pow(32773.0 / 3, 2)) /
                     2) /
               10,
           {}}}},
        // Equal readings: deviation 0, so no variation either.
        {"equal readings",
         Results({{"HV", 300, 0}, {"HV", 300, 0}}),
         {{{"HV", 0}, 2, 300, 300, 300, 0, 0.0, {}}}},
        {"nothing", {}, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ExpectFigures(ComputeStatistics(each.results), each.expected);
    }
}

TEST(StatisticsTest, SpreadOfManyReadingsFarFromZeroStaysExact) {
    // 3276.6 and 3276.7 alternating: the sample variance is 0.0025 n / (n - 1),
    // which a sum of squares near 1e13 would lose.
    constexpr int Count = 200000;
    std::vector<StoredResult> results;
    // The raw values are 32766 and 32767, the top of int16_t. Count is even, so both occur equally
    // often and the mean lies exactly halfway, at 3276.65.
    for (int i = 0; i < Count; ++i)
        results.push_back({i + 1, "HSD", static_cast<int16_t>(32766 + i % 2), 1, ""});
    const auto statistics = ComputeStatistics(results);
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_NEAR(statistics[0].mean, 3276.65, 1e-9);
    // Each reading is 0.05 away from the mean, and 0.05 squared is 0.0025. For 200000 readings the
    // result is about 0.050000125, so the tolerance of 1e-12 also tells division by n - 1 from
    // division by n.
    EXPECT_NEAR(*statistics[0].standardDeviation, std::sqrt(0.0025 * Count / (Count - 1)), 1e-12);
}

TEST(StatisticsTest, ReadingsOutsideTheirScaleTolerancesAreMarked) {
    const auto results = Results({{"HRC", 449, 1},   // 44.9 below
                                  {"HRC", 450, 1},   // on the lower limit: inside
                                  {"HB", 100, 0},    // no tolerance for HB
                                  {"HRC", 460, 1},   // on the upper limit: inside
                                  {"HRC", 4601, 2},  // 46.01 above, same name other decimals
                                  {"HV", 5, 0},      // below a lower limit alone
                                  {"HV", 900, 0},
                                  {"T", 35, 1}});  // above an upper limit alone
    const ToleranceTable tolerances = {
        {"HRC", {45.0, 46.0}}, {"HV", {10.0, std::nullopt}}, {"T", {std::nullopt, 3.4}}};
    const Verdicts verdicts = Judge(results, tolerances, EveryReading);
    EXPECT_EQ(verdicts.outside,
              (std::vector<bool>{true, false, false, false, true, true, false, true}));
    ASSERT_EQ(verdicts.perScale.size(), 5u);
    const struct {
        ScaleKey key;
        bool judged;
        int64_t count, outside;
        double share;
    } expected[] = {{{"HRC", 1}, true, 3, 1, 1.0 / 3},
                    {{"HB", 0}, false, 1, 0, 0},
                    {{"HRC", 2}, true, 1, 1, 1},
                    {{"HV", 0}, true, 2, 1, 0.5},
                    {{"T", 1}, true, 1, 1, 1}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(verdicts.perScale[i].key, expected[i].key);
        EXPECT_EQ(verdicts.perScale[i].judged, expected[i].judged);
        EXPECT_EQ(verdicts.perScale[i].count, expected[i].count);
        EXPECT_EQ(verdicts.perScale[i].outside, expected[i].outside);
        EXPECT_DOUBLE_EQ(verdicts.perScale[i].outsideShare, expected[i].share);
    }
}

// A record whose decimals give it no value ("?455?" in the report) is in
// no figure and no judgement, whatever its scale's limits.
TEST(StatisticsTest, ReadingsWithoutAValueAreLeftOutOfFiguresAndJudgement) {
    const auto results = Results({{"HRC", 455, 3},  // "?455?"
                                  {"HRC", 500, 1},
                                  {"HB", 212, 255},  // "?212?"
                                  {"HRC", 460, 1}});
    const ToleranceTable tolerances = {{"HRC", {0.0, 1.0}}, {"HB", {0.0, 1.0}}};
    const auto statistics = ComputeStatistics(results);
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(statistics[0].key, (ScaleKey{"HRC", 1}));
    EXPECT_EQ(statistics[0].count, 2);
    EXPECT_EQ(MeanText(statistics[0]), "48.00");
    const Verdicts verdicts = Judge(results, tolerances, EveryReading);
    EXPECT_EQ(verdicts.outside, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(verdicts.judged, (std::vector<bool>{false, true, false, true}));
    ASSERT_EQ(verdicts.perScale.size(), 1u);
    EXPECT_EQ(verdicts.perScale[0].count, 2);
    // Only such records: nothing to judge.
    EXPECT_EQ(VerdictOf(Results({{"HB", 212, 3}}), tolerances, EveryReading), Verdict::NotJudged);
}

// A batch is within only when every scale it holds was judged; one
// reading outside makes it outside whatever else it holds; the scales
// without limits are named once each.
TEST(StatisticsTest, ABatchIsWithinOnlyWhenEveryScaleIsJudged) {
    const ToleranceTable hrc = {{"HRC", {40.0, 50.0}}};
    const struct {
        const char* what;
        std::vector<StoredResult> results;
        ToleranceTable limits;
        Verdict verdict;
        std::vector<std::string> unjudged;
    } cases[] = {
        {"no limits", Results({{"HRC", 455, 1}}), {}, Verdict::NotJudged, {"HRC"}},
        {"all judged, within",
         Results({{"HRC", 455, 1}, {"HRC", 460, 1}}),
         hrc,
         Verdict::Within,
         {}},
        {"one scale judged, one not",
         Results({{"HRC", 455, 1}, {"HV", 300, 0}, {"HV", 310, 0}}),
         hrc,
         Verdict::NotJudged,
         {"HV"}},
        {"outside with a scale not judged",
         Results({{"HRC", 555, 1}, {"HV", 300, 0}}),
         hrc,
         Verdict::Outside,
         {"HV"}},
        {"the same name at other decimals",
         Results({{"HB", 212, 0}, {"HB", 2125, 1}}),
         {},
         Verdict::NotJudged,
         {"HB"}},
        {"a scale of readings without a value",
         Results({{"HRC", 455, 1}, {"HV", 300, 3}}),
         hrc,
         Verdict::Within,
         {}},
        {"nothing with a value", Results({{"HV", 300, 3}}), {}, Verdict::NotJudged, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const Verdicts verdicts = Judge(each.results, each.limits, EveryReading);
        EXPECT_EQ(OverallVerdict(verdicts.perScale), each.verdict);
        EXPECT_EQ(VerdictOf(each.results, each.limits, EveryReading), each.verdict);
        EXPECT_EQ(UnjudgedScales(verdicts.perScale), each.unjudged);
    }
}

// Judged by the mean, a batch is accepted when its mean is within, a
// reading outside or not; by every reading, one outside fails it. A mean
// exactly on a limit is within it; the readings outside are counted
// either way.
TEST(StatisticsTest, TheAcceptanceRuleJudgesEveryReadingOrTheMean) {
    const ToleranceTable hrc = {{"HRC", {45.5, 46.0}}};
    const struct {
        const char* what;
        std::vector<StoredResult> results;
        AcceptanceRule rule;
        Verdict verdict;
        int64_t outside;
    } cases[] = {
        {"every reading, all within", Results({{"HRC", 455, 1}, {"HRC", 460, 1}}),
         AcceptanceRule::EveryReading, Verdict::Within, 0},
        {"not stated is every reading", Results({{"HRC", 454, 1}, {"HRC", 460, 1}}),
         AcceptanceRule::NotStated, Verdict::Outside, 1},
        {"every reading, one outside", Results({{"HRC", 454, 1}, {"HRC", 460, 1}}),
         AcceptanceRule::EveryReading, Verdict::Outside, 1},
        {"mean, one outside, mean within", Results({{"HRC", 454, 1}, {"HRC", 460, 1}}),
         AcceptanceRule::Mean, Verdict::Within, 1},
        // (454 + 456) / 2 = 45.5 exactly, on the lower limit.
        {"mean on the lower limit", Results({{"HRC", 454, 1}, {"HRC", 456, 1}}),
         AcceptanceRule::Mean, Verdict::Within, 1},
        // (454 + 455 + 455) / 3 = 45.466…
        {"mean below the lower limit", Results({{"HRC", 454, 1}, {"HRC", 455, 1}, {"HRC", 455, 1}}),
         AcceptanceRule::Mean, Verdict::Outside, 1},
        {"mean above the upper limit", Results({{"HRC", 460, 1}, {"HRC", 461, 1}}),
         AcceptanceRule::Mean, Verdict::Outside, 1},
        {"mean, a scale without limits", Results({{"HRC", 455, 1}, {"HV", 300, 0}}),
         AcceptanceRule::Mean, Verdict::NotJudged, 0},
        // 39 × 45.5 and 45.4: 45.4975, shown as 45.50, is judged as shown.
        {"mean shown on the limit", ThirtyNineAnd(455, 454), AcceptanceRule::Mean, Verdict::Within,
         1},
        // 39 × 46.0 and 46.2: 46.005, shown as 46.01 (a half away from zero).
        {"mean shown above the limit", ThirtyNineAnd(460, 462), AcceptanceRule::Mean,
         Verdict::Outside, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const Verdicts verdicts = Judge(each.results, hrc, each.rule);
        EXPECT_EQ(OverallVerdict(verdicts.perScale), each.verdict);
        EXPECT_EQ(VerdictOf(each.results, hrc, each.rule), each.verdict);
        EXPECT_EQ(verdicts.perScale.at(0).outside, each.outside);
    }
}

TEST(StatisticsTest, ValuesShowTheScaleDecimalsAndMeansOneMore) {
    // -0.04 at one decimal must come out without a minus sign, because it rounds to zero. 0.5 and
    // 45.125 are exact in binary, so they are true halves; rounding to even would give 0 and
    // 45.12.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{45.5, 1, "45.5"},
                 {212, 0, "212"},
                 {-0.05, 2, "-0.05"},
                 {-0.04, 1, "0.0"},
                 {3276.7, 1, "3276.7"},
                 {1.0 / 3, 3, "0.333"},
                 // Halves away from zero.
                 {45.125, 2, "45.13"},
                 {0.5, 0, "1"},
                 {-0.05, 1, "-0.1"}};
    for (const auto& each : cases)
        EXPECT_EQ(FormatScaleValue(each.value, each.decimals), each.text) << each.value;
    // FixedPointText starts from the raw integer and only places the mark, so nothing is rounded.
    // A short number is padded with zeros: -5 at two decimals becomes -0,05, with the sign in
    // front of the added zero.
    EXPECT_EQ(FixedPointText(-5, 2, ','), "-0,05");
    EXPECT_EQ(FixedPointText(32767, 1, ','), "3276,7");
    // The lowest int16_t value, whose positive counterpart doesn't fit that type, and no mark at
    // all at zero decimals.
    EXPECT_EQ(FixedPointText(-32768, 0), "-32768");
    EXPECT_EQ(FixedPointText(-5, 2, ','), "-0,05");
    EXPECT_EQ(FixedPointText(32767, 1, ','), "3276,7");
    EXPECT_EQ(FixedPointText(-32768, 0), "-32768");
    EXPECT_EQ(FormatScaleValue(45.125, 2, ','), "45,13");
}

TEST(StatisticsTest, TheMeanIsTheExactTextOfTheIntegerSum) {
    // 0.1 + 0.2 + 0.3 + 1.7 at one decimal: sum 23 over 4 is exactly 0.575.
    const auto statistics =
        ComputeStatistics(Results({{"HRC", 1, 1}, {"HRC", 2, 1}, {"HRC", 3, 1}, {"HRC", 17, 1}}));
    ASSERT_EQ(statistics.size(), 1u);
    // The sum is kept in raw units, here tenths, so 23 stands for 2.3.
    EXPECT_EQ(statistics[0].sum, 23);
    // As a double, 0.575 lies slightly below the half and would round to 0.57. Worked out from the
    // integers 23 and 4 it is an exact half and goes away from zero, to 0.58.
    EXPECT_EQ(MeanText(statistics[0]), "0.58");
    EXPECT_EQ(MeanText(statistics[0], ','), "0,58");
}

TEST(StatisticsTest, ValuesOfOneScaleKeepTheirOrder) {
    // The last HB reading is 20 at one decimal, which is 2.0 and belongs to another key than the
    // 200 and 190.
    const auto results = Results({{"HB", 200, 0}, {"HRC", 455, 1}, {"HB", 190, 0}, {"HB", 20, 1}});
    EXPECT_EQ(ValuesOf(results, {"HB", 0}), (std::vector<double>{200, 190}));
    EXPECT_EQ(ValuesOf(results, {"HB", 1}), (std::vector<double>{2.0}));
    // A scale that doesn't occur gives an empty list and not an error.
    EXPECT_TRUE(ValuesOf(results, {"HV", 0}).empty());
}

TEST(StatisticsTest, TextHasAHeaderAndALinePerScale) {
    const auto results =
        Results({{"HRC", 455, 1}, {"HRC", 460, 1}, {"HRC", 450, 1}, {"\xd2\xc2", 212, 0}});
    const auto statistics = ComputeStatistics(results);
    const auto verdicts = Judge(results, {{"HRC", {45.2, 46.0}}}, EveryReading).perScale;
    // Windows-1251: "Шкала ... Вне допуска", then ТВ (0xd2 0xc2) with dashes (0x97).
    EXPECT_EQ(
        StatisticsText(statistics, verdicts, {{"HRC", {45.2, 46.0}}}),
        "\xd8\xea\xe0\xeb\xe0\t\xd7\xe8\xf1\xeb\xee\t\xd1\xf0\xe5\xe4\xed\xe5\xe5\t\xd1\xca\xce\t"
        "\xcc\xe8\xed\xe8\xec\xf3\xec\t\xcc\xe0\xea\xf1\xe8\xec\xf3\xec\t\xd0\xe0\xe7\xec\xe0\xf5\t"
        "\xca\xee\xfd\xf4. \xe2\xe0\xf0\xe8\xe0\xf6\xe8\xe8, %\t"
        "\xcd\xe8\xe6\xed\xe8\xe9 \xe4\xee\xef\xf3\xf1\xea\t"
        "\xc2\xe5\xf0\xf5\xed\xe8\xe9 \xe4\xee\xef\xf3\xf1\xea\t\xc2\xed\xe5 "
        "\xe4\xee\xef\xf3\xf1\xea\xe0\r\n"
        "HRC\t3\t45.50\t0.50\t45.0\t46.0\t1.0\t1.1\t45.2\t46\t1 (33.3 %)\r\n"
        "\xd2\xc2\t1\t212.0\t\x97\t212\t212\t0\t\x97\t\t\t\x97\r\n");
}

// Every line, the header's too, ends with its line end and has as many
// fields as the header, in every language the program speaks.
TEST(StatisticsTest, TextHasTheSameFieldsOnEveryLineInEveryLanguage) {
    const auto results = Results({{"HRC", 455, 1}, {"HRC", 460, 1}, {"HB", 212, 0}});
    const ToleranceTable tolerances{{"HRC", {45.2, 46.0}}};
    for (const QString& language : documents::AvailableLanguages()) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_TRUE(documents::InstallLanguage(*QCoreApplication::instance(), language));
        const QString text = QString::fromLatin1(StatisticsText(
            ComputeStatistics(results), Judge(results, tolerances, EveryReading).perScale, tolerances));
        ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 3);
        for (const QString& line : lines) {
            EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
                << line.toStdString();
            EXPECT_EQ(line.count(QLatin1Char('\t')), 10) << line.toStdString();
        }
    }
    documents::InstallLanguage(*QCoreApplication::instance(), documents::SourceLanguage);
}

TEST(StatisticsTest, TextTakesTheDecimalMarkItIsGiven) {
    const auto results = Results({{"HRC", 455, 1}, {"HRC", 460, 1}, {"HRC", 450, 1}});
    const ToleranceTable tolerances{{"HRC", {45.2, 45.75}}};
    const std::string text = StatisticsText(ComputeStatistics(results),
                                            Judge(results, tolerances, EveryReading).perScale, tolerances, ',');
    const std::string line = text.substr(text.find("\r\n") + 2);
    EXPECT_EQ(line, "HRC\t3\t45,50\t0,50\t45,0\t46,0\t1,0\t1,1\t45,2\t45,75\t2 (66,7 %)\r\n");
}

// Two downloads, each judged by its own limits: the marks and the counts
// add up each one's judgement; a scale only one download judges is judged.
TEST(StatisticsTest, EachDownloadIsJudgedByItsOwnLimits) {
    Download first;
    first.results = Results({{"HRC", 455, 1}, {"HB", 200, 0}, {"HRC", 470, 1}});
    first.limits = {{"HRC", {45.0, 46.0}}};
    Download second;
    second.results = Results({{"HRC", 470, 1}, {"HB", 230, 0}, {"HV", 500, 0}});
    second.limits = {{"HRC", {45.0, 48.0}}, {"HB", {190.0, 220.0}}};
    const Verdicts verdicts = JudgeEach({first, second});
    EXPECT_EQ(verdicts.outside, (std::vector<bool>{false, false, true, false, true, false}));
    ASSERT_EQ(verdicts.perScale.size(), 3u);
    const struct {
        const char* name;
        bool judged;
        int64_t count, outside;
    } expected[] = {{"HRC", true, 3, 1}, {"HB", true, 2, 1}, {"HV", false, 1, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(verdicts.perScale[i].key.name, expected[i].name);
        EXPECT_EQ(verdicts.perScale[i].judged, expected[i].judged);
        EXPECT_EQ(verdicts.perScale[i].count, expected[i].count);
        EXPECT_EQ(verdicts.perScale[i].outside, expected[i].outside);
    }
    EXPECT_DOUBLE_EQ(verdicts.perScale[0].outsideShare, 1.0 / 3);
    // One download alone is judged as Judge judges it.
    EXPECT_EQ(JudgeEach({first}).outside, Judge(first.results, first.limits, EveryReading).outside);

    // HRC's limits differ, HB's too (the first has none), and the text says
    // so in both limit columns; HV's are shared (none).
    const LimitsOfDownloads limits = LimitsAcross({first, second});
    EXPECT_EQ(limits.differing, (std::set<std::string>{"HB", "HRC"}));
    EXPECT_TRUE(limits.shared.empty());
    std::vector<StoredResult> all = first.results;
    all.insert(all.end(), second.results.begin(), second.results.end());
    const std::string text = StatisticsText(ComputeStatistics(all), verdicts.perScale,
                                            limits.shared, '.', limits.differing);
    const std::string differ = "\xf0\xe0\xe7\xeb\xe8\xf7\xe0\xfe\xf2\xf1\xff";  // различаются
    EXPECT_NE(text.find("\t" + differ + "\t" + differ + "\t1 (33.3 %)\r\nHB\t"), std::string::npos)
        << text;
    second.limits["HRC"] = first.limits["HRC"];
    EXPECT_EQ(LimitsAcross({first, second}).shared, (ToleranceTable{{"HRC", {45.0, 46.0}}}));
}

}  // namespace
}  // namespace archive
