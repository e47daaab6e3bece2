// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "scales/ScaleFileText.h"
#include "tests/scales/ScaleTestData.h"
#include "text/Cp1251.h"

namespace {

using instrument::TScaleRecord;
using scales::ParseScaleText;

// The text in a heap block of exactly its size, so that AddressSanitizer
// catches any read past its end.
TScaleRecord Parse(const std::string& text, std::FILE* diagnostics = nullptr) {
    // A std::string keeps a zero after its text, which would hide a read one byte too far. A block
    // of exactly this size has no such spare byte, and for an empty text any read at all is out of
    // bounds.
    auto exact = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), exact.get());
    TScaleRecord record;
    // Filled with a value that is not zero, so a field or slot the parser fails to set shows up in
    // the comparison instead of passing for 0.
    std::memset(&record, 0xAA, sizeof record);
    ParseScaleText(record, std::string_view(exact.get(), text.size()), diagnostics);
    return record;
}

// The text of a file and the contents it must give; expected.Record() turns these into a record
// for the comparison.
struct ParseCase {
    const char* label;
    std::string text;
    ScaleContents expected;
    friend void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.label; }
};

// Code page 1251 has one byte per letter, so these two letters fit the three characters of a name;
// in UTF-8 they would take four bytes.
const std::string CyrillicHv = text::Cp1251("НВ");

std::vector<ParseCase> Cases() {
    const ScaleContents hb{"HB", '0', 2, {200, 300}, 2, {90, 150}};
    return {
        {"example with LF", Lines({"HB", "0", "2", "200", "300", "2", "90", "150"}), hb},
        {"example with CR LF", Lines({"HB", "0", "2", "200", "300", "2", "90", "150"}, "\r\n"), hb},
        {"decimals kept as a character",
         Lines({"HRC", "1", "1", "500", "1", "45"}),
         {"HRC", '1', 1, {500}, 1, {45}}},
        {"colon gives 10 points",
         "X\n2\n:\n" + NumberLines(Sequence(10, 100)) + ":\n" + NumberLines(Sequence(10, 1)),
         {"X", '2', 10, Sequence(10, 100), 10, Sequence(10, 1)}},
        {"at sign gives 16 points",
         "X\n0\n@\n" + NumberLines(Sequence(16, 100)) + "@\n" + NumberLines(Sequence(16, 1)),
         {"X", '0', 16, Sequence(16, 100), 16, Sequence(16, 1)}},
        {"two-digit counts as the editor saves them",
         "X\n0\n13\n" + NumberLines(Sequence(13, 100)) + "13\n" + NumberLines(Sequence(13, 1)),
         {"X", '0', 13, Sequence(13, 100), 13, Sequence(13, 1)}},
        {"second list read with the first count",
         Lines({"A", "0", "2", "1", "2", "3", "5", "6", "7"}),
         {"A", '0', 2, {1, 2}, 3, {5, 6}}},
        {"second count smaller than the first",
         Lines({"A", "0", "2", "1", "2", "1", "5", "6"}),
         {"A", '0', 2, {1, 2}, 1, {5, 6}}},
        {"count 0: second count follows directly",
         Lines({"A", "0", "0", "0"}),
         {"A", '0', 0, {}, 0, {}}},
        {"count 0 with a second count and stray lines",
         Lines({"A", "0", "0", "3", "7", "8"}),
         {"A", '0', 0, {}, 3, {}}},
        {"signs, bits and junk after digits",
         Lines({"S", "0", "6", "-5", "-32768", "65535", "70000", "  +12abc", "abc", "6", "-70000",
                "", "x1", "0", "1", "2"}),
         {"S", '0', 6, {-5, -32768, -1, 4464, 12, 0}, 6, {-4464, 0, 0, 0, 1, 2}}},
        {"reading line looked at up to 11 characters",
         Lines({"L", "0", "2", "123456789012345", "-1234567890999", "0"}),
         {"L", '0', 2, {7221, static_cast<int16_t>(-1234567890 % 65536)}, 0, {}}},
        {"name over 3 characters keeps 3",
         Lines({"ABCDE", "0", "0", "0"}),
         {"ABC", '0', 0, {}, 0, {}}},
        {"Cyrillic name", Lines({CyrillicHv, "0", "0", "0"}), {CyrillicHv, '0', 0, {}, 0, {}}},
        {"empty name", Lines({"", "2", "0", "0"}), {"", '2', 0, {}, 0, {}}},
        {"count above 16 limited to 16",
         Lines({"A", "0", "A"}),
         {"A", '0', 16, std::vector<int16_t>(16), 0, {}}},
        {"two-digit count above 16 limited to 16",
         Lines({"A", "0", "1", "1", "99"}),
         {"A", '0', 1, {1}, 16, {}}},
        {"count character below 0 gives 0",
         Lines({"A", "0", "/", "5", "1"}),
         {"A", '0', 0, {}, 5, {}}},
        {"Cyrillic count character limited to 16",
         Lines({"A", "0", "1", "7", text::Cp1251("Ж"), "3"}),
         {"A", '0', 1, {7}, 16, {3}}},
        {"over-long count line: first character",
         Lines({"A", "0", "2x", "4", "5", "123", "6", "7"}),
         {"A", '0', 2, {4, 5}, 1, {6, 7}}},
        {"cut file: missing lines are 0", "HB\n0\n5\n1\n2", {"HB", '0', 5, {1, 2}, 0, {}}},
        {"cut after a CR", "HB\r", {"HB", 0, 0, {}, 0, {}}},
        {"empty text", "", {"", 0, 0, {}, 0, {}}},
        {"empty decimals line", Lines({"HB", "", "1", "5", "1", "6"}), {"HB", 0, 1, {5}, 1, {6}}},
        {"longer than 276 characters: read to the end",
         std::string(300, 'N') + "\n1\n1\n9\n1\n8\n",
         {"NNN", '1', 1, {9}, 1, {8}}},
    };
}

class ParseScaleTextCases : public ::testing::TestWithParam<ParseCase> {};

// Parse passes no diagnostics stream here, so these cases also need the parser to accept a null
// one.
TEST_P(ParseScaleTextCases, FillsTheRecord) {
    const ParseCase& c = GetParam();
    const TScaleRecord parsed = Parse(c.text);
    EXPECT_EQ(HexOf(parsed), HexOf(c.expected.Record()));
}

INSTANTIATE_TEST_SUITE_P(Files, ParseScaleTextCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return TestNameFrom(info.param.label); });

// Only the second list is reported: the HL readings 1, 2 and 3 leave no trace in the output.
// "sizein" shows the text of the line and "temp" the value stored, which is why 65535 stands
// beside -1.
TEST(ParseScaleText, WritesTheScaleReadingsToTheDiagnostics) {
    char* output = nullptr;
    size_t size = 0;
    std::FILE* diagnostics = open_memstream(&output, &size);
    Parse(Lines({"S", "0", "3", "1", "2", "3", "3", "90", "-5", "65535"}), diagnostics);
    // open_memstream brings output and size up to date on a flush or close, so the stream must be
    // closed before they are read.
    std::fclose(diagnostics);
    EXPECT_EQ(std::string(output, size),
              "sizein=90\ntemp=90\nsizein=-5\ntemp=-5\nsizein=65535\ntemp=-1\n");
    // The buffer outlives the stream and belongs to the caller.
    std::free(output);
}

// The line has 15 digits, of which the first 11 are shown and converted: 12345678901 - 188380 *
// 65536 = 7221.
TEST(ParseScaleText, DiagnosticLineTextIsTheLookedAtPartOfTheLine) {
    char* output = nullptr;
    size_t size = 0;
    std::FILE* diagnostics = open_memstream(&output, &size);
    Parse(Lines({"S", "0", "1", "1", "1", "123456789012345"}, "\r\n"), diagnostics);
    std::fclose(diagnostics);
    EXPECT_EQ(std::string(output, size), "sizein=12345678901\ntemp=7221\n");
    std::free(output);
}

// Wherever a file is cut, the parser stays within the text and the record,
// and the name keeps its terminating zero.
TEST(ParseScaleText, EveryCutOfAFileStaysInBounds) {
    // Full lists with readings from both ends of the int16_t range; the second one runs from 32752
    // up to 32767.
    const std::string full = "HBX\r\n1\r\n@\r\n" + NumberLines(Sequence(16, -32768)) + "@\r\n" +
                             NumberLines(Sequence(16, 32752));
    // Starts with the empty text and includes the whole one, so cuts also fall inside a number and
    // between CR and LF.
    for (size_t length = 0; length <= full.size(); ++length) {
        const TScaleRecord record = Parse(full.substr(0, length));
        ASSERT_EQ(record.Name[3], 0) << length;
        ASSERT_LE(record.PointCount, instrument::MaxPoints) << length;
        ASSERT_LE(record.PointCount2, instrument::MaxPoints) << length;
        // Parse filled the record with 0xAA beforehand, so zeros after the last counted point must
        // come from the parser. The assertions above end the test on a count beyond 16.
        for (int i = record.PointCount; i < instrument::MaxPoints; ++i)
            ASSERT_EQ(record.HlReadings[i], 0) << length;
    }
    // The last slot of the uncut text, 32752 + 15, shows that the parser reads through to the
    // final line.
    EXPECT_EQ(Parse(full).ScaleReadings[15], 32767);
}

}  // namespace
