// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mean of a scale's readings as text: one digit more than the readings
// carry, halves rounded away from zero, computed from the integer readings
// so that no binary fraction decides a half. The report's average and the
// statistics' mean are this one text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace results {

// The mean of raw readings in units of one more digit, halves away from
// zero, the value MeanText shows: sum 923 over 2 at one decimal is 4615,
// "46.15". count must be positive.
int64_t RoundedMean(int64_t sum, int64_t count);

// sum and count of raw readings at `decimals`: 455 + 468 at one decimal
// (sum 923, count 2) is "46.15"; -7 over 2 at 0 decimals is "-3.5".
// count must be positive.
std::string MeanText(int64_t sum, int64_t count, int decimals, char mark = '.');

// The readings of one scale (its name bytes together with its decimals) in a
// download, for the average line.
struct ScaleSum {
    std::string name;  // as the instrument sent it
    uint8_t decimals = 0;
    int64_t sum = 0;
    int64_t count = 0;
};

// The scales of a download in the order each first appears. Each reading
// finds its scale through an index: a download of 100,000 records of
// garbage may hold as many scales.
class ScaleSums {
public:
    // Adds a reading to its scale's sum, a new scale going to the end.
    void Add(const std::string& name, uint8_t decimals, int16_t reading);
    const std::vector<ScaleSum>& InOrder() const { return sums_; }

private:
    std::vector<ScaleSum> sums_;
    // Where each scale (its decimals, its name) is in sums_.
    std::map<std::pair<uint8_t, std::string>, std::size_t> index_;
};

// "218.2 HB; 46.83 HRC": each scale's MeanText and its name shown visibly,
// joined by "; "; "-" when there is no reading, since there is nothing to
// average.
std::string AverageText(const std::vector<ScaleSum>& sums);

}  // namespace results
