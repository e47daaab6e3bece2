// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the readings of one scale spread, for a histogram.
#include <vector>

namespace archive {

struct HistogramBin {
    double from = 0;  // the smallest reading the bin holds
    double to = 0;    // the largest, inclusive
    int count = 0;
};

// About sqrt(n) bins (at most 20) of equal width, from the smallest value to
// the largest. The width is a whole number of the scale's steps
// (10^-decimals), so every bin holds as many possible readings as the next
// and none is split between two.
std::vector<HistogramBin> MakeHistogram(const std::vector<double>& values, int decimals);

}  // namespace archive
