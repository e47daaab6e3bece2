// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/Histogram.h"

#include <algorithm>
#include <cmath>

namespace archive {

// Counts readings into equal bins using whole steps of the scale, so that rounding in doubles
// cannot put a reading in the wrong bin. With one decimal, 45.1, 45.2, 45.4 and 45.9 become 451 to
// 459: span 9, two bins wanted, width 5, giving 45.1–45.5 and 45.6–46.0.
std::vector<HistogramBin> MakeHistogram(const std::vector<double>& values, int decimals) {
    if (values.empty()) return {};
    const double unit = std::pow(10.0, decimals);
    std::vector<long long> steps;
    steps.reserve(values.size());
    for (const double value : values) steps.push_back(std::llround(value * unit));
    const auto [low, high] = std::minmax_element(steps.begin(), steps.end());
    const long long span = *high - *low + 1;  // possible readings from the lowest to the highest
    const long long wanted = std::clamp<long long>(
        std::llround(std::ceil(std::sqrt(static_cast<double>(values.size())))), 1, 20);
    // Both divisions round up, so the bins cover the whole span.
    const long long width = (span + wanted - 1) / wanted;
    const long long count = (span + width - 1) / width;

    std::vector<HistogramBin> bins;
    for (long long k = 0; k < count; ++k) {
        const long long first = *low + k * width;
        bins.push_back({first / unit, (first + width - 1) / unit, 0});
    }
    for (const long long step : steps) ++bins[static_cast<size_t>((step - *low) / width)].count;
    return bins;
}

}  // namespace archive
