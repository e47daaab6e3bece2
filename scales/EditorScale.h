// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale the editor shows, as the record that goes to the instrument.
#include <string>
#include <vector>

#include "instrument/ScaleRecord.h"

namespace scales {

// What the editor shows, read only. Texts are Windows-1251.
class ScaleEditorView {
public:
    virtual ~ScaleEditorView() = default;
    virtual std::string NameText() const = 0;
    virtual int DecimalsIndex() const = 0;
    virtual int RowCount() const = 0;
    virtual std::string CellText(int column, int row) const = 0;
};

// A copy of what an editor shows, which outlives the editor's controls and
// may be read on any thread.
class EditorContents : public ScaleEditorView {
public:
    explicit EditorContents(const ScaleEditorView& editor);
    std::string NameText() const override { return name_; }
    int DecimalsIndex() const override { return decimalsIndex_; }
    int RowCount() const override { return static_cast<int>(cells_[0].size()); }
    std::string CellText(int column, int row) const override {
        return cells_[column][static_cast<size_t>(row)];
    }

private:
    std::string name_;
    int decimalsIndex_;
    std::vector<std::string> cells_[2];
};

// Throws text::UserError when the editor holds a name longer than 3
// characters or more than 16 rows, which the record cannot carry.
void CheckScaleFitsRecord(const ScaleEditorView& editor);

// The record for the instrument: name, decimals index, the row count as both
// counts, then every column-0 text converted before any column-1 text, low
// 16 bits kept; everything else 0. Conversion errors (EConvertError)
// propagate, as does the refusal of CheckScaleFitsRecord.
instrument::TScaleRecord BuildScaleRecord(const ScaleEditorView& editor);

}  // namespace scales
