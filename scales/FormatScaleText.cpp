// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/ScaleFileText.h"
#include "text/VisibleText.h"

namespace scales {

namespace {

// A count byte bounds a list as a signed 8-bit number (128 and above: no
// points), and a list has no more than its 16 slots.
void AddLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

// A decimals byte from the instrument can make any character; a control
// character would break the file's lines.
void AddCharacterLine(std::string& file, uint8_t value) {
    AddLine(file, text::VisibleName(std::string(1, static_cast<char>(value + '0'))));
}

void AddReadings(std::string& text, const int16_t (&readings)[instrument::MaxPoints], int count) {
    for (int i = 0; i < count; ++i) AddLine(text, std::to_string(readings[i]));
}

}  // namespace

std::string FormatScaleText(const instrument::TScaleRecord& record) {
    std::string file;
    // A control byte in the name would break the file into other lines.
    AddLine(file, text::VisibleName(instrument::NameOf(record)));
    AddCharacterLine(file, record.Decimals);

    const int hlCount = instrument::PointsCounted(record.PointCount);
    AddCharacterLine(file, static_cast<uint8_t>(hlCount));
    AddReadings(file, record.HlReadings, hlCount);

    const int scaleCount = instrument::PointsCounted(record.PointCount2);
    AddCharacterLine(file, static_cast<uint8_t>(scaleCount));
    AddReadings(file, record.ScaleReadings, scaleCount);
    return file;
}

}  // namespace scales
