// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ChartAxes.h"

namespace archive::ui {

// Counts the digits after the point in a number's text of ten significant digits: 52.5 gives 1, 52
// gives 0.
int DecimalsOf(double value) {
    const QString text = QString::number(value, 'g', 10);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.contains(QLatin1Char('e'))) return 0;
    return static_cast<int>(text.size() - point - 1);
}

}  // namespace archive::ui
