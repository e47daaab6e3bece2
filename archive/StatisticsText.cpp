// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StatisticsText.h"

#include <QString>

#include "text/Cp1251.h"

namespace archive {

namespace {

std::string Optional(const std::optional<double>& value, int decimals) {
    return value ? FormatScaleValue(*value, decimals) : text::ToCp1251(QStringLiteral("—"));
}

}  // namespace

std::string OutsideText(const ScaleVerdict& verdict) {
    if (!verdict.judged) return text::ToCp1251(QStringLiteral("—"));
    return std::to_string(verdict.outside) + " (" +
           FormatScaleValue(verdict.outsideShare * 100, 1) + " %)";
}

std::string StatisticsText(const std::vector<ScaleStatistics>& statistics,
                           const std::vector<ScaleVerdict>& verdicts) {
    std::string text = text::ToCp1251(
        QStringLiteral("Шкала\tЧисло\tСреднее\tСКО\tМинимум\tМаксимум\tРазмах\tКоэф. "
                       "вариации, %\tВне допуска\r\n"));
    for (size_t i = 0; i < statistics.size(); ++i) {
        const ScaleStatistics& scale = statistics[i];
        const int decimals = scale.key.decimals;
        text += scale.key.name + '\t' + std::to_string(scale.count) + '\t' +
                FormatMean(scale.mean, decimals) + '\t' +
                Optional(scale.standardDeviation, decimals + 1) + '\t' +
                FormatScaleValue(scale.minimum, decimals) + '\t' +
                FormatScaleValue(scale.maximum, decimals) + '\t' +
                FormatScaleValue(scale.range, decimals) + '\t' +
                Optional(scale.variationPercent, 1) + '\t' +
                (i < verdicts.size() ? OutsideText(verdicts[i]) : std::string()) + "\r\n";
    }
    return text;
}

}  // namespace archive
