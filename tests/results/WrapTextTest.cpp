// SPDX-License-Identifier: GPL-3.0-or-later
// Wrapping printed texts on a canvas where every character is 10 units wide.
#include <gtest/gtest.h>

#include <numeric>

#include "results/WrapText.h"
#include "tests/support/CaseName.h"

namespace {

class FixedWidthCanvas : public results::PrintCanvas {
public:
    void SetFont(const std::string&, int, bool) override {}
    int TextWidth(const std::string& text) override {
        ++measured;
        return 10 * static_cast<int>(text.size());
    }
    int TextHeight(const std::string&) override { return 40; }
    void TextOut(int, int, const std::string&) override {}
    void Line(int, int, int) override {}
    void NewPage() override {}
    int PageWidth() override { return 4000; }
    int PageHeight() override { return 6000; }

    int measured = 0;
};

struct WrapCase {
    const char* label;
    std::string text;
    int width;
    std::vector<std::string> lines;
    // GoogleTest finds this function by argument lookup and prints the label instead of the whole
    // structure when a case fails.
    friend void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.label; }
};

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, BreakAfterBlanksOrBetweenCharacters) {
    FixedWidthCanvas canvas;
    EXPECT_EQ(results::WrapToWidth(canvas, GetParam().text, GetParam().width), GetParam().lines);
}

// A line keeps the blank it breaks after: at width 80 eight characters fit, giving "one two " and
// "three". Without a usable blank the break falls between characters. Even a width below one
// character takes one per line, so wrapping always moves forward.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapCases,
    ::testing::Values(
        WrapCase{"fits", "abc", 100, {"abc"}}, WrapCase{"exactly fits", "abc", 30, {"abc"}},
        WrapCase{"one unit short", "abc", 29, {"ab", "c"}}, WrapCase{"empty", "", 100, {""}},
        WrapCase{"after the last blank that fits", "one two three", 80, {"one two ", "three"}},
        WrapCase{"a blank exactly at the edge", "abcd efgh", 50, {"abcd ", "efgh"}},
        WrapCase{"a word wider than the width", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        WrapCase{"a long word after a short one", "ab cdefghij", 50, {"ab ", "cdefg", "hij"}},
        WrapCase{"leading blanks are no break", "    abcdefgh", 60, {"    ab", "cdefgh"}},
        WrapCase{"narrower than a character", "abc", 5, {"a", "b", "c"}},
        WrapCase{"no width at all", "ab", -10, {"a", "b"}}),
    CaseName());

// A typed text can be tens of thousands of characters long: it is measured
// a few times a line, never once for every character of what remains.
TEST(WrapText, ALongTextIsWholeAndMeasuredSparingly) {
    std::string text;
    for (int k = 0; k < 3000; ++k) text += "word" + std::to_string(k % 10) + " ";
    FixedWidthCanvas canvas;
    const auto lines = results::WrapToWidth(canvas, text, 1000);
    // Joining the lines restores the text exactly, so blanks at the breaks are neither dropped nor
    // doubled.
    EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), std::string()), text);
    // A line holds 100 characters; 16 words take 96 and a 17th does not fit. 18000 / 96 gives 187
    // full lines and one partly filled.
    EXPECT_EQ(lines.size(), 3000u * 6 / 96 + 1);  // 16 words of 6 a line
    for (const auto& line : lines) EXPECT_LE(line.size(), 100u);
    // The limit is 20 * 188 = 3760 measurements, far below one for each of the 18000 characters.
    EXPECT_LT(canvas.measured, 20 * static_cast<int>(lines.size()));
}

}  // namespace
