// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/CalibrationCurveView.h"

#include <QCoreApplication>
#include <algorithm>

namespace archive::ui {

namespace {

const QColor RisingColor(30, 90, 180);
const QColor FallingColor(210, 30, 30);

}  // namespace

// Splits the curve into stretches that rise or fall. The points (300, 100), (400, 150), (500,
// 120), (600, 130) give three runs: rising from 300 to 400, falling from 400 to 500, rising from
// 500 to 600.
std::vector<CurveRun> CurveRuns(std::vector<std::pair<int, int>> points) {
    // Neighbours are compared below, so the points must be in order of their first number. The
    // sort is stable, so points that share it keep the order they were given in.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CurveRun> runs;
    // Starts at the second point; with none or one there is no pair to compare, and no runs
    // result.
    for (size_t i = 1; i < points.size(); ++i) {
        // Equal values count as not falling, so a level stretch belongs to a rising run.
        const bool falling = points[i].second < points[i - 1].second;
        // A new run begins with the point that ended the previous one; without that shared point
        // the drawn line would have a gap at each turn.
        if (runs.empty() || runs.back().falling != falling)
            runs.push_back({{QPointF(points[i - 1].first, points[i - 1].second)}, falling});
        runs.back().points.emplace_back(points[i].first, points[i].second);
    }
    return runs;
}

namespace {

// The curve's runs, then markers on every point.
modules::ChartDescription CurveChart(const std::vector<std::pair<int, int>>& points) {
    modules::ChartDescription chart;
    chart.legend = false;
    chart.margins = QMargins(4, 4, 4, 4);

    modules::ChartMarkers markers{{}, {}, RisingColor, 7};
    // Markers do not depend on the runs, so a single point, which yields no line, is still
    // visible.
    for (const auto& [hl, value] : points) markers.points.append(QPointF(hl, value));
    for (const CurveRun& run : CurveRuns(points)) {
        chart.lines.push_back(
            {{},
             QList<QPointF>(run.points.begin(), run.points.end()),
             QPen(run.falling ? FallingColor : RisingColor, run.falling ? 4 : 2)});
    }
    chart.markers = markers;

    const QString values = QCoreApplication::translate("CalibrationCurveView", "Значение шкалы");
    // With no points minmax_element returns the end iterator, which must not be dereferenced, so
    // an empty curve gets fixed axes.
    if (points.empty()) {
        chart.x = modules::ChartValueAxis{QStringLiteral("HL"), 0, 1000};
        chart.y = {values, 0, 100};
    } else {
        // The axes span just the data: the four points in the example for CurveRuns give 300 to
        // 600 across and 100 to 150 up.
        const auto [lowX, highX] =
            std::minmax_element(points.begin(), points.end(),
                                [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto [lowY, highY] =
            std::minmax_element(points.begin(), points.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; });
        chart.x = modules::ChartValueAxis{QStringLiteral("HL"), static_cast<double>(lowX->first),
                                          static_cast<double>(highX->first)};
        chart.y = {values, static_cast<double>(lowY->second), static_cast<double>(highY->second)};
    }
    return chart;
}

}  // namespace

CalibrationCurveView::CalibrationCurveView(QWidget* parent) : ChartPane(parent) {
    setMinimumSize(260, 200);
    // Draws the empty axes at once, so the pane has a chart before the first points are set.
    setPoints({});
}

void CalibrationCurveView::setPoints(const std::vector<std::pair<int, int>>& points) {
    showChart(CurveChart(points));
}

}  // namespace archive::ui
