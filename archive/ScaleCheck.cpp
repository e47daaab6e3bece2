// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ScaleCheck.h"

#include <QJsonObject>
#include <array>

#include "archive/FrozenBytes.h"

namespace archive {

namespace {

// Decides whether a scale's check holds for a batch, and turns a batch's list of checks into JSON
// and back. The standing is stored as a word and read back as found, not worked out again from the
// block and the outcome. Reading is all or nothing: one entry that does not fit rejects the whole
// list. This table serves both directions, so changing a word makes lists already written with it
// unreadable, and a new standing needs a row here.
constexpr std::array<std::pair<CheckStanding, const char*>, 6> StandingCodes = {{
    {CheckStanding::Valid, "valid"},
    {CheckStanding::NoInstrument, "no-instrument"},
    {CheckStanding::NoCheck, "no-check"},
    {CheckStanding::Failed, "failed"},
    {CheckStanding::Expired, "expired"},
    {CheckStanding::Outdated, "outdated"},
}};

QJsonObject OutcomeJson(const CheckOutcome& o) {
    return {{QStringLiteral("count"), static_cast<qint64>(o.count)},
            {QStringLiteral("decimals"), o.decimals},
            {QStringLiteral("mean"), o.mean},
            {QStringLiteral("bias"), o.bias},
            {QStringLiteral("range"), o.range},
            {QStringLiteral("deviation"), o.deviation ? QJsonValue(*o.deviation) : QJsonValue()},
            {QStringLiteral("passed"), o.passed}};
}

// Numbers and the verdict must be present with the right type. Only the deviation may be null,
// which is how OutcomeJson writes a check with too few readings for one.
std::optional<CheckOutcome> OutcomeFromJson(const QJsonObject& json) {
    CheckOutcome o;
    const QJsonValue count = json.value(QStringLiteral("count"));
    const QJsonValue decimals = json.value(QStringLiteral("decimals"));
    const QJsonValue deviation = json.value(QStringLiteral("deviation"));
    const QJsonValue passed = json.value(QStringLiteral("passed"));
    if (!count.isDouble() || !decimals.isDouble() || !passed.isBool()) return std::nullopt;
    o.count = count.toInteger();
    o.decimals = static_cast<uint8_t>(decimals.toInt());
    double* numbers[] = {&o.mean, &o.bias, &o.range};
    const char* keys[] = {"mean", "bias", "range"};
    for (int i = 0; i < 3; ++i) {
        const QJsonValue value = json.value(QLatin1String(keys[i]));
        if (!value.isDouble()) return std::nullopt;
        *numbers[i] = value.toDouble();
    }
    if (deviation.isDouble())
        o.deviation = deviation.toDouble();
    else if (!deviation.isNull())
        return std::nullopt;
    o.passed = passed.toBool();
    return o;
}

}  // namespace

// The first reason that applies is the answer, so the order matters: a check that failed on a
// block whose certificate has also ended is Failed, not Expired. The test for a block must also
// come before the certificate is looked at through it.
CheckStanding StandingOf(const ScaleCheck& check, bool instrumentNamed, const QDate& batchDay,
                         int periodDays) {
    if (!instrumentNamed) return CheckStanding::NoInstrument;
    if (!check.block) return CheckStanding::NoCheck;
    if (!check.outcome || !check.outcome->passed) return CheckStanding::Failed;
    if (!CertificateValidOn(*check.block, batchDay)) return CheckStanding::Expired;
    // Whole days are compared, not hours. For a batch on the 10th and a period of 1, a check on
    // the 9th is outdated and one on the 10th holds; with a period of 7 the 3rd is outdated and
    // the 4th holds.
    if (check.time.date() <= batchDay.addDays(-periodDays)) return CheckStanding::Outdated;
    return CheckStanding::Valid;
}

// The pointer leads into the caller's vector and is good only while that vector lives unchanged.
// Names are compared byte for byte.
const ScaleCheck* CheckOf(const std::vector<ScaleCheck>& checks, const std::string& scaleName) {
    for (const ScaleCheck& check : checks)
        if (check.scaleName == scaleName) return &check;
    return nullptr;
}

QJsonArray ChecksJson(const std::vector<ScaleCheck>& checks) {
    QJsonArray array;
    for (const ScaleCheck& c : checks) {
        // A standing without a row in the table would stay an empty word, which ChecksFromJson
        // refuses.
        const char* standing = "";
        for (const auto& [each, code] : StandingCodes)
            if (each == c.standing) standing = code;
        array.append(QJsonObject{
            {QStringLiteral("scale"), FrozenBytesText(c.scaleName)},
            {QStringLiteral("block"),
             c.block ? QJsonValue(BlockJson(*c.block, BlockTexts::Frozen)) : QJsonValue()},
            {QStringLiteral("time"),
             c.block ? QJsonValue(c.time.toString(Qt::ISODateWithMs)) : QJsonValue()},
            {QStringLiteral("outcome"),
             c.outcome ? QJsonValue(OutcomeJson(*c.outcome)) : QJsonValue()},
            {QStringLiteral("standing"), QLatin1String(standing)},
            {QStringLiteral("periodDays"), c.periodDays},
            {QStringLiteral("check"), c.checkId ? QJsonValue(*c.checkId) : QJsonValue()}});
    }
    return array;
}

// An empty array gives an empty list, which is not the same as none.
std::optional<std::vector<ScaleCheck>> ChecksFromJson(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    std::vector<ScaleCheck> checks;
    for (const QJsonValue& entry : value.toArray()) {
        // An entry that is no object becomes an empty one here and is refused by the block test at
        // the latest.
        const QJsonObject json = entry.toObject();
        ScaleCheck check;
        const auto scale = ThawedBytes(json.value(QStringLiteral("scale")));
        if (!scale) return std::nullopt;
        check.scaleName = *scale;
        const QJsonValue block = json.value(QStringLiteral("block"));
        if (block.isObject()) {
            check.block = BlockFromJson(block.toObject(), BlockTexts::Frozen);
            if (!check.block) return std::nullopt;
            // The time is read only beside a block, since ChecksJson writes it as null without
            // one. The format with milliseconds must match the writer's.
            check.time = QDateTime::fromString(json.value(QStringLiteral("time")).toString(),
                                               Qt::ISODateWithMs);
            if (!check.time.isValid()) return std::nullopt;
        } else if (!block.isNull()) {
            return std::nullopt;
        }
        const QJsonValue outcome = json.value(QStringLiteral("outcome"));
        if (outcome.isObject()) {
            check.outcome = OutcomeFromJson(outcome.toObject());
            if (!check.outcome) return std::nullopt;
        } else if (!outcome.isNull()) {
            return std::nullopt;
        }
        const QString standing = json.value(QStringLiteral("standing")).toString();
        bool known = false;
        for (const auto& [each, code] : StandingCodes)
            if (standing == QLatin1String(code)) {
                check.standing = each;
                known = true;
            }
        const QJsonValue period = json.value(QStringLiteral("periodDays"));
        // A period that is not a whole number reads as 0 and is refused together with zero and
        // negative ones.
        if (!known || !period.isDouble() || period.toInt() < 1) return std::nullopt;
        check.periodDays = period.toInt();
        const QJsonValue id = json.value(QStringLiteral("check"));
        if (id.isDouble())
            check.checkId = id.toInteger();
        else if (!id.isNull())
            return std::nullopt;
        checks.push_back(std::move(check));
    }
    return checks;
}

}  // namespace archive
