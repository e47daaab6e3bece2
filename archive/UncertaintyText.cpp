// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/UncertaintyText.h"

#include <QCoreApplication>

#include "text/Cp1251.h"

namespace archive {

// Joins a scale's statistics with the tester's check and puts the outcome into words.
// UncertaintyOfMean gives either a number, which MeanWithUncertaintyText prints beside the mean by
// way of UncertaintyFigure, or a reason, which NoUncertaintyText words. The number stays unrounded
// until UncertaintyFigure formats it.
std::variant<double, NoUncertainty> UncertaintyOfMean(const ScaleStatistics& statistics,
                                                      const ScaleCheck* check) {
    UncertaintyInputs inputs{{statistics.count, statistics.standardDeviation},
                             std::nullopt,
                             0,
                             statistics.key.decimals};
    // A check without a block or an outcome counts as no check at all, so `inputs.check` stays
    // empty and the result is NoCheck if the batch has enough readings.
    if (check && check->block && check->outcome) {
        inputs.check = Spread{check->outcome->count, check->outcome->deviation};
        inputs.blockUncertainty = check->block->uncertainty;
    }
    return ExpandedUncertainty(inputs);
}

std::string UncertaintyFigure(const ScaleStatistics& statistics, double uncertainty,
                              char decimalMark) {
    const int decimals = statistics.key.decimals + 1;  // the mean's
    // Rounding up comes first, to the same decimals, so formatting has nothing left to round down.
    return FormatScaleValue(RoundedUp(uncertainty, decimals), decimals, decimalMark);
}

QString MeanWithUncertaintyText(const ScaleStatistics& statistics, double uncertainty,
                                char decimalMark) {
    // One arg() call fills the three places in a single pass, so a "%2" inside a scale name would
    // not be replaced.
    return QCoreApplication::translate("UncertaintyText", "%1 ± %2 %3 (k = 2)")
        .arg(QString::fromStdString(MeanText(statistics, decimalMark)),
             QString::fromStdString(UncertaintyFigure(statistics, uncertainty, decimalMark)),
             text::FromCp1251(statistics.key.name));
}

QString NoUncertaintyText(NoUncertainty reason) {
    switch (reason) {
        case NoUncertainty::TooFewReadings:
            return QCoreApplication::translate("UncertaintyText",
                                               "не определена: меньше двух показаний");
        case NoUncertainty::NoCheck:
            return QCoreApplication::translate(
                "UncertaintyText", "не определена: нет проверки прибора по мере этой шкалы");
        case NoUncertainty::TooFewCheckReadings:
            return QCoreApplication::translate(
                "UncertaintyText", "не определена: в проверке прибора меньше двух показаний");
    }
    return {};
}

}  // namespace archive
