// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns both exports of results write, one row per result: the CSV
// and the workbook share the header texts and take every figure from the
// same functions, so the two never tell a reading differently.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

#include "archive/Download.h"
#include "archive/Statistics.h"

namespace archive {

// In the order they are written.
enum ResultColumn : int {
    NumberColumn,
    ScaleColumn,
    ValueColumn,
    ReadingColumn,
    DecimalsColumn,
    TimeColumn,
    DescriptionColumn,
    OperatorColumn,
    InspectionDateColumn,
    ObjectColumn,
    LowerLimitColumn,
    UpperLimitColumn,
    ReadingVerdictColumn,
    BatchVerdictColumn,
    IdentityColumn,
    ProtocolColumn,
    // How the batch was tested.
    MaterialColumn,
    ImpactDeviceColumn,
    DirectionColumn,
    StandardColumn,
    SurfaceColumn,
    InstrumentColumn,
    TemperatureColumn,
    ResultColumnCount
};

// The header texts, in the columns' order.
std::array<QString, ResultColumnCount> ResultColumnNames();

// What every row of a download's results repeats, decoded: its typed texts,
// its object's designation (empty without one) and its verdict by its own
// limits.
struct DownloadTexts {
    QString description;
    QString operatorName;
    QString inspectionDate;
    QString object;
    QString verdict;
};
DownloadTexts TextsOf(const Download& download);

// The batch's conditions from MaterialColumn to InstrumentColumn, in words;
// empty where none was stated. The temperature is a number of its own.
constexpr int ConditionTextColumns = InstrumentColumn - MaterialColumn + 1;
std::array<QString, ConditionTextColumns> ConditionTexts(const TestConditions& conditions);

// A limit as typed, with this decimal mark; empty for none.
QByteArray ExportLimitText(const std::optional<double>& limit, char decimalMark);

// One reading against its scale's limits in words; empty for a scale
// without any.
QString ReadingVerdictText(const Verdicts& verdicts, std::size_t index);

}  // namespace archive
