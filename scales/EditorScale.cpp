// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/EditorScale.h"

#include <QCoreApplication>
#include <cstring>

#include "text/ConvertError.h"
#include "text/Cp1251.h"
#include "text/StrToInt.h"

namespace scales {

namespace {

// Turns the scale editor's contents into the fixed-size record for the instrument. EditorContents
// copies the texts out of a view and is itself a view, so BuildScaleRecord works from either the
// editor or a copy. The check of name length and row count runs first there, because the copying
// into the record's arrays has no bounds check of its own.
constexpr size_t MaxNameLength = sizeof(instrument::TScaleRecord::Name) - 1;

void ReadColumn(const ScaleEditorView& editor, int column, int rows,
                int16_t (&readings)[instrument::MaxPoints]) {
    // Numbers above 32767 wrap into the signed slot: 65535 is stored as -1.
    for (int row = 0; row < rows; ++row)
        readings[row] = static_cast<int16_t>(
            static_cast<uint16_t>(text::StrToInt(editor.CellText(column, row))));
}

}  // namespace

EditorContents::EditorContents(const ScaleEditorView& editor)
    : name_(editor.NameText()), decimalsIndex_(editor.DecimalsIndex()) {
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < editor.RowCount(); ++row)
            cells_[column].push_back(editor.CellText(column, row));
}

void CheckScaleFitsRecord(const ScaleEditorView& editor) {
    if (editor.NameText().size() > MaxNameLength)
        throw text::UserError(text::ToCp1251(
            QCoreApplication::translate("EditorScale", "Название шкалы длиннее 3 символов")));
    const int rows = editor.RowCount();
    if (rows < 0 || rows > instrument::MaxPoints)
        throw text::UserError(text::ToCp1251(
            QCoreApplication::translate("EditorScale", "В шкале больше 16 точек аппроксимации")));
}

instrument::TScaleRecord BuildScaleRecord(const ScaleEditorView& editor) {
    CheckScaleFitsRecord(editor);
    instrument::TScaleRecord record{};
    const std::string name = editor.NameText();
    std::memcpy(record.Name, name.data(), name.size());
    // Stored as the index number, whereas ParseScaleText stores the digit's character.
    record.Decimals = static_cast<uint8_t>(editor.DecimalsIndex());
    const int rows = editor.RowCount();
    record.PointCount = record.PointCount2 = static_cast<uint8_t>(rows);
    // Column 0 goes first, so with bad texts in both columns its error is the one reported.
    ReadColumn(editor, 0, rows, record.HlReadings);
    ReadColumn(editor, 1, rows, record.ScaleReadings);
    return record;
}

}  // namespace scales
