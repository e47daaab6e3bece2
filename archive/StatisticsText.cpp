// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StatisticsText.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cmath>

#include "archive/SpreadsheetCell.h"
#include "text/Cp1251.h"
#include "text/VisibleText.h"

namespace archive {

namespace {

// Turns scale statistics, verdicts and limits into text for windows and the clipboard.
// StatisticsText builds the whole table from the smaller helpers, one row per scale, and pairs
// statistics with verdicts by index, so both lists must be in the same order. Titles and column
// names are QString, while the table itself is Windows-1251 bytes, so translated words are
// converted before they are joined to it. A missing figure shows as a dash, a missing limit as an
// empty cell.
std::string Dash() {
    return text::ToCp1251(QStringLiteral("—"));
}

std::string Optional(const std::optional<double>& value, int decimals, char mark) {
    return value ? FormatScaleValue(*value, decimals, mark) : Dash();
}

}  // namespace

std::string OutsideText(const ScaleVerdict& verdict, char decimalMark) {
    if (!verdict.judged) return Dash();
    return std::to_string(verdict.outside) + " (" +
           FormatScaleValue(verdict.outsideShare * 100, 1, decimalMark) + " %)";
}

QString ScaleTitle(const std::vector<ScaleStatistics>& statistics, size_t index) {
    const ScaleKey& key = statistics[index].key;
    // The count includes the scale itself, so only a result above 1 means that another scale has
    // the name.
    const auto sameName =
        std::count_if(statistics.begin(), statistics.end(),
                      [&](const ScaleStatistics& s) { return s.key.name == key.name; });
    QString title = text::FromCp1251(key.name);
    if (sameName > 1)
        title += QCoreApplication::translate("StatisticsText", " (знаков: %1)").arg(key.decimals);
    return title;
}

std::string LimitText(const std::optional<double>& limit, char decimalMark) {
    if (!limit) return {};
    // The 'g' format drops trailing zeros, so 45.50 comes out as 45.5. QString::number ignores the
    // locale and writes a point, which is why replacing the point is enough.
    return QString::number(*limit, 'g', 10)
        .replace(QLatin1Char('.'), QLatin1Char(decimalMark))
        .toStdString();
}

QStringList StatisticsColumnNames() {
    // One text, tabs between the names, as the clipboard's header line has it.
    return QCoreApplication::translate(
               "StatisticsText",
               "Шкала\tЧисло\tСреднее\tСКО\tМинимум\tМаксимум\tРазмах\tКоэф. "
               "вариации, %\tНижний допуск\tВерхний допуск\tВне допуска")
        .split(QLatin1Char('\t'));
}

QString DifferingLimitsText() {
    return QCoreApplication::translate("StatisticsText", "различаются");
}

// The outer optional says whether the text could be read, the inner one whether there is a limit:
// "45,5" gives 45.5, blank text gives an empty limit, "abc" gives nullopt. Callers must test the
// outer one first.
std::optional<std::optional<double>> ParseLimitText(QString text) {
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty()) return std::optional<double>();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "inf" and "nan" read as numbers, but no limit or temperature is one.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return std::optional<double>(value);
}

std::string StatisticsText(const std::vector<ScaleStatistics>& statistics,
                           const std::vector<ScaleVerdict>& verdicts,
                           const ToleranceTable& tolerances, char decimalMark,
                           const std::set<std::string>& differing) {
    const std::string differ = text::ToCp1251(DifferingLimitsText());
    const char mark = decimalMark;
    // The line end stays out of the translated text, so no language can lose it.
    std::string text = text::ToCp1251(StatisticsColumnNames().join(QLatin1Char('\t'))) + "\r\n";
    for (size_t i = 0; i < statistics.size(); ++i) {
        const ScaleStatistics& scale = statistics[i];
        // Minimum, maximum and range keep the decimals of the readings; the deviation gets one
        // more, so a scale with 0 decimals shows it with 1.
        const int decimals = scale.key.decimals;
        // Limits go by name alone, so two scales that differ only in decimals get the same ones.
        const Tolerance tolerance = ToleranceOf(tolerances, scale.key.name);
        const bool differs = differing.contains(scale.key.name);
        // The name is the tester's: it neither breaks the row nor runs as a formula.
        text += TextCell(text::VisibleName(scale.key.name)) + '\t' + std::to_string(scale.count) +
                '\t' + MeanText(scale, mark) + '\t' +
                Optional(scale.standardDeviation, decimals + 1, mark) + '\t' +
                FormatScaleValue(scale.minimum, decimals, mark) + '\t' +
                FormatScaleValue(scale.maximum, decimals, mark) + '\t' +
                FormatScaleValue(scale.range, decimals, mark) + '\t' +
                Optional(scale.variationPercent, 1, mark) + '\t' +
                (differs ? differ : LimitText(tolerance.lower, mark)) + '\t' +
                (differs ? differ : LimitText(tolerance.upper, mark)) + '\t' +
                (i < verdicts.size() ? OutsideText(verdicts[i], mark) : std::string()) + "\r\n";
    }
    return text;
}

}  // namespace archive
