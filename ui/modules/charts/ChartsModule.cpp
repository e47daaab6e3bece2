// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module: Qt Charts views showing the charts the program
// describes.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QObject>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/modules/ChartModule.h"

namespace modules {

namespace {

// Round tick values, with as many decimals as the step between them needs
// and no more, but at least those of the values drawn against the axis (a
// limit of 52.5 is never labelled 53).
QValueAxis* ValueAxis(const ChartValueAxis& wanted) {
    auto* axis = new QValueAxis;
    axis->setTitleText(wanted.title);
    double high = wanted.high;
    // An empty or reversed range becomes one unit wide: 5 to 5 is drawn as 5 to 6. Without it the
    // step below could be zero, which has no usable logarithm.
    if (high <= wanted.low) high = wanted.low + 1;
    axis->setRange(wanted.low, high);
    axis->applyNiceNumbers();
    // Measured after the rounding, which may have moved both ends and changed the tick count; n
    // ticks enclose n - 1 steps.
    const double step = (axis->max() - axis->min()) / std::max(axis->tickCount() - 1, 1);
    // A step of 0.5 gives 0.30, rounded up to 1 decimal; a step of 20 gives -1.3, which ends as 0.
    // The 1e-9 keeps a step of 0.1, whose logarithm may come out a hair above 1, from getting a
    // second decimal. More than 4 are never shown, even if the caller asks for them.
    const int decimals = std::clamp(
        std::max(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), wanted.atLeastDecimals), 0,
        4);
    // Only %1 is replaced, so 2 decimals give the printf format "%.2f".
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    return axis;
}

// The alternative held by the variant picks the axis type. Bars need the categories, whose labels
// match the bar values by position.
QAbstractAxis* XAxis(const std::variant<ChartValueAxis, ChartCategoryAxis>& wanted) {
    if (const auto* values = std::get_if<ChartValueAxis>(&wanted)) return ValueAxis(*values);
    const auto& categories = std::get<ChartCategoryAxis>(wanted);
    auto* axis = new QBarCategoryAxis;
    axis->append(categories.labels);
    axis->setTitleText(categories.title);
    if (categories.labelsAngle != 0) axis->setLabelsAngle(categories.labelsAngle);
    return axis;
}

QChart* MakeChart(const ChartDescription& description) {
    auto* chart = new QChart;
    chart->setTitle(description.title);
    // Series are drawn in the order they are added: bars at the bottom, then lines, then markers.
    // Each one passes to the chart, which deletes it.
    if (description.bars) {
        auto* set = new QBarSet(description.bars->name);
        set->append(description.bars->values);
        auto* bars = new QBarSeries;
        bars->append(set);
        bars->setBarWidth(description.bars->width);
        chart->addSeries(bars);
    }
    for (const ChartLine& each : description.lines) {
        auto* line = new QLineSeries;
        line->setName(each.name);
        line->setPointsVisible(each.pointsVisible);
        line->append(each.points);
        if (each.pen) line->setPen(*each.pen);
        chart->addSeries(line);
    }
    if (description.markers) {
        auto* markers = new QScatterSeries;
        markers->setName(description.markers->name);
        markers->setColor(description.markers->color);
        markers->setBorderColor(description.markers->color);
        markers->setMarkerSize(description.markers->size);
        markers->append(description.markers->points);
        chart->addSeries(markers);
    }
    QAbstractAxis* x = XAxis(description.x);
    QValueAxis* y = ValueAxis(description.y);
    // An axis has to belong to the chart before a series can be attached to it, so both are added
    // first, after all the series.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Every series gets the same two axes; one left unattached would not be placed by their
    // ranges, and a limit line would not sit at its labelled value.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    if (description.legend)
        chart->legend()->setAlignment(Qt::AlignBottom);
    else
        chart->legend()->hide();
    if (description.margins) chart->setMargins(*description.margins);
    return chart;
}

}  // namespace

// QObject comes first among the bases, as moc requires; Q_INTERFACES is what lets qobject_cast
// find ChartModule in the loaded instance.
class ChartsModule : public QObject, public ChartModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VIRAN3K_CHART_MODULE_IID)
    Q_INTERFACES(modules::ChartModule)

public:
    QWidget* makeView(QWidget* parent) override {
        auto* view = new QChartView(parent);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }

    void show(QWidget* view, const ChartDescription& chart) override {
        auto* chartView = qobject_cast<QChartView*>(view);
        // A widget that is no QChartView is left as it is.
        if (!chartView) return;
        // The view owns its chart and deletes none it replaces.
        QChart* old = chartView->chart();
        // The old chart is deleted only once the new one is in place, so the view never points at
        // a deleted chart. A fresh view already holds an empty chart, which goes the same way.
        chartView->setChart(MakeChart(chart));
        delete old;
    }
};

}  // namespace modules

#include "ChartsModule.moc"
