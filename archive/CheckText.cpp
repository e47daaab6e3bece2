// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/CheckText.h"

#include <QCoreApplication>

#include "archive/Statistics.h"
#include "archive/StatisticsText.h"
#include "text/Cp1251.h"

namespace archive {

QString BlockText(const ReferenceBlock& block, char decimalMark) {
    return QCoreApplication::translate("CheckText", "%1 (%2 %3)")
        .arg(text::FromCp1251(block.id), text::FromCp1251(block.scaleName),
             QString::fromStdString(LimitText(block.certified, decimalMark)));
}

std::string CheckMeanText(const CheckOutcome& outcome, char decimalMark) {
    return FormatScaleValue(outcome.mean, outcome.decimals + 1, decimalMark);
}

std::string CheckBiasText(const CheckOutcome& outcome, char decimalMark) {
    const std::string bias = FormatScaleValue(outcome.bias, outcome.decimals + 1, decimalMark);
    return bias.front() == '-' ? bias : "+" + bias;
}

std::string CheckRangeText(const CheckOutcome& outcome, char decimalMark) {
    return FormatScaleValue(outcome.range, outcome.decimals, decimalMark);
}

QString CheckVerdictText(bool passed) {
    return passed ? QCoreApplication::translate("CheckText", "проверка пройдена")
                  : QCoreApplication::translate("CheckText", "проверка не пройдена");
}

QString CheckOutcomeText(const ReferenceBlock& block, const CheckOutcome& outcome,
                         char decimalMark) {
    return QCoreApplication::translate(
               "CheckText",
               "Мера %1: среднее %2, смещение %3 (допускается ±%4), размах %5 (допускается %6): "
               "%7.")
        .arg(BlockText(block, decimalMark),
             QString::fromStdString(CheckMeanText(outcome, decimalMark)),
             QString::fromStdString(CheckBiasText(outcome, decimalMark)),
             QString::fromStdString(LimitText(block.maxError, decimalMark)),
             QString::fromStdString(CheckRangeText(outcome, decimalMark)),
             QString::fromStdString(LimitText(block.maxRange, decimalMark)),
             CheckVerdictText(outcome.passed));
}

QString CheckWithoutReadingsText(const ReferenceBlock& block, char decimalMark) {
    return QCoreApplication::translate("CheckText",
                                       "Мера %1: в проверке нет показаний шкалы %2: %3.")
        .arg(BlockText(block, decimalMark), text::FromCp1251(block.scaleName),
             CheckVerdictText(false));
}

}  // namespace archive
