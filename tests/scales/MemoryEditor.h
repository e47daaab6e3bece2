// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale editor's grid and state in plain memory, for the commands that
// need no window.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "instrument/ScaleRecord.h"
#include "scales/EditorScale.h"
#include "scales/PointGrid.h"

using Row = std::array<std::string, 2>;
using Rows = std::vector<Row>;

class MemoryGrid : public scales::PointGrid {
public:
    int RowCount() const override { return static_cast<int>(rows.size()); }
    // Removed rows lose their texts, so added rows start empty.
    void SetRowCount(int count) override {
        rows.resize(static_cast<size_t>(std::clamp(count, 1, instrument::MaxPoints)));
    }
    std::string Cell(int col, int row) const override {
        return rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
    }
    void SetCell(int col, int row, const std::string& text) override {
        rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(col)) = text;
    }
    bool Editing() const override { return editing; }
    void SetEditing(bool on) override { editing = on; }

    Rows rows{{"", ""}};
    bool editing = false;
};

// A new editor's state: one empty row, no points, "3" in the point-count box.
class MemoryEditor : public scales::PointEditor, public scales::ScaleEditorView {
public:
    scales::PointGrid& Grid() override { return grid; }
    int32_t& HasPoints() override { return hasPoints; }
    void SetPointCountText(const std::string& text) override { pointCount = text; }

    std::string NameText() const override { return name; }
    int DecimalsIndex() const override { return decimals; }
    int RowCount() const override { return grid.RowCount(); }
    std::string CellText(int column, int row) const override { return grid.Cell(column, row); }

    MemoryGrid grid;
    int32_t hasPoints = 0;
    std::string pointCount = "3";
    std::string name;
    int decimals = 0;
};

// Rows whose HL readings are the given numbers and whose scale readings are
// their tenths, as decimal texts.
inline Rows PointsAt(const std::vector<int>& hl) {
    Rows rows;
    for (int value : hl) rows.push_back({std::to_string(value), std::to_string(value / 10)});
    return rows;
}
