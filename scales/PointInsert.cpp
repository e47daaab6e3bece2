// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/PointInsert.h"

#include "text/StrToInt.h"

namespace scales {

namespace {

// Puts the text's value into the cell and the cell's former value into the
// text; the cell is converted first.
void SwapValues(PointGrid& grid, int col, int row, std::string& text) {
    const int32_t inGrid = text::StrToInt(grid.Cell(col, row));
    const int32_t carried = text::StrToInt(text);
    grid.SetCell(col, row, text::IntToStr(carried));
    text = text::IntToStr(inGrid);
}

// The place of a new point among the rows 0 to last - 1: the first whose HL
// reading is not smaller, or last. Both texts are converted afresh for each
// comparison, the grid's first.
int PlaceFor(const PointGrid& grid, const std::string& hl, int last) {
    int i = 0;
    while (i < last && text::StrToInt(grid.Cell(0, i)) < text::StrToInt(hl)) ++i;
    return i;
}

}  // namespace

void InsertPoint(PointEditor& editor, PointTexts& texts, const std::function<void()>& closeDialog) {
    PointGrid& grid = editor.Grid();
    int32_t& hasPoints = editor.HasPoints();

    if (grid.RowCount() > 1) hasPoints = 1;
    // A full grid holds no more rows: it keeps 16 and its last row is taken
    // for the new point.
    if (hasPoints != 0) grid.SetRowCount(grid.RowCount() + 1);

    if (grid.RowCount() == 1) {
        grid.SetCell(0, 0, texts.Hl);
        grid.SetCell(1, 0, texts.Reading);
    } else {
        const int last = grid.RowCount() - 1;
        const int place = PlaceFor(grid, texts.Hl, last);
        grid.SetCell(0, last, texts.Hl);
        grid.SetCell(1, last, texts.Reading);
        // The new point goes into its place and carries each point from
        // there on one row down; the carry ends in the last row.
        for (int row = place; row <= last; ++row) {
            SwapValues(grid, 0, row, texts.Hl);
            SwapValues(grid, 1, row, texts.Reading);
        }
    }
    hasPoints = 1;

    closeDialog();
    editor.SetPointCountText(text::IntToStr(grid.RowCount()));
    grid.SetEditing(true);
}

}  // namespace scales
