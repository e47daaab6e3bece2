// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ScaleFile.h"

#include <vector>

#include "sim/ParseInteger.h"
#include "sim/TextFile.h"

namespace sim {

namespace {

// Parses a scale file in strict order and passes the values to MakeScale for the byte image. One
// Lines object holds the remaining text and the line number, so CountOf and ReadingsOf advance a
// shared position and an error names the line last taken. The first bad line ends the parse with
// ScaleFileError. The limits here match those of MakeScale, so its own length checks are not
// reached with bad values.
constexpr std::size_t NameLimit = 3;
constexpr uint8_t MaxPoints = 16;

// Hands out the text line by line, counting them for the messages.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    std::string_view Next(const char* what) {
        ++number_;
        // Only exhausted text fails here; an empty line in the middle is returned as an empty view
        // for the caller to judge.
        if (rest_.empty()) Fail(std::string("the file ends before ") + what);
        const std::size_t end = std::min(rest_.find('\n'), rest_.size());
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(std::min(end + 1, rest_.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw ScaleFileError("line " + std::to_string(number_) + ": " + message);
    }

private:
    std::string_view rest_;
    int number_ = 0;
};

// One character counts 0..16 as the characters '0'..'@'; the program's
// editor writes 10..16 as two digits.
uint8_t CountOf(Lines& lines, const char* what) {
    const std::string_view line = lines.Next(what);
    if (line.size() == 1 && line[0] >= '0' && line[0] <= '0' + MaxPoints)
        return static_cast<uint8_t>(line[0] - '0');
    // Two digits are accepted just for 10 to 16: "07" parses as 7 and is then refused by the lower
    // bound.
    const auto number = line.size() == 2 ? ParseInteger<uint8_t>(line) : std::nullopt;
    if (number && *number >= 10 && *number <= MaxPoints) return *number;
    lines.Fail(std::string(what) + " \"" + std::string(line) +
               "\" is none of 0..9, :..@ or 10..16");
}

std::vector<int16_t> ReadingsOf(Lines& lines, uint8_t count, const char* what) {
    std::vector<int16_t> readings;
    while (readings.size() < count) {
        std::string_view line = lines.Next(what);
        // In a line of blanks the search gives npos; the minimum removes everything, and
        // ParseInteger refuses the empty rest.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        // The last kept index plus one is the length to keep: "45" with two blanks after it keeps
        // 2 of 4 characters. On an empty line npos + 1 wraps to 0, so nothing is removed.
        line.remove_suffix(line.size() - std::min(line.find_last_not_of(" \t") + 1, line.size()));
        const auto reading = ParseInteger<int16_t>(line);
        if (!reading)
            lines.Fail(std::string(what) + " \"" + std::string(line) +
                       "\" is out of range or no number");
        readings.push_back(*reading);
    }
    return readings;
}

}  // namespace

ScaleImage ParseScaleText(std::string_view text) {
    Lines lines(text);
    const std::string_view name = lines.Next("the name");
    if (name.size() > NameLimit) lines.Fail("the name is longer than 3 bytes");

    const std::string_view decimals = lines.Next("the decimals");
    if (decimals.size() != 1 || decimals[0] < '0' || decimals[0] > '2')
        lines.Fail("the decimals line must be 0, 1 or 2");

    const uint8_t hlCount = CountOf(lines, "the count of HL readings");
    const auto hlReadings = ReadingsOf(lines, hlCount, "an HL reading");
    const uint8_t scaleCount = CountOf(lines, "the count of scale readings");
    const auto scaleReadings = ReadingsOf(lines, scaleCount, "a scale reading");
    // The file holds the decimals as a character; the instrument, as a number.
    return MakeScale(std::string(name), static_cast<uint8_t>(decimals[0] - '0'), hlReadings,
                     scaleReadings);
}

ScaleImage LoadScaleFile(const std::string& path) {
    return ParseWholeFile<ScaleFileError>(
        path, [](std::string_view text) { return ParseScaleText(text); });
}

}  // namespace sim
