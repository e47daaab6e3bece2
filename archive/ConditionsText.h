// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A batch's test conditions in the user's words, the same in the protocol,
// the journal, the archive window and the exports: the direction of the
// impacts, the temperature with the language's decimal mark, the
// instrument, and the material groups and standards a list offers.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "archive/TestConditions.h"

namespace archive {

// "вниз", "под 45° вниз", "горизонтально" …; empty for NotStated.
QString DirectionText(ImpactDirection direction);
// "каждое показание в допуске", "среднее в допуске"; empty for NotStated.
QString AcceptanceText(AcceptanceRule rule);
// The rule and the fewest readings a scale takes that the batch is judged
// by, as label and value, whether stated or the defaults.
std::vector<std::pair<QString, QString>> AcceptanceInForce(const TestConditions& conditions);
// A number as the inspector reads it and may type it back: the locale's
// decimal mark, no group separators, every digit it holds.
QString TypedNumberText(double value);
// "20 °C", "-5,5 °C" in Russian: the locale's decimal mark, or the one given
// (the temperature as typed, LimitText).
QString TemperatureText(double celsius, std::optional<char> decimalMark = std::nullopt);
// "ВИРАН-3К № 1234, датчик D № 567"; empty when none is named.
QString InstrumentText(const Instrument& instrument);
// Each condition stated, as label and value, in the order a report lists
// them (the instrument apart); the temperature with the decimal mark given,
// or the locale's.
std::vector<std::pair<QString, QString>> StatedConditions(
    const TestConditions& conditions, std::optional<char> decimalMark = std::nullopt);
// The stated conditions on one line, with the acceptance rule and the
// minimum where stated: "Материал: сталь; Датчик: D; …";
// "условия не указаны" when none is.
QString ConditionsLine(const TestConditions& conditions);

// What a list offers; the inspector may type anything else.
QStringList MaterialGroups();
QStringList ImpactDeviceTypes();
QStringList TestStandards();

}  // namespace archive
