// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/PointDelete.h"

#include <vector>

#include "text/StrToInt.h"

namespace scales {

void DeletePoint(PointEditor& editor, int32_t selectedRow) {
    PointGrid& grid = editor.Grid();
    const int rows = grid.RowCount();
    if (rows == 1) {
        grid.SetCell(0, 0, "");
        grid.SetCell(1, 0, "");
        editor.HasPoints() = 0;
        grid.SetEditing(false);
    } else {
        // Every value is read before the first cell is written, so that a
        // text that is not an integer leaves the grid as it was.
        std::vector<int32_t> hl(rows);
        std::vector<int32_t> scale(rows);
        for (int r = 0; r < rows; ++r) {
            hl[r] = text::StrToInt(grid.Cell(0, r));
            scale[r] = text::StrToInt(grid.Cell(1, r));
        }
        int skip = 0;
        for (int r = 0; r < rows; ++r) {
            if (r == selectedRow) {
                skip = 1;
                continue;
            }
            grid.SetCell(0, r - skip, text::IntToStr(hl[r]));
            grid.SetCell(1, r - skip, text::IntToStr(scale[r]));
        }
        grid.SetRowCount(rows - 1);
    }
    editor.SetPointCountText(text::IntToStr(grid.RowCount()));
}

}  // namespace scales
