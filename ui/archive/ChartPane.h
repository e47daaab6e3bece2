// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart's place in a window: the chart module's view, or, when the module
// cannot be loaded, a message saying so where the chart would be.
#include <QWidget>

#include "ui/modules/ChartModule.h"

namespace archive::ui {

class ChartPane : public QWidget {
    Q_OBJECT

public:
    explicit ChartPane(QWidget* parent = nullptr);

    // Nothing without the module.
    void showChart(const modules::ChartDescription& chart);
    // The view the chart is drawn in; null without the module.
    QWidget* view() const { return view_; }

private:
    modules::ChartModule* module_;
    QWidget* view_ = nullptr;
};

}  // namespace archive::ui
