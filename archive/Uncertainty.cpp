// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/Uncertainty.h"

#include <cmath>

namespace archive {

namespace {

// The continued fraction of the regularized incomplete beta function,
// evaluated by the modified Lentz method; it converges fast for
// x < (a + 1) / (a + b + 2).
double BetaFraction(double a, double b, double x) {
    constexpr double tiny = 1e-300;
    // Keeps a denominator from reaching zero, which would turn the next division into an infinity.
    const auto guarded = [](double value) { return std::fabs(value) < tiny ? tiny : value; };
    double c = 1;
    double d = 1 / guarded(1 - (a + b) * x / (a + 1));
    double fraction = d;
    // Each pass applies two terms of the fraction, the even and the odd one, and the loop ends
    // once the last factor differs from 1 by less than 1e-15.
    for (int m = 1; m <= 300; ++m) {
        const double even = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
        d = 1 / guarded(1 + even * d);
        c = guarded(1 + even / c);
        fraction *= d * c;
        const double odd = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
        d = 1 / guarded(1 + odd * d);
        c = guarded(1 + odd / c);
        const double step = d * c;
        fraction *= step;
        if (std::fabs(step - 1) < 1e-15) break;
    }
    return fraction;
}

// I_x(a, b).
double RegularizedBeta(double a, double b, double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    // Worked out through logarithms because the gamma values themselves would overflow for many
    // degrees of freedom. The two returns above keep both logarithms finite.
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2)) return front * BetaFraction(a, b, x) / a;
    // The symmetry I_x(a, b) = 1 - I_(1-x)(b, a) moves x to the side where the fraction converges
    // fast.
    return 1 - front * BetaFraction(b, a, 1 - x) / b;
}

// P(T ≤ t) for t ≥ 0 under Student's distribution.
double StudentCdf(double t, double degrees) {
    // At t = 0 the beta term is 1 and the result 0.5, the lowest this half of the distribution
    // gives.
    return 1 - 0.5 * RegularizedBeta(degrees / 2, 0.5, degrees / (degrees + t * t));
}

double Contribution(const Spread& spread) {
    // The count must be at least 2, which ExpandedUncertainty checks first. Five readings with
    // deviation 2 give about 1.14 · 2 / √5 = 1.02.
    return StudentFactor(spread.count - 1) * spread.deviation.value_or(0) /
           std::sqrt(static_cast<double>(spread.count));
}

}  // namespace

double StudentFactor(int64_t degrees) {
    const double nu = static_cast<double>(degrees < 1 ? 1 : degrees);
    // The quantile that leaves erfc(1/√2)/2 in each tail.
    const double wanted = 0.5 + 0.5 * std::erf(1 / std::sqrt(2.0));
    double low = 0;
    double high = 64;  // beyond the factor for one degree, 1.837
    // Bisection works because the distribution rises with t. Halving 64 down to 1e-13 takes about
    // 50 passes, so the limit of 200 is only a backstop.
    for (int i = 0; i < 200 && high - low > 1e-13; ++i) {
        const double middle = (low + high) / 2;
        (StudentCdf(middle, nu) < wanted ? low : high) = middle;
    }
    return (low + high) / 2;
}

std::variant<double, NoUncertainty> ExpandedUncertainty(const UncertaintyInputs& inputs) {
    // The order decides which reason is reported: a single reading without a check gives
    // TooFewReadings.
    if (inputs.batch.count < 2) return NoUncertainty::TooFewReadings;
    if (!inputs.check) return NoUncertainty::NoCheck;
    if (inputs.check->count < 2) return NoUncertainty::TooFewCheckReadings;
    const double batch = Contribution(inputs.batch);
    const double check = Contribution(*inputs.check);
    // The certificate states U with k = 2, so half of it is the standard uncertainty the sum
    // needs.
    const double block = inputs.blockUncertainty / 2;
    // Half a unit of the last decimal over √3, the reading being equally likely anywhere in that
    // interval: 0.029 for one decimal.
    const double resolution = std::pow(10.0, -inputs.decimals) / (2 * std::sqrt(3.0));
    return 2 * std::sqrt(batch * batch + check * check + block * block + resolution * resolution);
}

double RoundedUp(double uncertainty, int decimals) {
    // With one decimal, 6.31 becomes 63.1, then 64, then 6.4.
    const double scale = std::pow(10.0, decimals);
    // A figure a rounding error put a hair above a whole unit stays there.
    return std::ceil(uncertainty * scale * (1 - 1e-12)) / scale;
}

GuardedVerdict JudgeWithGuardBand(double mean, double uncertainty, const Tolerance& limits) {
    // With a lower limit of 200 and U = 6, a mean of 193 is Outside, 203 Undecided and 207 Within.
    // A side without a limit never decides against the mean.
    const bool below = limits.lower && mean < *limits.lower - uncertainty;
    const bool above = limits.upper && mean > *limits.upper + uncertainty;
    if (below || above) return GuardedVerdict::Outside;
    if (limits.Admits(mean - uncertainty) && limits.Admits(mean + uncertainty))
        return GuardedVerdict::Within;
    return GuardedVerdict::Undecided;
}

}  // namespace archive
