// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two charts of one scale: readings in the order measured with their
// mean and tolerance lines, and how the readings spread.
#include <QChart>
#include <vector>

#include "archive/Statistics.h"
#include "archive/Tolerance.h"

namespace archive::ui {

// values: the scale's readings in order; outside: which of them the
// tolerance does not admit.
QChart* MakeRunChart(const QString& scaleName, const std::vector<double>& values,
                     const std::vector<bool>& outside, const ScaleStatistics& statistics,
                     const Tolerance& tolerance);

QChart* MakeHistogramChart(const QString& scaleName, const std::vector<double>& values,
                           int decimals);

}  // namespace archive::ui
