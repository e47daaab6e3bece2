#include "scales/EditorScale.h"

#include <cstring>

#include "platform/Cp1251.h"
#include "platform/Exception.h"
#include "platform/StrToInt.h"

namespace scales {

namespace {

constexpr size_t MaxNameLength = sizeof(TScaleRecord::Name) - 1;

void ReadColumn(const ScaleEditorView& editor, int column, int rows,
                int16_t (&readings)[MaxPoints]) {
    for (int row = 0; row < rows; ++row)
        readings[row] = static_cast<int16_t>(
            static_cast<uint16_t>(platform::StrToInt(editor.CellText(column, row))));
}

}  // namespace

void CheckScaleFitsRecord(const ScaleEditorView& editor) {
    if (editor.NameText().size() > MaxNameLength)
        throw platform::Exception(platform::Cp1251("Название шкалы длиннее 3 символов"));
    const int rows = editor.RowCount();
    if (rows < 0 || rows > MaxPoints)
        throw platform::Exception(platform::Cp1251("В шкале больше 16 точек аппроксимации"));
}

TScaleRecord BuildScaleRecord(const ScaleEditorView& editor) {
    CheckScaleFitsRecord(editor);
    TScaleRecord record{};
    const std::string name = editor.NameText();
    std::memcpy(record.Name, name.data(), name.size());
    record.Decimals = static_cast<uint8_t>(editor.DecimalsIndex());
    const int rows = editor.RowCount();
    record.PointCount = record.PointCount2 = static_cast<uint8_t>(rows);
    ReadColumn(editor, 0, rows, record.HlReadings);
    ReadColumn(editor, 1, rows, record.ScaleReadings);
    return record;
}

}  // namespace scales
