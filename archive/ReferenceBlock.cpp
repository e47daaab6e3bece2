// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ReferenceBlock.h"

#include <QJsonObject>
#include <cmath>

#include "archive/FrozenBytes.h"
#include "archive/Statistics.h"
#include "results/ExactMean.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

// A difference of decimal figures in binary: 45.6 - 45.5 is a hair above
// 0.1. No real difference of a check's figures is that small.
bool AtMost(double value, double limit) {
    // The allowance grows with the limit but is at least 1e-9: 1e-9 for a limit of 0.1, 8e-7 for
    // 800. A NaN compares false and so counts as above the limit.
    return value <= limit + 1e-9 * std::max(1.0, std::fabs(limit));
}

}  // namespace

std::optional<BlockFault> CheckBlock(const ReferenceBlock& block) {
    if (block.id.empty()) return BlockFault::NoId;
    if (block.scaleName.empty()) return BlockFault::NoScale;
    // Tested before the signs: a NaN is not below zero, so the comparisons further down would let
    // it through.
    for (const double value : {block.certified, block.uncertainty, block.maxError, block.maxRange})
        if (!std::isfinite(value)) return BlockFault::NotFinite;
    if (block.uncertainty < 0) return BlockFault::NegativeUncertainty;
    if (block.maxError < 0 || block.maxRange < 0) return BlockFault::NegativeLimit;
    return std::nullopt;
}

bool CertificateValidOn(const ReferenceBlock& block, const QDate& day) {
    return !block.validUntil || day <= *block.validUntil;
}

// ComputeStatistics keeps readings with different decimals apart, and only one such group is
// judged. With five readings of 0 decimals and three of 1, the five alone give the count, mean,
// range and verdict.
std::optional<CheckOutcome> OutcomeOf(const ReferenceBlock& block,
                                      const std::vector<StoredResult>& results) {
    const ScaleStatistics* chosen = nullptr;
    const std::vector<ScaleStatistics> statistics = ComputeStatistics(results);
    // Only a strictly larger group takes over, so of two equally large ones the first met stays
    // chosen.
    for (const ScaleStatistics& each : statistics)
        if (each.key.name == block.scaleName && (!chosen || each.count > chosen->count))
            chosen = &each;
    if (!chosen) return std::nullopt;
    CheckOutcome outcome;
    outcome.count = chosen->count;
    outcome.decimals = chosen->key.decimals;
    // The rounded mean is a whole number carrying one decimal more than the readings: 780, 781 and
    // 781 sum to 2342, which gives 7807 and so 780.7. The bias is taken from this figure, not from
    // the unrounded mean.
    outcome.mean = static_cast<double>(results::RoundedMean(chosen->sum, chosen->count)) /
                   std::pow(10.0, chosen->key.decimals + 1);
    outcome.bias = outcome.mean - block.certified;
    outcome.range = chosen->range;
    outcome.deviation = chosen->standardDeviation;
    outcome.passed =
        AtMost(std::fabs(outcome.bias), block.maxError) && AtMost(outcome.range, block.maxRange);
    return outcome;
}

// An absent end date is written as null, not left out, because BlockFromJson refuses an object
// without the key.
QJsonObject BlockJson(const ReferenceBlock& b, BlockTexts texts) {
    const auto shown = [texts](const std::string& bytes) {
        return texts == BlockTexts::Frozen ? FrozenBytesText(bytes) : text::FromCp1251(bytes);
    };
    return {{QStringLiteral("id"), shown(b.id)},
            {QStringLiteral("scale"), shown(b.scaleName)},
            {QStringLiteral("value"), b.certified},
            {QStringLiteral("uncertainty"), b.uncertainty},
            {QStringLiteral("maxError"), b.maxError},
            {QStringLiteral("maxRange"), b.maxRange},
            {QStringLiteral("certificate"), shown(b.certificate)},
            {QStringLiteral("validUntil"),
             b.validUntil ? QJsonValue(b.validUntil->toString(Qt::ISODate)) : QJsonValue()}};
}

// Needs the same texts mode the object was written with. One field of the wrong type rejects the
// whole block.
std::optional<ReferenceBlock> BlockFromJson(const QJsonObject& json, BlockTexts texts) {
    const auto bytes = [texts](const QJsonValue& value) -> std::optional<std::string> {
        if (texts == BlockTexts::Frozen) return ThawedBytes(value);
        if (!value.isString() || !text::IsCp1251Encodable(value.toString())) return std::nullopt;
        return text::ToCp1251(value.toString());
    };
    const auto id = bytes(json.value(QStringLiteral("id")));
    const auto scale = bytes(json.value(QStringLiteral("scale")));
    const auto certificate = bytes(json.value(QStringLiteral("certificate")));
    if (!id || !scale || !certificate) return std::nullopt;
    ReferenceBlock block{*id, *scale, 0, 0, 0, 0, *certificate, std::nullopt};
    // The two arrays are paired by index, so both must keep the same order.
    double* numbers[] = {&block.certified, &block.uncertainty, &block.maxError, &block.maxRange};
    const char* keys[] = {"value", "uncertainty", "maxError", "maxRange"};
    for (int i = 0; i < 4; ++i) {
        const QJsonValue value = json.value(QLatin1String(keys[i]));
        if (!value.isDouble()) return std::nullopt;
        *numbers[i] = value.toDouble();
    }
    const QJsonValue until = json.value(QStringLiteral("validUntil"));
    if (until.isString()) {
        block.validUntil = QDate::fromString(until.toString(), Qt::ISODate);
        if (!block.validUntil->isValid()) return std::nullopt;
    } else if (!until.isNull()) {
        // A missing key reads as undefined, which is not null, so it ends here too.
        return std::nullopt;
    }
    return block;
}

}  // namespace archive
