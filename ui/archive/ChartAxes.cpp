// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ChartAxes.h"

#include <algorithm>
#include <cmath>

namespace archive::ui {

// Builds an axis whose range is widened to round ticks, then derives the label decimals from the
// resulting tick step; an empty or reversed range becomes one unit long.
QValueAxis* ValueAxis(const QString& title, double low, double high, int atLeastDecimals) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    if (high <= low) high = low + 1;
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    const double step = (axis->max() - axis->min()) / std::max(axis->tickCount() - 1, 1);
    // A step of 0.5 gives one decimal; subtracting 1e-9 keeps rounding error from giving 0.1 two.
    const int decimals = std::clamp(
        std::max(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), atLeastDecimals), 0, 4);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    return axis;
}

int DecimalsOf(double value) {
    const QString text = QString::number(value, 'g', 10);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 || text.contains(QLatin1Char('e'))) return 0;
    return static_cast<int>(text.size() - point - 1);
}

}  // namespace archive::ui
