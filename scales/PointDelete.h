// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "scales/PointGrid.h"

namespace scales {

// The editor's "Удалить": removes the point in row selectedRow, the points
// after it moving up one row; the last remaining row is emptied instead, and
// the grid leaves editing in place. Every remaining cell ends up holding the
// decimal text of its value. A cell that is not an integer raises
// EConvertError before anything has changed.
void DeletePoint(PointEditor& editor, int32_t selectedRow);

}  // namespace scales
