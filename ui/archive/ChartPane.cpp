// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ChartPane.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/modules/LoadModule.h"

namespace archive::ui {

// Builds a pane that fills itself once, at construction, with either the chart module's view or a
// centred, word-wrapped label giving the load failure. The choice lasts for the pane's life, and
// showChart() relies on it.
ChartPane::ChartPane(QWidget* parent) : QWidget(parent) {
    QString failure;
    module_ = modules::LoadChartModule(&failure);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (module_) {
        view_ = module_->makeView(this);
        layout->addWidget(view_);
        return;
    }
    auto* message = new QLabel(
        QCoreApplication::translate("ChartPane", "Графики недоступны: не загружен модуль (%1).")
            .arg(failure),
        this);
    // The reason names files and folders.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message);
}

void ChartPane::showChart(const modules::ChartDescription& chart) {
    // view_ is set whenever module_ is, so this one test covers both.
    if (module_) module_->show(view_, chart);
}

}  // namespace archive::ui
