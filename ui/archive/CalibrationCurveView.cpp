// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/CalibrationCurveView.h"

#include <QCoreApplication>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "ui/archive/ChartAxes.h"

namespace archive::ui {

namespace {

// Turns pairs of HL and scale value into a chart that is built anew on each setPoints call.
// CurveRuns sorts a copy of the points and cuts it where the direction changes; each run becomes a
// line series whose colour and width show its direction. The view starts with an empty chart on
// default axes.
const QColor RisingColor(30, 90, 180);
const QColor FallingColor(210, 30, 30);

}  // namespace

// Points (500, 50), (600, 60), (700, 55) give a rising run from 500 to 600 and a falling one from
// 600 to 700. Fewer than two points give no run.
std::vector<CurveRun> CurveRuns(std::vector<std::pair<int, int>> points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CurveRun> runs;
    for (size_t i = 1; i < points.size(); ++i) {
        const bool falling = points[i].second < points[i - 1].second;
        // A new run starts with the previous point, so neighbouring lines meet without a gap.
        if (runs.empty() || runs.back().falling != falling)
            runs.push_back({{QPointF(points[i - 1].first, points[i - 1].second)}, falling});
        runs.back().points.emplace_back(points[i].first, points[i].second);
    }
    return runs;
}

CalibrationCurveView::CalibrationCurveView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(260, 200);
    setPoints({});
}

void CalibrationCurveView::setPoints(const std::vector<std::pair<int, int>>& points) {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));

    auto* markers = new QScatterSeries;
    markers->setMarkerSize(7);
    markers->setColor(RisingColor);
    markers->setBorderColor(RisingColor);
    for (const auto& [hl, value] : points) markers->append(hl, value);
    for (const CurveRun& run : CurveRuns(points)) {
        auto* line = new QLineSeries;
        for (const QPointF& point : run.points) line->append(point);
        line->setPen(QPen(run.falling ? FallingColor : RisingColor, run.falling ? 4 : 2));
        chart->addSeries(line);
    }
    // Added after the lines, so the markers are drawn over them; a single point, which has no
    // line, still shows.
    chart->addSeries(markers);

    QValueAxis* x = nullptr;
    QValueAxis* y = nullptr;
    // With no points minmax_element returns the end iterator, which must not be dereferenced.
    if (points.empty()) {
        x = ValueAxis(QStringLiteral("HL"), 0, 1000);
        y = ValueAxis(QCoreApplication::translate("CalibrationCurveView", "Значение шкалы"), 0,
                      100);
    } else {
        const auto [lowX, highX] =
            std::minmax_element(points.begin(), points.end(),
                                [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto [lowY, highY] =
            std::minmax_element(points.begin(), points.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; });
        x = ValueAxis(QStringLiteral("HL"), lowX->first, highX->first);
        y = ValueAxis(QCoreApplication::translate("CalibrationCurveView", "Значение шкалы"),
                      lowY->second, highY->second);
    }
    // The axes must belong to the chart before a series can be attached to them.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // setChart hands the previous chart back to the caller, so it is deleted here, once the view
    // no longer shows it.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

}  // namespace archive::ui
