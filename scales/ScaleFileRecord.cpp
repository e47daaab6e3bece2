// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/ScaleFileRecord.h"

#include <algorithm>
#include <array>
#include <vector>

#include "scales/EditorScale.h"
#include "scales/EditorScaleText.h"
#include "scales/PointGrid.h"
#include "scales/ScaleFileText.h"

namespace scales {

namespace {

// The name box takes three characters.
constexpr size_t NameBoxLength = 3;

// The editor's boxes and grid in memory.
class LoadedEditor : public PointEditor, public PointGrid, public ScaleEditorView {
public:
    PointGrid& Grid() override { return *this; }
    int32_t& HasPoints() override { return hasPoints_; }
    void SetPointCountText(const std::string&) override {}

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    void SetRowCount(int rows) override {
        // resize keeps the texts of the rows that stay and appends empty pairs. A request for 0
        // rows leaves 1.
        rows_.resize(static_cast<size_t>(std::clamp(rows, 1, instrument::MaxPoints)));
    }
    std::string Cell(int col, int row) const override {
        // at() throws on a row or column outside the grid instead of reading past it.
        return rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
    }
    void SetCell(int col, int row, const std::string& text) override {
        rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col)) = text;
    }
    bool Editing() const override { return false; }
    void SetEditing(bool) override {}

    // Cuts the name as the box would: "ABCD" is sent as "ABC".
    std::string NameText() const override { return heading.Name.substr(0, NameBoxLength); }
    int DecimalsIndex() const override { return heading.DecimalsIndex; }
    std::string CellText(int column, int row) const override { return Cell(column, row); }

    ScaleHeading heading;

private:
    // Starts with one empty row, since the grid is never without a row.
    std::vector<std::array<std::string, 2>> rows_{{"", ""}};
    int32_t hasPoints_ = 0;
};

}  // namespace

instrument::TScaleRecord ScaleFileRecord(const std::string& fileText) {
    instrument::TScaleRecord record{};
    // The null pointer turns the diagnostic lines off.
    ParseScaleText(record, fileText, nullptr);
    LoadedEditor editor;
    // ShowScale returns the name and decimals instead of storing them. They must be in the editor
    // before the next two calls, which read it through NameText and DecimalsIndex.
    editor.heading = ShowScale(editor, record);
    // Checked before building, the same order SendScaleToInstrument uses.
    CheckScaleFitsRecord(editor);
    return BuildScaleRecord(editor);
}

}  // namespace scales
