// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics as text for the clipboard: a header line and one line per
// scale, columns separated by tabs so a spreadsheet takes them as cells.
// Windows-1251, lines ended by CR LF. A scale's name has its control bytes
// made visible (text::VisibleName) and reads as text (TextCell).
#include <QString>
#include <QStringList>
#include <set>
#include <string>
#include <vector>

#include "archive/Statistics.h"
#include "archive/Tolerance.h"

namespace archive {

// verdicts: Judge's per-scale verdicts in the same order as statistics;
// tolerances: the limits in force, by scale name (none: empty limit
// columns); decimalMark: the one the
// CSV export chooses for the locale (CsvFormatFor), so a spreadsheet reads
// every figure as a number; differing: the scale names whose downloads
// have different limits, said so in the limit columns.
std::string StatisticsText(const std::vector<ScaleStatistics>& statistics,
                           const std::vector<ScaleVerdict>& verdicts,
                           const ToleranceTable& tolerances = {}, char decimalMark = '.',
                           const std::set<std::string>& differing = {});

// The columns' names, in the order of the text's columns: "Шкала", "Число",
// "Среднее", "СКО", "Минимум", "Максимум", "Размах", "Коэф. вариации, %",
// "Нижний допуск", "Верхний допуск", "Вне допуска".
QStringList StatisticsColumnNames();

// What a limit column holds for a scale whose downloads have different
// limits: "различаются".
QString DifferingLimitsText();

// "3 (12.5 %)", or "—" when the scale has no tolerance.
std::string OutsideText(const ScaleVerdict& verdict, char decimalMark = '.');

// The scale's name, with its decimals when another scale has the same name:
// "HV (знаков: 1)".
QString ScaleTitle(const std::vector<ScaleStatistics>& statistics, size_t index);

// A limit as typed back: up to ten significant digits, "" when there is none.
std::string LimitText(const std::optional<double>& limit, char decimalMark = '.');
// A limit typed: none when it is not a finite number; an empty limit when
// the text is blank. A comma reads as the decimal point too.
std::optional<std::optional<double>> ParseLimitText(QString text);

}  // namespace archive
