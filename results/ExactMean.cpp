// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ExactMean.h"

#include "results/FormatValue.h"
#include "text/VisibleText.h"

namespace results {

int64_t RoundedMean(int64_t sum, int64_t count) {
    // The mean in units of one more digit is 10 * sum / count; rounding the
    // magnitude as (2 * 10 * |sum| + count) / (2 * count) puts a half up.
    // Readings are below 2^15, so 20 * |sum| stays far inside 64 bits for
    // any count of readings a disk can hold.
    const uint64_t magnitude = static_cast<uint64_t>(sum < 0 ? -sum : sum);
    const uint64_t divisor = static_cast<uint64_t>(count);
    const auto rounded = static_cast<int64_t>((20 * magnitude + divisor) / (2 * divisor));
    return sum < 0 ? -rounded : rounded;
}

std::string MeanText(int64_t sum, int64_t count, int decimals, char mark) {
    return FixedPointText(RoundedMean(sum, count), decimals + 1, mark);
}

void ScaleSums::Add(const std::string& name, uint8_t decimals, int16_t reading) {
    const auto [place, isNew] = index_.try_emplace({decimals, name}, sums_.size());
    if (isNew) sums_.push_back(ScaleSum{name, decimals, 0, 0});
    ScaleSum& scale = sums_[place->second];
    scale.sum += reading;
    ++scale.count;
}

std::string AverageText(const std::vector<ScaleSum>& sums) {
    if (sums.empty()) return "-";
    std::string text;
    for (const ScaleSum& each : sums) {
        if (!text.empty()) text += "; ";
        text += MeanText(each.sum, each.count, each.decimals) + " " + text::VisibleName(each.name);
    }
    return text;
}

}  // namespace results
