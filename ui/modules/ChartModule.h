// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart as plain values, and the module that draws it. The module (Qt
// Charts, with the OpenGL libraries it brings) is loaded when a window first
// shows a chart, so a start that shows none maps none of it. The program
// computes everything a chart says; the module only turns it into widgets,
// links nothing but Qt and so holds no second copy of the program's code.
#include <QColor>
#include <QList>
#include <QMargins>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <optional>
#include <variant>
#include <vector>

class QWidget;

namespace modules {

// A line through points, named in the legend unless the name is empty.
struct ChartLine {
    QString name = {};
    QList<QPointF> points = {};
    std::optional<QPen> pen = {};  // none: the chart theme's next colour
    bool pointsVisible = false;
};

// Round markers on points, drawn over the lines.
struct ChartMarkers {
    QString name = {};
    QList<QPointF> points = {};
    QColor color = {};
    qreal size = 7;
};

// Bars over categories; their labels stand along the x axis.
struct ChartBars {
    QString name = {};
    QList<qreal> values = {};
    qreal width = 0.5;
};

// Values from low to high, widened to round ticks, labelled with as many
// decimals as the step between ticks needs, and at least atLeastDecimals.
struct ChartValueAxis {
    QString title = {};
    double low = 0;
    double high = 1;
    int atLeastDecimals = 0;
};

struct ChartCategoryAxis {
    QString title = {};  // rich text, as Qt Charts takes it
    QStringList labels = {};
    int labelsAngle = 0;
};

struct ChartDescription {
    QString title = {};  // rich text, as Qt Charts takes it
    std::vector<ChartLine> lines = {};
    std::optional<ChartMarkers> markers = {};
    std::optional<ChartBars> bars = {};
    std::variant<ChartValueAxis, ChartCategoryAxis> x = {};
    ChartValueAxis y = {};
    bool legend = true;  // below the chart
    std::optional<QMargins> margins = {};
};

class ChartModule {
public:
    virtual ~ChartModule() = default;
    // An antialiased chart view showing nothing yet.
    virtual QWidget* makeView(QWidget* parent) = 0;
    // Shows the chart in a view makeView made, in place of the one before.
    virtual void show(QWidget* view, const ChartDescription& chart) = 0;
};

}  // namespace modules

#define VIRAN3K_CHART_MODULE_IID "org.example.viran3k.ChartModule/1"
Q_DECLARE_INTERFACE(modules::ChartModule, VIRAN3K_CHART_MODULE_IID)
