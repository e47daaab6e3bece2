// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>

#include "scales/ScaleFileText.h"

namespace scales {

namespace {

// A reading line is looked at up to this many characters; a longer line is
// still consumed to its end.
constexpr size_t ReadingLineLimit = 11;

// Hands out the text line by line and, once it is used up, empty lines.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    std::string_view NextLine() {
        const size_t end = std::min(rest_.find('\n'), rest_.size());
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(std::min(end + 1, rest_.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

private:
    std::string_view rest_;
};

uint8_t CountOf(std::string_view line) {
    int count = 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (line.size() == 2 && isDigit(line[0]) && isDigit(line[1]))
        count = (line[0] - '0') * 10 + (line[1] - '0');
    else if (!line.empty())
        count = static_cast<unsigned char>(line[0]) - '0';
    return static_cast<uint8_t>(std::clamp(count, 0, instrument::MaxPoints));
}

// Leading blanks, an optional sign, the digits up to the first other
// character; no digits give 0. Only the low 16 bits are kept, and modular
// arithmetic gives exactly those bits however long the digit run is.
int16_t ReadingOf(std::string_view lineText) {
    size_t i = 0;
    while (i < lineText.size() && (lineText[i] == ' ' || lineText[i] == '\t')) ++i;
    bool negative = false;
    if (i < lineText.size() && (lineText[i] == '+' || lineText[i] == '-'))
        negative = lineText[i++] == '-';
    uint32_t value = 0;
    for (; i < lineText.size() && lineText[i] >= '0' && lineText[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(lineText[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

}  // namespace

void ParseScaleText(instrument::TScaleRecord& record, std::string_view text,
                    std::FILE* diagnostics) {
    std::memset(&record, 0, sizeof record);
    LineReader lines(text);

    // At most 3 characters, so that Name keeps its terminating zero.
    const std::string_view name = lines.NextLine();
    std::memcpy(record.Name, name.data(), std::min(name.size(), sizeof record.Name - 1));

    const std::string_view decimals = lines.NextLine();
    record.Decimals = decimals.empty() ? 0 : static_cast<uint8_t>(decimals[0]);

    record.PointCount = CountOf(lines.NextLine());
    for (int i = 0; i < record.PointCount; ++i)
        record.HlReadings[i] = ReadingOf(lines.NextLine().substr(0, ReadingLineLimit));

    record.PointCount2 = CountOf(lines.NextLine());
    // The first count bounds the second list as well.
    for (int i = 0; i < record.PointCount; ++i) {
        const std::string lineText(lines.NextLine().substr(0, ReadingLineLimit));
        record.ScaleReadings[i] = ReadingOf(lineText);
        if (diagnostics) {
            std::fprintf(diagnostics, "sizein=%s\n", lineText.c_str());
            std::fprintf(diagnostics, "temp=%d\n", record.ScaleReadings[i]);
        }
    }
}

}  // namespace scales
