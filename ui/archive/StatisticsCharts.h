// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two charts of one scale: readings in the order measured with their
// mean and tolerance lines, and how the readings spread.
#include <vector>

#include "archive/Statistics.h"
#include "archive/Tolerance.h"
#include "ui/modules/ChartModule.h"

namespace archive::ui {

// values: the scale's readings in order; outside: which of them the
// tolerance does not admit.
modules::ChartDescription RunChart(const QString& scaleName, const std::vector<double>& values,
                                   const std::vector<bool>& outside,
                                   const ScaleStatistics& statistics, const Tolerance& tolerance);

modules::ChartDescription HistogramChart(const QString& scaleName,
                                         const std::vector<double>& values, int decimals);

}  // namespace archive::ui
