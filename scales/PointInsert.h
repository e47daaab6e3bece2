// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

#include "scales/PointGrid.h"

namespace scales {

// The point dialog's two texts. While a point is inserted they carry the
// points that move down the grid, and they end holding the new point's
// decimal texts.
struct PointTexts {
    std::string Hl;
    std::string Reading;
};

// The point dialog's "OK": puts the point in front of the first row whose HL
// reading is not smaller (of a full grid only the first 15 rows are looked
// at, and the 16th point is given up), then runs closeDialog, shows the row
// count in the point-count box and turns editing in place on. Into an empty
// grid the texts go as they stand. A text that is not an integer raises
// EConvertError at the step that converts it, with what was changed before
// that step left changed.
void InsertPoint(PointEditor& editor, PointTexts& texts, const std::function<void()>& closeDialog);

}  // namespace scales
