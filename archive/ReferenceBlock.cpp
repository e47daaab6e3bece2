// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ReferenceBlock.h"

#include <cmath>

#include "archive/Statistics.h"
#include "results/ExactMean.h"

namespace archive {

namespace {

// A difference of decimal figures in binary: 45.6 - 45.5 is a hair above
// 0.1. No real difference of a check's figures is that small.
bool AtMost(double value, double limit) {
    return value <= limit + 1e-9 * std::max(1.0, std::fabs(limit));
}

}  // namespace

std::optional<BlockFault> CheckBlock(const ReferenceBlock& block) {
    if (block.id.empty()) return BlockFault::NoId;
    if (block.scaleName.empty()) return BlockFault::NoScale;
    for (const double value : {block.certified, block.uncertainty, block.maxError, block.maxRange})
        if (!std::isfinite(value)) return BlockFault::NotFinite;
    if (block.uncertainty < 0) return BlockFault::NegativeUncertainty;
    if (block.maxError < 0 || block.maxRange < 0) return BlockFault::NegativeLimit;
    return std::nullopt;
}

bool CertificateValidOn(const ReferenceBlock& block, const QDate& day) {
    return !block.validUntil || day <= *block.validUntil;
}

std::optional<CheckOutcome> OutcomeOf(const ReferenceBlock& block,
                                      const std::vector<StoredResult>& results) {
    const ScaleStatistics* chosen = nullptr;
    const std::vector<ScaleStatistics> statistics = ComputeStatistics(results);
    for (const ScaleStatistics& each : statistics)
        if (each.key.name == block.scaleName && (!chosen || each.count > chosen->count))
            chosen = &each;
    if (!chosen) return std::nullopt;
    CheckOutcome outcome;
    outcome.count = chosen->count;
    outcome.decimals = chosen->key.decimals;
    outcome.mean = static_cast<double>(results::RoundedMean(chosen->sum, chosen->count)) /
                   std::pow(10.0, chosen->key.decimals + 1);
    outcome.bias = outcome.mean - block.certified;
    outcome.range = chosen->range;
    outcome.deviation = chosen->standardDeviation;
    outcome.passed =
        AtMost(std::fabs(outcome.bias), block.maxError) && AtMost(outcome.range, block.maxRange);
    return outcome;
}

}  // namespace archive
