// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's contents as a scale file: what the Load command puts into
// the editor and the text the Save command writes.
#include <string>

#include "instrument/ScaleRecord.h"
#include "scales/EditorScale.h"
#include "scales/PointGrid.h"

namespace scales {

// The editor's boxes a scale file fills, besides the grid and the
// point-count box.
struct ScaleHeading {
    std::string Name;       // the name box
    int DecimalsIndex = 0;  // the decimal places list: 0 "0", 1 "0.0", 2 "0.00"
};

// Fills the grid from a parsed scale file, each reading shown as its
// unsigned 16-bit number; a file without points leaves one row with the
// texts it held. The point-count box gets the file's second count. Loaded
// points count as points for the next insertion. Gives the name and the
// decimals index; a decimals character other than "0", "1", "2" gives 0.
ScaleHeading ShowScale(PointEditor& editor, const instrument::TScaleRecord& record);

// The Save command's file text, every line ended by CR LF: the name, the
// decimals character, the row count, the column-0 texts as they stand, the
// point-count text as it stands, the column-1 texts as they stand.
std::string EditorScaleText(const ScaleEditorView& editor, const std::string& pointCountText);

}  // namespace scales
