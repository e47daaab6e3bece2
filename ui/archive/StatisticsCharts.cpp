// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/StatisticsCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCoreApplication>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "archive/Histogram.h"
#include "archive/StatisticsText.h"
#include "ui/PlainText.h"
#include "ui/archive/ChartAxes.h"

namespace archive::ui {

namespace {

// Turns the readings of one scale into two finished charts. Each builder creates a QChart, gives
// it its series and axes and returns it without a parent, so the caller has to take ownership. The
// run chart gathers its vertical range while it adds the mean and tolerance lines, and makes and
// attaches its axes after that. The histogram draws one bar for each bin that MakeHistogram
// returns.
const QColor OutsideColor(200, 30, 30);

QString Number(double value, int decimals) {
    return QString::fromStdString(FormatScaleValue(value, decimals));
}

// A horizontal line across the whole run, named in the legend with its value.
QLineSeries* Level(const QString& name, double y, int count, const QPen& pen) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(1, y);
    // At least 2, the same bound the x axis uses: with a single reading the line would otherwise
    // run from 1 to 1 and have no length.
    line->append(std::max(count, 2), y);
    line->setPen(pen);
    return line;
}

}  // namespace

// outside is read at the index of each value, so it must be at least as long as values. statistics
// must describe these same readings: its minimum and maximum, not the vector, set the vertical
// range.
QChart* MakeRunChart(const QString& scaleName, const std::vector<double>& values,
                     const std::vector<bool>& outside, const ScaleStatistics& statistics,
                     const Tolerance& tolerance) {
    auto* chart = new QChart;
    // QChart reads its title as HTML, so the text goes through PlainHtml after the scale name is
    // filled in, not before.
    chart->setTitle(
        ::ui::PlainHtml(QCoreApplication::translate("StatisticsCharts", "%1: показания по порядку")
                            .arg(scaleName)));
    const int decimals = statistics.key.decimals;
    const int count = static_cast<int>(values.size());

    auto* readings = new QLineSeries;
    readings->setName(QCoreApplication::translate("StatisticsCharts", "Показания"));
    readings->setPointsVisible(true);
    auto* marked = new QScatterSeries;
    marked->setName(QCoreApplication::translate("StatisticsCharts", "Вне допуска"));
    marked->setColor(OutsideColor);
    marked->setBorderColor(OutsideColor);
    marked->setMarkerSize(9);
    for (int i = 0; i < count; ++i) {
        // Readings are numbered from 1 though the vectors start at 0: values[0] is drawn at x = 1.
        // A reading outside its limits goes into both series, so the line stays unbroken under its
        // mark.
        readings->append(i + 1, values[static_cast<size_t>(i)]);
        if (outside[static_cast<size_t>(i)]) marked->append(i + 1, values[static_cast<size_t>(i)]);
    }
    chart->addSeries(readings);
    chart->addSeries(Level(QCoreApplication::translate("StatisticsCharts", "Среднее %1")
                               .arg(QString::fromStdString(MeanText(statistics))),
                           statistics.mean, count, QPen(QColor(30, 130, 30), 2, Qt::DashLine)));
    // The range starts from the readings and is widened by the limits below, so a tolerance line
    // lying beyond the readings still falls inside the chart.
    double low = statistics.minimum;
    double high = statistics.maximum;
    int axisDecimals = decimals;
    const QPen limitPen(OutsideColor, 1.5, Qt::DashDotLine);
    for (const auto& [limit, name] :
         {std::pair{tolerance.lower,
                    QCoreApplication::translate("StatisticsCharts", "Нижний допуск")},
          std::pair{tolerance.upper,
                    QCoreApplication::translate("StatisticsCharts", "Верхний допуск")}}) {
        if (!limit) continue;
        // A limit as it was typed, however many decimals the readings have.
        chart->addSeries(
            Level(QStringLiteral("%1 %2").arg(name, QString::fromStdString(LimitText(*limit, '.'))),
                  *limit, count, limitPen));
        // A limit may have more decimals than the readings; the axis then takes the larger number.
        // The margin below still uses the decimals of the readings.
        axisDecimals = std::max(axisDecimals, DecimalsOf(*limit));
        low = std::min(low, *limit);
        high = std::max(high, *limit);
    }
    // Added only when it has points, which keeps an empty entry out of the legend. Until addSeries
    // the chart does not own the series, so the unused one is deleted here.
    if (marked->count() > 0) {
        chart->addSeries(marked);
    } else {
        delete marked;
    }

    auto* x = ValueAxis(QCoreApplication::translate("StatisticsCharts", "Номер показания"), 1,
                        std::max(count, 2));
    // A twentieth of the range, but no less than one step of the last decimal: 40 to 60 gives a
    // margin of 1, while equal readings of 45.2 with one decimal and no limits give 0.1, so the
    // axis keeps some height.
    const double margin = std::max((high - low) * 0.05, 1.0 / std::pow(10.0, decimals));
    auto* y = ValueAxis(scaleName, low - margin, high + margin, axisDecimals);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Series can be attached only to axes the chart already has, and this loop reaches only series
    // already added. One added later would not follow these scales.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Bars and labels are matched by position alone, so both are filled in the same pass over the
// bins.
QChart* MakeHistogramChart(const QString& scaleName, const std::vector<double>& values,
                           int decimals) {
    auto* chart = new QChart;
    chart->setTitle(::ui::PlainHtml(
        QCoreApplication::translate("StatisticsCharts", "%1: распределение").arg(scaleName)));
    auto* counts = new QBarSet(QCoreApplication::translate("StatisticsCharts", "Число показаний"));
    QStringList labels;
    int most = 0;
    for (const HistogramBin& bin : MakeHistogram(values, decimals)) {
        *counts << bin.count;
        most = std::max(most, bin.count);
        // A bin whose bounds are equal is labelled with that one value instead of a range.
        labels << (bin.from == bin.to ? Number(bin.from, decimals)
                                      : QStringLiteral("%1–%2").arg(Number(bin.from, decimals),
                                                                    Number(bin.to, decimals)));
    }
    auto* series = new QBarSeries;
    series->append(counts);
    series->setBarWidth(0.95);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setTitleText(::ui::PlainHtml(scaleName));
    if (labels.size() > 6) x->setLabelsAngle(-60);
    // The top of the axis is at least 4, so a tallest bar of 1 or 2 does not fill the whole
    // height.
    auto* y = ValueAxis(QCoreApplication::translate("StatisticsCharts", "Число показаний"), 0,
                        std::max(most, 4));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->hide();
    return chart;
}

}  // namespace archive::ui
