// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/MeasurementFile.h"

#include "sim/Cp1251.h"
#include "sim/ParseInteger.h"
#include "sim/TextFile.h"

namespace sim {

namespace {

// Turns a text of measurements into records. ParseMeasurements cuts off one line at a time, splits
// it with Fields and converts the pieces with ParseName and ParseNumber. The first line that fails
// throws MeasurementFileError, so a caller gets the whole list or none. Lines and fields are views
// into the caller's text, which must stay alive during the parse.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        // The last field may have no blank after it; the search then gives npos, and the minimum
        // turns that into the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

template <typename Number>
Number ParseNumber(std::string_view field, const std::string& where, const char* what) {
    const auto value = ParseInteger<Number>(field);
    if (!value)
        throw MeasurementFileError(where + ": " + what + " \"" + std::string(field) +
                                   "\" is out of range or no number");
    return *value;
}

std::string ParseName(std::string_view utf8, const std::string& where) {
    auto bytes = ToCp1251(utf8);
    if (!bytes)
        throw MeasurementFileError(where + ": the name \"" + std::string(utf8) +
                                   "\" has no Windows-1251 form");
    // The limit counts converted bytes: four Cyrillic letters take 8 bytes in UTF-8 but 4 here, so
    // they pass.
    if (bytes->size() > 4)
        throw MeasurementFileError(where + ": the name \"" + std::string(utf8) +
                                   "\" is longer than 4");
    return *std::move(bytes);
}

}  // namespace

std::vector<Measurement> ParseMeasurements(std::string_view utf8Text) {
    std::vector<Measurement> measurements;
    int number = 0;
    while (!utf8Text.empty()) {
        const std::size_t end = std::min(utf8Text.find('\n'), utf8Text.size());
        std::string_view line = utf8Text.substr(0, end);
        // A last line without a line feed has end equal to the size; without the minimum, the step
        // past the line feed would overrun the view.
        utf8Text.remove_prefix(std::min(end + 1, utf8Text.size()));
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto fields = Fields(line);
        // The emptiness test must come first, since front() needs an element. Leading blanks are
        // gone by now, so an indented '#' also starts a comment.
        if (fields.empty() || fields.front().front() == '#') continue;
        const std::string where = "line " + std::to_string(number);
        if (fields.size() < 2 || fields.size() > 3)
            throw MeasurementFileError(where + ": expected NAME READING DECIMALS");
        const bool named = fields.size() == 3;
        Measurement measurement;
        if (named) measurement.name = ParseName(fields[0], where);
        // A name shifts the numbers by one: "HRC 455 1" has its reading in field 1, "455 1" in
        // field 0.
        measurement.reading = ParseNumber<int16_t>(fields[named ? 1 : 0], where, "the reading");
        measurement.decimals = ParseNumber<uint8_t>(fields[named ? 2 : 1], where, "the decimals");
        measurements.push_back(measurement);
    }
    return measurements;
}

std::vector<Measurement> LoadMeasurements(const std::string& path) {
    return ParseWholeFile<MeasurementFileError>(
        path, [](std::string_view text) { return ParseMeasurements(text); });
}

}  // namespace sim
