// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How sure a scale's mean is, from the batch's readings and the check its
// tester was last checked by in that scale, in the user's words: the same
// in the protocol and on the command line.
#include <QString>
#include <string>
#include <variant>

#include "archive/ScaleCheck.h"
#include "archive/Statistics.h"
#include "archive/Uncertainty.h"

namespace archive {

// U (k = 2) of the scale's mean; why there is none.
std::variant<double, NoUncertainty> UncertaintyOfMean(const ScaleStatistics& statistics,
                                                      const ScaleCheck* check);
// U with the mean's decimals, rounded up: "6.4".
std::string UncertaintyFigure(const ScaleStatistics& statistics, double uncertainty,
                              char decimalMark = '.');
// "218.2 ± 6.4 HB (k = 2)"
QString MeanWithUncertaintyText(const ScaleStatistics& statistics, double uncertainty,
                                char decimalMark = '.');
// "не определена: меньше двух показаний" …
QString NoUncertaintyText(NoUncertainty reason);

}  // namespace archive
