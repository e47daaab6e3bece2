// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tester's checks on one block as a chart: the bias of each check's mean
// in the order made, inside the block's band of ± E.
#include <QString>
#include <vector>

#include "archive/ReferenceBlock.h"
#include "archive/StoredChecks.h"
#include "ui/modules/ChartModule.h"

namespace archive::ui {

// checks: the tester's checks on the block, oldest first; those without a
// reading of its scale are left out.
modules::ChartDescription BiasChart(const ReferenceBlock& block, const QString& instrument,
                                    const std::vector<StoredCheck>& checks);

// A chart without lines, its title saying what to choose.
modules::ChartDescription ChartAsking(const QString& what);

}  // namespace archive::ui
