// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference test block the lab checks its testers on, registered once,
// and the outcome of a check: a series of readings on the block with one
// tester. The check passes when its mean is within the permissible error
// of the certified value and its readings within the permissible range.
#include <QDate>
#include <QJsonObject>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/Download.h"

namespace archive {

struct ReferenceBlock {
    std::string id;          // the lab's identifier, Windows-1251
    std::string scaleName;   // the scale as the tester names it: "HLD"
    double certified = 0;    // the certified value, in the scale's units
    double uncertainty = 0;  // its expanded uncertainty U_CRM (k = 2)
    double maxError = 0;     // E: a check's mean may differ from the value by ± E
    double maxRange = 0;     // R: a check's readings may spread over R
    std::string certificate = {};
    std::optional<QDate> validUntil = {};  // none: no end stated

    bool operator==(const ReferenceBlock&) const = default;
};

// What is wrong with a block as typed, the first fault found.
enum class BlockFault { NoId, NoScale, NotFinite, NegativeUncertainty, NegativeLimit };
std::optional<BlockFault> CheckBlock(const ReferenceBlock& block);

// The certificate holds on that day (the day it ends included).
bool CertificateValidOn(const ReferenceBlock& block, const QDate& day);

// How a block's texts go into JSON: byte for byte as a frozen protocol
// revision keeps them, or decoded as the journal and the lab's server read
// them.
enum class BlockTexts { Frozen, Decoded };
QJsonObject BlockJson(const ReferenceBlock& block, BlockTexts texts);
// None when the object is not one BlockJson wrote.
std::optional<ReferenceBlock> BlockFromJson(const QJsonObject& json, BlockTexts texts);

struct CheckOutcome {
    int64_t count = 0;  // readings of the block's scale
    uint8_t decimals = 0;
    double mean = 0;  // as shown: one digit more than the readings
    double bias = 0;  // mean - certified value, as measured, not corrected
    double range = 0;
    std::optional<double> deviation;  // sample standard deviation; two readings at least
    bool passed = false;              // |bias| <= E and range <= R

    bool operator==(const CheckOutcome&) const = default;
};

// The check's outcome from its readings of the block's scale (of the
// decimals most of them have); none when it holds no such reading.
std::optional<CheckOutcome> OutcomeOf(const ReferenceBlock& block,
                                      const std::vector<StoredResult>& results);

}  // namespace archive
