// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How sure a scale's mean is: the expanded uncertainty (k = 2) of a batch's
// mean from its own spread, the spread of the tester's check on a reference
// block, the block's certified uncertainty and the readings' resolution, as
// the hardness standards' annexes on uncertainty work it out; and how a
// mean is judged against its limits with that uncertainty as a guard band.
#include <cstdint>
#include <optional>
#include <variant>

#include "archive/Tolerance.h"

namespace archive {

// Student's factor for a two-sided coverage of 68.27 % (one standard
// deviation of a normal distribution) with `degrees` degrees of freedom:
// 1.837 for 1, 1.321 for 2 … tending to 1. At least one degree.
double StudentFactor(int64_t degrees);

// The readings one contribution comes from: their count and their sample
// standard deviation (none below two readings).
struct Spread {
    int64_t count = 0;
    std::optional<double> deviation;
};

struct UncertaintyInputs {
    Spread batch;               // the batch's readings of the scale
    std::optional<Spread> check;  // the check's readings on the block; none: no check
    double blockUncertainty = 0;  // the block's expanded uncertainty U_CRM (k = 2)
    int decimals = 0;             // of the readings: their resolution is one unit of the last
};

// Why a mean has no uncertainty.
enum class NoUncertainty {
    TooFewReadings,       // fewer than two readings of the scale
    NoCheck,              // no check of the tester in this scale
    TooFewCheckReadings,  // the check has fewer than two readings
};

// U = 2 · √(u_x² + u_H² + u_CRM² + u_ms²), in the scale's units.
std::variant<double, NoUncertainty> ExpandedUncertainty(const UncertaintyInputs& inputs);

// U as the protocol states it: with `decimals` decimals, rounded up, never
// less than the figure worked out.
double RoundedUp(double uncertainty, int decimals);

// A mean against its limits with its uncertainty as a guard band: within
// only when mean ± U lies within them, outside only when the mean is
// outside by more than U, and in between neither.
enum class GuardedVerdict { Within, Outside, Undecided };
GuardedVerdict JudgeWithGuardBand(double mean, double uncertainty, const Tolerance& limits);

}  // namespace archive
