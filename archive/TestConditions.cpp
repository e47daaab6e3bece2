// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/TestConditions.h"

#include <array>

#include "text/Cp1251.h"

namespace archive {

namespace {

// Gives test conditions their stored form and their fallbacks. Enum codes and text members sit in
// constexpr tables, and ConditionsJson and ConditionsFromJson both walk those tables, so a new row
// extends writing and reading together. Texts are converted from and to Windows-1251 on the way,
// and a condition that was not stated is null in JSON. WithDefaults fills a batch's gaps from a
// second set of conditions, while RuleInForce and MinimumImpactsOf fall back on built-in values
// when a condition is still unstated.
constexpr std::array<std::pair<ImpactDirection, const char*>, 5> DirectionCodes = {{
    {ImpactDirection::Down, "down"},
    {ImpactDirection::DownSlant, "down-45"},
    {ImpactDirection::Horizontal, "horizontal"},
    {ImpactDirection::UpSlant, "up-45"},
    {ImpactDirection::Up, "up"},
}};

constexpr std::array<std::pair<AcceptanceRule, const char*>, 2> AcceptanceCodes = {{
    {AcceptanceRule::EveryReading, "every-reading"},
    {AcceptanceRule::Mean, "mean"},
}};

template <typename Enum, std::size_t N>
const char* CodeOf(const std::array<std::pair<Enum, const char*>, N>& codes, Enum value) {
    // NotStated has no row in either table, so it falls through to the empty string, which
    // CodeValue turns into null.
    for (const auto& [each, code] : codes)
        if (each == value) return code;
    return "";
}

template <typename Enum, std::size_t N>
Enum FromCode(const std::array<std::pair<Enum, const char*>, N>& codes, const QString& code) {
    // The match is exact and case-sensitive: "up-45" gives UpSlant, "Up-45" gives NotStated.
    for (const auto& [each, known] : codes)
        if (code == QLatin1String(known)) return each;
    return Enum::NotStated;
}

// A code of the table, or null for NotStated.
template <typename Enum, std::size_t N>
QJsonValue CodeValue(const std::array<std::pair<Enum, const char*>, N>& codes, Enum value) {
    const char* code = CodeOf(codes, value);
    return *code ? QJsonValue(QLatin1String(code)) : QJsonValue();
}

// A known code or null; anything else is not one this program wrote.
template <typename Enum, std::size_t N>
bool ReadCode(const std::array<std::pair<Enum, const char*>, N>& codes, const QJsonValue& value,
              Enum& read) {
    // `read` is left alone here, so the NotStated a fresh TestConditions starts with stands; a
    // missing key counts the same as null.
    if (value.isNull() || value.isUndefined()) return true;
    if (!value.isString()) return false;
    read = FromCode(codes, value.toString());
    // NotStated after a lookup means an unknown string, since an unstated value has already
    // returned above.
    return read != Enum::NotStated;
}

// The typed texts, in the order JSON lists them.
struct TextField {
    const char* key;
    // A pointer to member, so that one loop can reach each string of any TestConditions object
    // through `.*`.
    std::string TestConditions::*member;
};
constexpr std::array<TextField, 4> ConditionTexts = {{
    {"material", &TestConditions::material},
    {"impactDevice", &TestConditions::impactDevice},
    {"standard", &TestConditions::standard},
    {"surface", &TestConditions::surface},
}};

struct InstrumentField {
    const char* key;
    std::string Instrument::*member;
};
constexpr std::array<InstrumentField, 4> InstrumentTexts = {{
    {"model", &Instrument::model},
    {"serial", &Instrument::serial},
    {"deviceType", &Instrument::deviceType},
    {"deviceSerial", &Instrument::deviceSerial},
}};

QJsonValue TextValue(const std::string& bytes) {
    return bytes.empty() ? QJsonValue() : QJsonValue(text::FromCp1251(bytes));
}

// A text or null; anything else is not one this program wrote.
bool ReadText(const QJsonValue& value, std::string& bytes) {
    if (value.isNull() || value.isUndefined()) return true;
    // `bytes` is assigned only once the value has passed both tests, so a refused value leaves the
    // member as it was.
    if (!value.isString() || !text::IsCp1251Encodable(value.toString())) return false;
    bytes = text::ToCp1251(value.toString());
    return true;
}

}  // namespace

const char* DirectionCode(ImpactDirection direction) {
    return CodeOf(DirectionCodes, direction);
}

ImpactDirection DirectionFromCode(const QString& code) {
    return FromCode(DirectionCodes, code);
}

const char* AcceptanceCode(AcceptanceRule rule) {
    return CodeOf(AcceptanceCodes, rule);
}

AcceptanceRule AcceptanceFromCode(const QString& code) {
    return FromCode(AcceptanceCodes, code);
}

AcceptanceRule RuleInForce(const TestConditions& conditions) {
    return conditions.acceptance == AcceptanceRule::NotStated ? AcceptanceRule::EveryReading
                                                              : conditions.acceptance;
}

int MinimumImpactsOf(const TestConditions& conditions) {
    return conditions.minimumImpacts.value_or(DefaultMinimumImpacts);
}

const std::vector<ImpactDirection>& StatedDirections() {
    // Built on the first call, once even with several threads, and kept until the program ends, so
    // callers may hold the reference. The order is that of DirectionCodes.
    static const std::vector<ImpactDirection> directions = [] {
        std::vector<ImpactDirection> all;
        for (const auto& [each, code] : DirectionCodes) all.push_back(each);
        return all;
    }();
    return directions;
}

bool ConvertedFromLeeb(const std::string& scaleName) {
    // Only the first two characters count, in either case: "HL" and "HLD" give false, "HB" gives
    // true. A shorter name gives true as well, the size test coming first to keep the indexes in
    // range.
    return !(scaleName.size() >= 2 && (scaleName[0] == 'H' || scaleName[0] == 'h') &&
             (scaleName[1] == 'L' || scaleName[1] == 'l'));
}

// `batch` is a copy, so the caller's object does not change; a condition the batch states is kept.
TestConditions WithDefaults(TestConditions batch, const TestConditions& defaults) {
    for (const TextField& field : ConditionTexts)
        if ((batch.*field.member).empty()) batch.*field.member = defaults.*field.member;
    if (batch.direction == ImpactDirection::NotStated) batch.direction = defaults.direction;
    if (!batch.temperature) batch.temperature = defaults.temperature;
    if (batch.acceptance == AcceptanceRule::NotStated) batch.acceptance = defaults.acceptance;
    if (!batch.minimumImpacts) batch.minimumImpacts = defaults.minimumImpacts;
    // The instrument is taken over whole, not field by field, so a serial number is never paired
    // with another tester's model. This has to precede the last fallback, which reads deviceType
    // from the instrument settled here.
    if (batch.instrument.serial.empty() && batch.instrument.model.empty())
        batch.instrument = defaults.instrument;
    // The impact device of the instrument, when the batch names no other.
    if (batch.impactDevice.empty()) batch.impactDevice = batch.instrument.deviceType;
    return batch;
}

QJsonObject ConditionsJson(const TestConditions& conditions) {
    QJsonObject json;
    // Each key is inserted even when its value is null, so the object has the same set of keys for
    // any conditions.
    for (const TextField& field : ConditionTexts)
        json.insert(QLatin1String(field.key), TextValue(conditions.*field.member));
    json.insert(QStringLiteral("direction"), CodeValue(DirectionCodes, conditions.direction));
    json.insert(QStringLiteral("temperature"),
                conditions.temperature ? QJsonValue(*conditions.temperature) : QJsonValue());
    json.insert(QStringLiteral("acceptance"), CodeValue(AcceptanceCodes, conditions.acceptance));
    json.insert(QStringLiteral("minimumImpacts"),
                conditions.minimumImpacts ? QJsonValue(*conditions.minimumImpacts) : QJsonValue());
    QJsonObject instrument;
    for (const InstrumentField& field : InstrumentTexts)
        instrument.insert(QLatin1String(field.key), TextValue(conditions.instrument.*field.member));
    json.insert(QStringLiteral("instrument"), instrument);
    return json;
}

// The first value that does not fit ends the reading with nullopt, so a caller never gets
// half-read conditions. Missing keys are accepted as not stated.
std::optional<TestConditions> ConditionsFromJson(const QJsonObject& json) {
    TestConditions conditions;
    for (const TextField& field : ConditionTexts)
        if (!ReadText(json.value(QLatin1String(field.key)), conditions.*field.member))
            return std::nullopt;
    if (!ReadCode(DirectionCodes, json.value(QStringLiteral("direction")), conditions.direction) ||
        !ReadCode(AcceptanceCodes, json.value(QStringLiteral("acceptance")), conditions.acceptance))
        return std::nullopt;
    const QJsonValue temperature = json.value(QStringLiteral("temperature"));
    // JSON has a single number type, so a temperature written as 20 passes this test just as 20.5
    // does.
    if (temperature.isDouble())
        conditions.temperature = temperature.toDouble();
    else if (!temperature.isNull() && !temperature.isUndefined())
        return std::nullopt;
    const QJsonValue minimum = json.value(QStringLiteral("minimumImpacts"));
    // toInt() gives 0 for a number that is not whole, so 2.5 fails the last comparison, and 0 and
    // 1000 fail the range. Each of them then reaches the refusal below, being neither null nor
    // missing.
    if (minimum.isDouble() && minimum.toDouble() >= 1 &&
        minimum.toDouble() <= LargestMinimumImpacts && minimum.toDouble() == minimum.toInt())
        conditions.minimumImpacts = minimum.toInt();
    else if (!minimum.isNull() && !minimum.isUndefined())
        return std::nullopt;
    const QJsonValue instrument = json.value(QStringLiteral("instrument"));
    if (!instrument.isObject() && !instrument.isUndefined() && !instrument.isNull())
        return std::nullopt;
    // For a null or missing instrument toObject() is an empty object, so each lookup is undefined
    // and the fields stay empty.
    for (const InstrumentField& field : InstrumentTexts)
        if (!ReadText(instrument.toObject().value(QLatin1String(field.key)),
                      conditions.instrument.*field.member))
            return std::nullopt;
    return conditions;
}

}  // namespace archive
