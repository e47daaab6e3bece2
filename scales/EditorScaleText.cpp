// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/EditorScaleText.h"

#include "text/StrToInt.h"

namespace scales {

namespace {

// Moves a scale between a parsed file and the editor: ShowScale fills the grid and the point-count
// box and returns the name and decimals index to its caller, while EditorScaleText writes its
// lines in the order ParseScaleText reads them. Readings are stored signed but shown unsigned, so
// -1 appears as 65535.
std::string Unsigned(int16_t reading) {
    return text::IntToStr(static_cast<uint16_t>(reading));
}

}  // namespace

ScaleHeading ShowScale(PointEditor& editor, const instrument::TScaleRecord& record) {
    ScaleHeading heading;
    heading.Name = std::string(instrument::NameOf(record));
    // A parsed record holds the character: '2' gives 2, while an empty line, stored as 0, gives
    // -48 and so index 0.
    const int decimals = record.Decimals - '0';
    heading.DecimalsIndex = decimals >= 0 && decimals <= 2 ? decimals : 0;

    editor.SetPointCountText(text::IntToStr(static_cast<int8_t>(record.PointCount2)));

    PointGrid& grid = editor.Grid();
    const int points = instrument::PointsCounted(record.PointCount);
    grid.SetRowCount(1);
    for (int i = 0; i < points; ++i) {
        grid.SetRowCount(i + 1);
        grid.SetCell(0, i, Unsigned(record.HlReadings[i]));
    }
    // The first count governs this column too, as in ParseScaleText, whatever PointCount2 holds.
    for (int i = 0; i < points; ++i) grid.SetCell(1, i, Unsigned(record.ScaleReadings[i]));
    // Otherwise a single loaded point would be taken for an empty row and
    // written over by the next insertion.
    if (points > 0) editor.HasPoints() = 1;
    return heading;
}

std::string EditorScaleText(const ScaleEditorView& editor, const std::string& pointCountText) {
    std::string text;
    const auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    const int rows = editor.RowCount();
    line(editor.NameText());
    line(std::string(1, static_cast<char>('0' + editor.DecimalsIndex())));
    line(text::IntToStr(rows));
    for (int row = 0; row < rows; ++row) line(editor.CellText(0, row));
    line(pointCountText);
    for (int row = 0; row < rows; ++row) line(editor.CellText(1, row));
    return text;
}

}  // namespace scales
