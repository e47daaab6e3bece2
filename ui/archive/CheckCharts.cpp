// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/CheckCharts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "archive/CheckText.h"
#include "archive/StatisticsText.h"
#include "text/Cp1251.h"
#include "ui/PlainText.h"
#include "ui/archive/ChartAxes.h"

namespace archive::ui {

namespace {

// Turns stored checks into a chart description: one pass collects the bias points, their labels,
// the value range and the decimals, and the limit lines and axes are then derived from those.
// ChartAsking() gives the placeholder for when there is nothing to plot. This colour marks both
// failed checks and the ± E lines.
const QColor FailedColor(200, 30, 30);

}  // namespace

// Expects the checks in the order they are to be plotted, since it doesn't sort them.
modules::ChartDescription BiasChart(const ReferenceBlock& block, const QString& instrument,
                                    const std::vector<StoredCheck>& checks) {
    modules::ChartDescription chart;
    chart.title = ::ui::PlainHtml(
        QCoreApplication::translate("CheckCharts", "Мера %1, прибор %2: смещение среднего")
            .arg(BlockText(block), instrument));
    modules::ChartLine biases{QCoreApplication::translate("CheckCharts", "Смещение")};
    biases.pointsVisible = true;
    modules::ChartMarkers failed{
        QCoreApplication::translate("CheckCharts", "Проверка не пройдена"), {}, FailedColor, 10};
    QStringList labels;
    // Starting from the band itself keeps both limits on the axis even when every bias is small.
    double low = -block.maxError;
    double high = block.maxError;
    int decimals = DecimalsOf(block.maxError);
    for (const StoredCheck& check : checks) {
        // A skipped check adds neither label nor point, so the indexes stay without gaps.
        if (!check.outcome) continue;
        // On a category axis each point stands at its category's index.
        const QPointF point(static_cast<qreal>(labels.size()), check.outcome->bias);
        labels << check.localTime.toString(QStringLiteral("dd.MM.yy hh:mm"));
        biases.points.append(point);
        // A failed check is in both series, so the line of biases runs through it unbroken.
        if (!check.outcome->passed) failed.points.append(point);
        low = std::min(low, check.outcome->bias);
        high = std::max(high, check.outcome->bias);
        // One decimal beyond the outcome's own: with E = 2.5 and an outcome of 1 decimal, the axis
        // gets 2.
        decimals = std::max(decimals, static_cast<int>(check.outcome->decimals) + 1);
    }
    // The band across the whole run, from the first category's edge to the last's.
    const qreal left = -0.5;
    // Three labels give 2.5, the far edge of index 2; with no labels the band still has a width,
    // from -0.5 to 0.5.
    const qreal right = std::max<qreal>(labels.size(), 1) - 0.5;
    const QPen bandPen(FailedColor, 1.5, Qt::DashDotLine);
    const QString limit = QString::fromStdString(LimitText(block.maxError));
    chart.lines.push_back(biases);
    chart.lines.push_back({QCoreApplication::translate("CheckCharts", "+E = %1").arg(limit),
                           {QPointF(left, block.maxError), QPointF(right, block.maxError)},
                           bandPen});
    chart.lines.push_back({QCoreApplication::translate("CheckCharts", "−E = −%1").arg(limit),
                           {QPointF(left, -block.maxError), QPointF(right, -block.maxError)},
                           bandPen});
    chart.lines.push_back({QCoreApplication::translate("CheckCharts", "Значение меры"),
                           {QPointF(left, 0), QPointF(right, 0)},
                           QPen(QColor(30, 130, 30), 1, Qt::DashLine)});
    if (!failed.points.isEmpty()) chart.markers = failed;
    chart.x = modules::ChartCategoryAxis{
        ::ui::PlainHtml(QCoreApplication::translate("CheckCharts", "Проверка")), labels,
        labels.size() > 6 ? -60 : 0};
    // With E = 6 and a largest bias of 14, the range of 20 gives a margin of 1, so the axis runs
    // from -7 to 15. The floor of 0.1 keeps the axis from collapsing when low equals high.
    const double margin = std::max((high - low) * 0.05, 0.1);
    chart.y = {QCoreApplication::translate("CheckCharts", "Смещение, %1")
                   .arg(::ui::PlainHtml(text::FromCp1251(block.scaleName))),
               low - margin, high + margin, decimals};
    return chart;
}

modules::ChartDescription ChartAsking(const QString& what) {
    modules::ChartDescription chart;
    chart.title = ::ui::PlainHtml(what);
    chart.legend = false;
    return chart;
}

}  // namespace archive::ui
