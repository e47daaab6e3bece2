// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration curve: joined in HL order, falling stretches apart and red.
#include <QChart>
#include <QChartView>
#include <QLineSeries>

#include "tests/ui/archive/ArchiveUiFixture.h"
#include "ui/archive/CalibrationCurveView.h"

namespace archive::ui {
namespace {

// Two levels are tested: CurveRuns gets bare points from a table, and the view gets points through
// setPoints and is read back through its chart's series. Neighbouring runs repeat the point where
// the curve turns, so the line stays joined: {400, 35} ends the rising run and begins the falling
// one. A segment needs two points, so a single point gives no run.
TEST(CalibrationCurveTest, RunsSplitWhereTheValueTurnsDown) {
    using Points = std::vector<std::pair<int, int>>;
    const struct {
        const char* name;
        Points points;
        // The bool is the expected `falling` flag of the run.
        std::vector<std::pair<bool, std::vector<QPointF>>> runs;
    } cases[] = {
        {"nothing", {}, {}},
        {"one point", {{300, 20}}, {}},
        {"rising, given out of order",
         {{500, 40}, {300, 20}, {400, 30}},
         {{false, {{300, 20}, {400, 30}, {500, 40}}}}},
        {"level counts as rising", {{300, 20}, {400, 20}}, {{false, {{300, 20}, {400, 20}}}}},
        {"one falling segment",
         {{300, 20}, {400, 35}, {500, 30}, {600, 45}},
         {{false, {{300, 20}, {400, 35}}},
          {true, {{400, 35}, {500, 30}}},
          {false, {{500, 30}, {600, 45}}}}},
        {"two falling in a row",
         {{300, 50}, {400, 40}, {500, 30}},
         {{true, {{300, 50}, {400, 40}, {500, 30}}}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto runs = CurveRuns(each.points);
        // Stops on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), each.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].falling, each.runs[i].first) << i;
            EXPECT_EQ(runs[i].points, each.runs[i].second) << i;
        }
    }
}

TEST(CalibrationCurveTest, FallingStretchIsDrawnRed) {
    CalibrationCurveView view;
    view.resize(420, 300);
    // Of these segments only 400 to 450 falls, from 320 to 300, which gives three runs: 200–400,
    // 400–450 and 450–800.
    view.setPoints({{200, 200},
                    {300, 250},
                    {400, 320},
                    {450, 300},
                    {500, 420},
                    {600, 560},
                    {700, 690},
                    {800, 810}});
    auto* chartView = qobject_cast<QChartView*>(view.view());
    ASSERT_NE(chartView, nullptr);
    std::vector<QColor> lineColors;
    for (QAbstractSeries* series : chartView->chart()->series()) {
        // The cast would also accept a spline series, which derives from QLineSeries, so the type
        // is compared as well.
        if (auto* line = qobject_cast<QLineSeries*>(series);
            line && series->type() == QAbstractSeries::SeriesTypeLine)
            lineColors.push_back(line->pen().color());
    }
    ASSERT_EQ(lineColors.size(), 3u);
    EXPECT_EQ(lineColors[1], QColor(210, 30, 30));
    EXPECT_NE(lineColors[0], lineColors[1]);
    EXPECT_EQ(lineColors[0], lineColors[2]);
    testing::Picture(view, QStringLiteral("calibration-curve"));

    // New points replace the old series in the same chart; had the earlier ones stayed, the count
    // would exceed two.
    view.setPoints({{200, 20}, {300, 30}});
    EXPECT_EQ(chartView->chart()->series().size(), 2);  // the line and its markers
}

}  // namespace
}  // namespace archive::ui
