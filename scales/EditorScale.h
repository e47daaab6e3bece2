#pragma once
// The scale the editor shows, as the record that goes to the instrument.
#include <string>

#include "scales/ScaleRecord.h"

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

// Throws platform::Exception when the editor holds a name longer than 3
// characters or more than 16 rows, which the record cannot carry.
void CheckScaleFitsRecord(const ScaleEditorView& editor);

// The record for the instrument: name, decimals index, the row count as both
// counts, then every column-0 text converted before any column-1 text, low
// 16 bits kept; everything else 0. Conversion errors (EConvertError)
// propagate, as does the refusal of CheckScaleFitsRecord.
TScaleRecord BuildScaleRecord(const ScaleEditorView& editor);

}  // namespace scales
