// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scales/ScaleFileText.h"
#include "tests/scales/ScaleTestData.h"

namespace {

using instrument::TScaleRecord;
using scales::FormatScaleText;
using scales::ParseScaleText;

// One record and the exact file text it must give. The label serves twice: gtest prints it through
// PrintTo, and the test's name is made from it when the suite is instantiated.
struct FormatCase {
    const char* label;
    TScaleRecord record;
    std::string expected;
    // gtest finds this by argument-dependent lookup; without it a failing case would be shown as a
    // dump of the struct's raw bytes.
    friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.label; }
};

// Overrides the counts after the readings are set, so a record can claim more or fewer points than
// ScaleOf gave it. The record is taken by value, which leaves a shared one such as sixteen
// unchanged.
TScaleRecord WithCounts(TScaleRecord record, uint8_t count, uint8_t count2) {
    record.PointCount = count;
    record.PointCount2 = count2;
    return record;
}

// Fills bytes 0 to 3 of the name, the place of the terminating zero included, so a formatter that
// relied on finding a zero would run on past the name.
TScaleRecord WithFullName(TScaleRecord record) {
    std::memcpy(record.Name, "ABCD", 4);
    return record;
}

// A count is written as the single character '0' + count: 10 gives ':' and 16 gives '@'. Decimals
// go the same way, so 218 + 48 = 266, which is 10 in a byte, a line feed, and '?' is expected in
// its place. With counts 1 and 3 each list is as long as its own count.
std::vector<FormatCase> Cases() {
    const TScaleRecord sixteen = ScaleOf("Z", 2, Sequence(16, 1), Sequence(16, 101));
    return {
        {"example", ScaleOf("HB", 0, {200, 300}, {90, 150}),
         Lines({"HB", "0", "2", "200", "300", "2", "90", "150"}, "\r\n")},
        {"decimals 1", ScaleOf("HRC", 1, {500}, {45}),
         Lines({"HRC", "1", "1", "500", "1", "45"}, "\r\n")},
        {"negative and extreme readings", ScaleOf("N", 0, {-5, -32768}, {32767, -1}),
         Lines({"N", "0", "2", "-5", "-32768", "2", "32767", "-1"}, "\r\n")},
        {"counts differ", WithCounts(ScaleOf("D", 0, {1, 2, 3}, {4, 5, 6}), 1, 3),
         Lines({"D", "0", "1", "1", "3", "4", "5", "6"}, "\r\n")},
        {"no points", ScaleOf("E", 0, {}, {}), Lines({"E", "0", "0", "0"}, "\r\n")},
        {"empty name", ScaleOf("", 0, {}, {}), Lines({"", "0", "0", "0"}, "\r\n")},
        {"name of 4 bytes without zero", WithFullName(ScaleOf("", 0, {}, {})),
         Lines({"ABCD", "0", "0", "0"}, "\r\n")},
        {"10 points", ScaleOf("T", 0, Sequence(10, 1), Sequence(10, 11)),
         "T\r\n0\r\n:\r\n" + NumberLines(Sequence(10, 1), "\r\n") + ":\r\n" +
             NumberLines(Sequence(10, 11), "\r\n")},
        {"16 points", sixteen,
         "Z\r\n2\r\n@\r\n" + NumberLines(Sequence(16, 1), "\r\n") + "@\r\n" +
             NumberLines(Sequence(16, 101), "\r\n")},
        // Counts beyond the 16 slots: the list stops at 16 and the count line
        // says 16; 128 and above mean no points.
        {"counts 17 and 127", WithCounts(sixteen, 17, 127),
         "Z\r\n2\r\n@\r\n" + NumberLines(Sequence(16, 1), "\r\n") + "@\r\n" +
             NumberLines(Sequence(16, 101), "\r\n")},
        {"counts 128 and 255", WithCounts(sixteen, 128, 255), Lines({"Z", "2", "0", "0"}, "\r\n")},
        // What an instrument sends may hold line ends: they must not break
        // the file into other lines.
        {"control bytes in the name", ScaleOf(std::string("A\nB", 3), 0, {1}, {2}),
         Lines({"A?B", "0", "1", "1", "1", "2"}, "\r\n")},
        {"a decimals byte that makes a line feed", ScaleOf("D", 218, {}, {}),
         Lines({"D", "?", "0", "0"}, "\r\n")},
    };
}

class FormatScaleTextCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatScaleTextCases, WritesTheFileText) {
    EXPECT_EQ(FormatScaleText(GetParam().record), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Records, FormatScaleTextCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return TestNameFrom(info.param.label); });

// Each line counts with its CR LF, the last one too: 4 + 3 + 3 + 5 + 5 + 3 + 4 + 5 = 32.
TEST(FormatScaleText, ExampleIs32Bytes) {
    EXPECT_EQ(FormatScaleText(ScaleOf("HB", 0, {200, 300}, {90, 150})).size(), 32u);
}

// -32768 is the longest int16_t text, 8 bytes with its line end, so a list of 16 takes 128. Name
// 5, decimals 3, then twice a count line of 3 and a list: 5 + 3 + 131 + 131 = 270.
TEST(FormatScaleText, LongestScaleIs270Bytes) {
    const std::vector<int16_t> longest(16, -32768);
    EXPECT_EQ(FormatScaleText(ScaleOf("ABC", 0, longest, longest)).size(), 270u);
}

// A scale received from the instrument, written to a file, reads back with
// the same name, counts and readings, its decimals now as a character.
class RoundTripByCount : public ::testing::TestWithParam<int> {};

TEST_P(RoundTripByCount, FormattedScaleParsesBack) {
    const int n = GetParam();
    const TScaleRecord sent = ScaleOf("HV", 1, Sequence(n, -20), Sequence(n, 30000));
    TScaleRecord read;
    ParseScaleText(read, FormatScaleText(sent), nullptr);
    TScaleRecord expected = sent;
    // The number 1 is sent and written as '1', but the parser stores the character itself, so 49
    // comes back.
    expected.Decimals = '1';
    EXPECT_EQ(HexOf(read), HexOf(expected));
}

// Range leaves out its end, so the counts run from 0 to 16, the full capacity.
INSTANTIATE_TEST_SUITE_P(Counts, RoundTripByCount, ::testing::Range(0, 17));

// Files of 10 to 16 points as the editor saves them (decimal counts) load
// with all points, and written again they use the one-character counts.
class TwoDigitCounts : public ::testing::TestWithParam<int> {};

TEST_P(TwoDigitCounts, LoadWithAllPointsAndWriteBackInOneCharacterForm) {
    const int n = GetParam();
    const std::string saved = "K\r\n0\r\n" + std::to_string(n) + "\r\n" +
                              NumberLines(Sequence(n, 100), "\r\n") + std::to_string(n) + "\r\n" +
                              NumberLines(Sequence(n, 200), "\r\n");
    TScaleRecord loaded;
    ParseScaleText(loaded, saved, nullptr);
    TScaleRecord expected = ScaleOf("K", '0', Sequence(n, 100), Sequence(n, 200));
    EXPECT_EQ(HexOf(loaded), HexOf(expected));

    // Parsing left the character '0' (48) here, while the formatter takes a number and adds '0'
    // itself. Without this reset the decimals line would not be "0".
    loaded.Decimals = 0;
    // For 13 this is '0' + 13 = '=', one character where the saved text had the two digits "13".
    const std::string count(1, static_cast<char>('0' + n));
    EXPECT_EQ(FormatScaleText(loaded), "K\r\n0\r\n" + count + "\r\n" +
                                           NumberLines(Sequence(n, 100), "\r\n") + count + "\r\n" +
                                           NumberLines(Sequence(n, 200), "\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Counts, TwoDigitCounts, ::testing::Range(10, 17));

}  // namespace
