// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scale's calibration curve as a small chart: HL readings against scale
// values, joined in HL order. A scale value must rise with HL; a segment
// where it falls is drawn red, so an editing slip shows at a glance.
#include <QPointF>
#include <utility>
#include <vector>

#include "ui/archive/ChartPane.h"

namespace archive::ui {

// Consecutive segments that all rise (or stay level) or all fall, as
// polylines sharing their end points; HL order, equal HL in the order given.
struct CurveRun {
    std::vector<QPointF> points;
    bool falling = false;
};
std::vector<CurveRun> CurveRuns(std::vector<std::pair<int, int>> points);

class CalibrationCurveView : public ChartPane {
    Q_OBJECT

public:
    explicit CalibrationCurveView(QWidget* parent = nullptr);

    // (HL, scale value) pairs, as the editor's grid holds them.
    void setPoints(const std::vector<std::pair<int, int>>& points);
};

}  // namespace archive::ui
