// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/TestConditions.h"

#include <array>

#include "text/Cp1251.h"

namespace archive {

namespace {

constexpr std::array<std::pair<ImpactDirection, const char*>, 5> DirectionCodes = {{
    {ImpactDirection::Down, "down"},
    {ImpactDirection::DownSlant, "down-45"},
    {ImpactDirection::Horizontal, "horizontal"},
    {ImpactDirection::UpSlant, "up-45"},
    {ImpactDirection::Up, "up"},
}};

// The typed texts, in the order JSON lists them.
struct TextField {
    const char* key;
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
    if (!value.isString() || !text::IsCp1251Encodable(value.toString())) return false;
    bytes = text::ToCp1251(value.toString());
    return true;
}

}  // namespace

const char* DirectionCode(ImpactDirection direction) {
    for (const auto& [each, code] : DirectionCodes)
        if (each == direction) return code;
    return "";
}

ImpactDirection DirectionFromCode(const QString& code) {
    for (const auto& [each, known] : DirectionCodes)
        if (code == QLatin1String(known)) return each;
    return ImpactDirection::NotStated;
}

const std::vector<ImpactDirection>& StatedDirections() {
    static const std::vector<ImpactDirection> directions = [] {
        std::vector<ImpactDirection> all;
        for (const auto& [each, code] : DirectionCodes) all.push_back(each);
        return all;
    }();
    return directions;
}

bool ConvertedFromLeeb(const std::string& scaleName) {
    return !(scaleName.size() >= 2 && (scaleName[0] == 'H' || scaleName[0] == 'h') &&
             (scaleName[1] == 'L' || scaleName[1] == 'l'));
}

TestConditions WithDefaults(TestConditions batch, const TestConditions& defaults) {
    for (const TextField& field : ConditionTexts)
        if ((batch.*field.member).empty()) batch.*field.member = defaults.*field.member;
    if (batch.direction == ImpactDirection::NotStated) batch.direction = defaults.direction;
    if (!batch.temperature) batch.temperature = defaults.temperature;
    if (batch.instrument.serial.empty() && batch.instrument.model.empty())
        batch.instrument = defaults.instrument;
    // The impact device of the instrument, when the batch names no other.
    if (batch.impactDevice.empty()) batch.impactDevice = batch.instrument.deviceType;
    return batch;
}

QJsonObject ConditionsJson(const TestConditions& conditions) {
    QJsonObject json;
    for (const TextField& field : ConditionTexts)
        json.insert(QLatin1String(field.key), TextValue(conditions.*field.member));
    const char* direction = DirectionCode(conditions.direction);
    json.insert(QStringLiteral("direction"),
                *direction ? QJsonValue(QLatin1String(direction)) : QJsonValue());
    json.insert(QStringLiteral("temperature"),
                conditions.temperature ? QJsonValue(*conditions.temperature) : QJsonValue());
    QJsonObject instrument;
    for (const InstrumentField& field : InstrumentTexts)
        instrument.insert(QLatin1String(field.key), TextValue(conditions.instrument.*field.member));
    json.insert(QStringLiteral("instrument"), instrument);
    return json;
}

std::optional<TestConditions> ConditionsFromJson(const QJsonObject& json) {
    TestConditions conditions;
    for (const TextField& field : ConditionTexts)
        if (!ReadText(json.value(QLatin1String(field.key)), conditions.*field.member))
            return std::nullopt;
    const QJsonValue direction = json.value(QStringLiteral("direction"));
    if (direction.isString()) {
        conditions.direction = DirectionFromCode(direction.toString());
        if (conditions.direction == ImpactDirection::NotStated) return std::nullopt;
    } else if (!direction.isNull() && !direction.isUndefined()) {
        return std::nullopt;
    }
    const QJsonValue temperature = json.value(QStringLiteral("temperature"));
    if (temperature.isDouble())
        conditions.temperature = temperature.toDouble();
    else if (!temperature.isNull() && !temperature.isUndefined())
        return std::nullopt;
    const QJsonValue instrument = json.value(QStringLiteral("instrument"));
    if (!instrument.isObject() && !instrument.isUndefined() && !instrument.isNull())
        return std::nullopt;
    for (const InstrumentField& field : InstrumentTexts)
        if (!ReadText(instrument.toObject().value(QLatin1String(field.key)),
                      conditions.instrument.*field.member))
            return std::nullopt;
    return conditions;
}

}  // namespace archive
