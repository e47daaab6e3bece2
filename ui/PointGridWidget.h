// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's point grid on a QTableWidget: two fixed columns, one row per
// point, cells edited in place only while editing is on.
#include <QTableWidget>

#include "scales/PointGrid.h"

class PointGridWidget : public QTableWidget, public scales::PointGrid {
    Q_OBJECT
public:
    static constexpr int ColumnWidth = 93;
    static constexpr int RowHeight = 20;

    explicit PointGridWidget(QWidget* parent);

    int RowCount() const override;
    // A smaller count that removes the row of the current cell moves the
    // current cell to the new last row, and currentCellChanged reports it.
    void SetRowCount(int rows) override;
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;
    bool Editing() const override;
    void SetEditing(bool on) override;
};
