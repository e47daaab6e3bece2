// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/StatisticsCharts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "archive/Histogram.h"
#include "archive/StatisticsText.h"
#include "ui/PlainText.h"
#include "ui/archive/ChartAxes.h"

namespace archive::ui {

namespace {

// Turns one scale's readings and statistics into chart descriptions, plain data that the caller
// hands to a chart pane to draw. The run chart sets the readings against their number, repeats
// those outside the tolerance as markers, and adds the mean and the limits as level lines. Its
// value axis is stretched until the readings and the limits all fit. The histogram turns the bins
// of MakeHistogram into bars with one label each. Neither function keeps any state between calls.
const QColor OutsideColor(200, 30, 30);

QString Number(double value, int decimals) {
    return QString::fromStdString(FormatScaleValue(value, decimals));
}

// A horizontal line across the whole run, named in the legend with its value.
modules::ChartLine Level(const QString& name, double y, int count, const QPen& pen) {
    // x starts at 1, as the reading numbers do, and ends at 2 at the least, so that a single
    // reading still gives a line of some length: a count of 1 spans 1 to 2, a count of 5 spans 1
    // to 5.
    return {name, {QPointF(1, y), QPointF(std::max(count, 2), y)}, pen};
}

}  // namespace

modules::ChartDescription RunChart(const QString& scaleName, const std::vector<double>& values,
                                   const std::vector<bool>& outside,
                                   const ScaleStatistics& statistics, const Tolerance& tolerance) {
    modules::ChartDescription chart;
    chart.title = ::ui::PlainHtml(
        QCoreApplication::translate("StatisticsCharts", "%1: показания по порядку").arg(scaleName));
    const int decimals = statistics.key.decimals;
    const int count = static_cast<int>(values.size());

    modules::ChartLine readings{QCoreApplication::translate("StatisticsCharts", "Показания")};
    readings.pointsVisible = true;
    modules::ChartMarkers marked{
        QCoreApplication::translate("StatisticsCharts", "Вне допуска"), {}, OutsideColor, 9};
    for (int i = 0; i < count; ++i) {
        readings.points.append(QPointF(i + 1, values[static_cast<size_t>(i)]));
        // outside runs parallel to values and is indexed unchecked, so it must be at least as
        // long. A flagged reading goes into the markers as well as the line, which therefore has
        // no gap there.
        if (outside[static_cast<size_t>(i)])
            marked.points.append(QPointF(i + 1, values[static_cast<size_t>(i)]));
    }
    chart.lines.push_back(readings);
    chart.lines.push_back(Level(QCoreApplication::translate("StatisticsCharts", "Среднее %1")
                                    .arg(QString::fromStdString(MeanText(statistics))),
                                statistics.mean, count,
                                QPen(QColor(30, 130, 30), 2, Qt::DashLine)));
    // The readings' own extremes are only the start: each limit below widens them, so a limit far
    // from the readings still lies within the axis.
    double low = statistics.minimum;
    double high = statistics.maximum;
    int axisDecimals = decimals;
    const QPen limitPen(OutsideColor, 1.5, Qt::DashDotLine);
    for (const auto& [limit, name] :
         {std::pair{tolerance.lower,
                    QCoreApplication::translate("StatisticsCharts", "Нижний допуск")},
          std::pair{tolerance.upper,
                    QCoreApplication::translate("StatisticsCharts", "Верхний допуск")}}) {
        // A tolerance may have one limit, both or none; a missing one adds no line and leaves the
        // axis as it is.
        if (!limit) continue;
        // A limit as it was typed, however many decimals the readings have.
        chart.lines.push_back(
            Level(QStringLiteral("%1 %2").arg(name, QString::fromStdString(LimitText(*limit, '.'))),
                  *limit, count, limitPen));
        axisDecimals = std::max(axisDecimals, DecimalsOf(*limit));
        low = std::min(low, *limit);
        high = std::max(high, *limit);
    }
    if (!marked.points.isEmpty()) chart.markers = marked;

    // The same minimum of 2 as in Level keeps the axis from shrinking to a point when there is one
    // reading.
    chart.x =
        modules::ChartValueAxis{QCoreApplication::translate("StatisticsCharts", "Номер показания"),
                                1, static_cast<double>(std::max(count, 2))};
    // Five percent of the span on either side, but at least one step of the last decimal, or equal
    // readings without limits would leave the axis no height. From 40 to 60 the margin is 1;
    // readings all at 45.0 with one decimal get 0.1, an axis from 44.9 to 45.1.
    const double margin = std::max((high - low) * 0.05, 1.0 / std::pow(10.0, decimals));
    chart.y = {scaleName, low - margin, high + margin, axisDecimals};
    return chart;
}

modules::ChartDescription HistogramChart(const QString& scaleName,
                                         const std::vector<double>& values, int decimals) {
    modules::ChartDescription chart;
    chart.title = ::ui::PlainHtml(
        QCoreApplication::translate("StatisticsCharts", "%1: распределение").arg(scaleName));
    modules::ChartBars counts{
        QCoreApplication::translate("StatisticsCharts", "Число показаний"), {}, 0.95};
    QStringList labels;
    int most = 0;
    for (const HistogramBin& bin : MakeHistogram(values, decimals)) {
        counts.values.append(bin.count);
        most = std::max(most, bin.count);
        labels << (bin.from == bin.to ? Number(bin.from, decimals)
                                      : QStringLiteral("%1–%2").arg(Number(bin.from, decimals),
                                                                    Number(bin.to, decimals)));
    }
    chart.bars = counts;
    chart.x =
        modules::ChartCategoryAxis{::ui::PlainHtml(scaleName), labels, labels.size() > 6 ? -60 : 0};
    // The top is 4 at the least, so the axis keeps its height when the bins are few and small, or
    // when there are none and most is still 0.
    chart.y = {QCoreApplication::translate("StatisticsCharts", "Число показаний"), 0,
               static_cast<double>(std::max(most, 4))};
    chart.legend = false;
    return chart;
}

}  // namespace archive::ui
