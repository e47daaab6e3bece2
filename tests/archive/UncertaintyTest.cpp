// SPDX-License-Identifier: GPL-3.0-or-later
// The expanded uncertainty of a mean against figures worked by hand from
// Student's factors as a numerical integration gives them, and the guard band's three zones
// at their edges.
#include <gtest/gtest.h>

#include "archive/Uncertainty.h"

namespace archive {
namespace {

TEST(UncertaintyTest, StudentsFactorIsComputedForAnyDegreesOfFreedom) {
    const struct {
        int64_t degrees;
        double factor;
    } table[] = {{1, 1.83734}, {2, 1.32128}, {3, 1.19688},
                 {4, 1.14163}, {9, 1.05873}, {100, 1.00503}};
    for (const auto& row : table) EXPECT_NEAR(StudentFactor(row.degrees), row.factor, 1e-5);
    // Many degrees of freedom come close to the normal distribution's 1.
    EXPECT_NEAR(StudentFactor(100000), 1.0, 1e-4);
}

TEST(UncertaintyTest, TheExpandedUncertaintyAddsTheBatchTheCheckTheBlockAndTheResolution) {
    const struct {
        const char* what;
        UncertaintyInputs inputs;
        double expanded;  // worked by hand, with the factors above
        int shownDecimals;
        double shown;
    } table[] = {
        // HB 210, 215, 220, 218, 212: s = 4.1231; check of five, s = 2; U_CRM 3.
        {"five readings", {{5, 4.123105625617661}, Spread{5, 2.0}, 3.0, 0}, 5.5883, 1, 5.6},
        // HRC 45.5, 46.1: s = 0.4243; check of two, s = 0.3; U_CRM 0.5.
        {"two readings", {{2, 0.4242640687119295}, Spread{2, 0.3}, 0.5, 1}, 1.4409, 2, 1.45},
        // HLD, ten readings, s = 2.2211; a check of ten without spread; U_CRM 4.
        {"a check without spread", {{10, 2.2211108331943574}, Spread{10, 0.0}, 4.0, 0}, 4.3064, 1,
         4.4},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        const auto worked = ExpandedUncertainty(row.inputs);
        ASSERT_TRUE(std::holds_alternative<double>(worked));
        EXPECT_NEAR(std::get<double>(worked), row.expanded, 1e-4);
        EXPECT_DOUBLE_EQ(RoundedUp(std::get<double>(worked), row.shownDecimals), row.shown);
    }
}

TEST(UncertaintyTest, WithoutEnoughReadingsOrACheckThereIsNone) {
    const struct {
        UncertaintyInputs inputs;
        NoUncertainty reason;
    } table[] = {
        {{{1, std::nullopt}, Spread{5, 2.0}, 3.0, 0}, NoUncertainty::TooFewReadings},
        {{{5, 4.0}, std::nullopt, 3.0, 0}, NoUncertainty::NoCheck},
        {{{5, 4.0}, Spread{1, std::nullopt}, 3.0, 0}, NoUncertainty::TooFewCheckReadings},
    };
    for (const auto& row : table) {
        const auto worked = ExpandedUncertainty(row.inputs);
        ASSERT_TRUE(std::holds_alternative<NoUncertainty>(worked));
        EXPECT_EQ(std::get<NoUncertainty>(worked), row.reason);
    }
}

TEST(UncertaintyTest, RoundingUpNeverStatesLessThanWorkedOut) {
    EXPECT_DOUBLE_EQ(RoundedUp(6.41, 1), 6.5);
    EXPECT_DOUBLE_EQ(RoundedUp(6.4, 1), 6.4);  // a whole tenth stays
    EXPECT_DOUBLE_EQ(RoundedUp(0.1 + 0.2, 1), 0.3);  // 0.30000000000000004
    EXPECT_DOUBLE_EQ(RoundedUp(6.0001, 0), 7.0);
}

// Limits 200–250, U = 5: within from 205 to 245, outside below 195 and
// above 255, undecided in between, edges included as the rule words them.
TEST(UncertaintyTest, TheGuardBandHasThreeZones) {
    const Tolerance limits{200.0, 250.0};
    const struct {
        double mean;
        GuardedVerdict verdict;
    } table[] = {
        {194.9, GuardedVerdict::Outside},   {195.0, GuardedVerdict::Undecided},
        {204.9, GuardedVerdict::Undecided}, {205.0, GuardedVerdict::Within},
        {245.0, GuardedVerdict::Within},    {245.1, GuardedVerdict::Undecided},
        {255.0, GuardedVerdict::Undecided}, {255.1, GuardedVerdict::Outside},
    };
    for (const auto& row : table)
        EXPECT_EQ(JudgeWithGuardBand(row.mean, 5.0, limits), row.verdict) << row.mean;
    // A lower limit alone.
    EXPECT_EQ(JudgeWithGuardBand(300.0, 5.0, {200.0, std::nullopt}), GuardedVerdict::Within);
}

}  // namespace
}  // namespace archive
