// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scales/PointInsert.h"
#include "tests/scales/MemoryEditor.h"
#include "tests/scales/ScaleTestData.h"
#include "text/ConvertError.h"

namespace {

// The grid and flag before an insertion, the two texts typed for the new point, and the grid
// expected afterwards.
struct InsertCase {
    const char* label;
    Rows before;
    int32_t hasPoints;
    std::string hl;
    std::string reading;
    Rows after;
};

void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << c.label;
}

std::vector<int> Hundreds(int count, int first = 100) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(first + 100 * i);
    return values;
}

// Takes the rows by value, so shared grids such as Full stay as they are. An index equal to the
// number of rows appends.
Rows With(Rows rows, size_t at, const Row& row) {
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    return rows;
}

Rows Without(Rows rows, size_t at) {
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
    return rows;
}

// Full, FullButLast and Cases build on one another and are initialised in the order they stand in,
// so this order must be kept.
const Rows Full = PointsAt(Hundreds(16));  // 100 .. 1600
const Rows FullButLast = Without(Full, 15);

// The first point is stored as typed. Later ones go before the first row whose HL reading is not
// smaller, so an equal one lands in front. Rows from that place on are rewritten as decimal texts,
// those above keep theirs: with 200 inserted, "+100" stays but "+300" becomes "300". A full grid
// loses row 15, and only rows 0 to 14 are compared: 750 goes to row 7, 800 to 1500 move down and
// 1600 is gone. A single row with the flag off counts as empty.
const InsertCase Cases[] = {
    {"empty grid takes any texts unconverted", {{"", ""}}, 0, "abc", "", {{"abc", ""}}},
    {"empty grid keeps texts as typed", {{"", ""}}, 0, " 007", "+5", {{" 007", "+5"}}},
    {"smaller before a single point",
     {{"300", "30"}},
     1,
     "200",
     "1",
     {{"200", "1"}, {"300", "30"}}},
    {"equal before a single point", {{"300", "30"}}, 1, "300", "1", {{"300", "1"}, {"300", "30"}}},
    {"greater after a single point", {{"300", "30"}}, 1, "400", "1", {{"300", "30"}, {"400", "1"}}},
    {"leading blank and zeros become a decimal text",
     {{"+10", "007"}},
     1,
     " 0042",
     "05",
     {{"+10", "007"}, {"42", "5"}}},
    {"rows from the place on are rewritten as decimal texts",
     {{"+100", "01"}, {"+300", "03"}},
     1,
     "200",
     "2",
     {{"+100", "01"}, {"200", "2"}, {"300", "3"}}},
    {"in the middle of many",
     PointsAt({100, 200, 300, 400}),
     1,
     "250",
     "25",
     {{"100", "10"}, {"200", "20"}, {"250", "25"}, {"300", "30"}, {"400", "40"}}},
    {"in front of all equal readings", PointsAt({100, 200, 200, 300}), 1, "200", "9",
     With(PointsAt({100, 200, 200, 300}), 1, {"200", "9"})},
    {"unsorted grid: before the first not smaller",
     PointsAt({100, 300, 200}),
     1,
     "250",
     "7",
     {{"100", "10"}, {"250", "7"}, {"300", "30"}, {"200", "20"}}},
    {"unsorted grid: first row not smaller",
     PointsAt({300, 100, 200}),
     1,
     "150",
     "7",
     {{"150", "7"}, {"300", "30"}, {"100", "10"}, {"200", "20"}}},
    {"negative readings order as numbers",
     PointsAt({-50, 20}),
     1,
     "-100",
     "-1",
     {{"-100", "-1"}, {"-50", "-5"}, {"20", "2"}}},
    {"fifteen points and one more make sixteen", PointsAt(Hundreds(15)), 1, "50", "5",
     With(PointsAt(Hundreds(15)), 0, {"50", "5"})},
    {"full grid gives up the 16th for the smallest", Full, 1, "50", "5",
     With(FullButLast, 0, {"50", "5"})},
    {"full grid gives up the 16th in the middle", Full, 1, "750", "75",
     With(FullButLast, 7, {"750", "75"})},
    {"full grid: greater than rows 0 to 14 replaces row 15", Full, 1, "5000", "1",
     With(FullButLast, 15, {"5000", "1"})},
    {"full unsorted grid looks at the first 15 rows only",
     With(PointsAt(Hundreds(15)), 15, {"0", "0"}), 1, "2000", "2",
     With(PointsAt(Hundreds(15)), 15, {"2000", "2"})},
    {"a single row with the flag off is taken as empty",
     {{"500", "50"}},
     0,
     "100",
     "1",
     {{"100", "1"}}},
    {"two rows count as points whatever the flag",
     PointsAt({100, 200}),
     0,
     "150",
     "1",
     {{"100", "10"}, {"150", "1"}, {"200", "20"}}},
};

class InsertPointTest : public ::testing::TestWithParam<InsertCase> {};

// Editing starts switched off in a new MemoryEditor, so the insertion itself must turn it on.
TEST_P(InsertPointTest, PlacesThePointAndUpdatesTheEditor) {
    const InsertCase& c = GetParam();
    MemoryEditor editor;
    editor.grid.rows = c.before;
    editor.hasPoints = c.hasPoints;
    scales::PointTexts texts{c.hl, c.reading};
    int closes = 0;
    Rows rowsWhenClosed;

    // The callback copies the grid as it is called, which shows that all rows are in place by
    // then, not just after InsertPoint returns.
    scales::InsertPoint(editor, texts, [&] {
        ++closes;
        rowsWhenClosed = editor.grid.rows;
    });

    EXPECT_EQ(editor.grid.rows, c.after);
    EXPECT_EQ(editor.hasPoints, 1);
    EXPECT_EQ(editor.pointCount, std::to_string(c.after.size()));
    EXPECT_TRUE(editor.grid.editing);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rowsWhenClosed, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertPointTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return TestNameFrom(info.param.label); });

// The texts serve as the carrier while rows move down. The new point is first written to the added
// last row; row 1 then takes 200 and hands out 300, and the last row takes 300 and hands back 200.
// So the caller finds its own point again, now in decimal form.
TEST(InsertPointCarry, TextsEndHoldingTheNewPointAsDecimals) {
    MemoryEditor editor;
    editor.grid.rows = PointsAt({100, 300});
    editor.hasPoints = 1;
    scales::PointTexts texts{" 0200", "+020"};
    scales::InsertPoint(editor, texts, [] {});
    EXPECT_EQ(texts.Hl, "200");
    EXPECT_EQ(texts.Reading, "20");
}

// The conversion error and what it leaves behind.
struct Failure {
    MemoryEditor editor;
    scales::PointTexts texts;
    int closes = 0;
    std::string message;

    // Other exceptions pass through and fail the test. If no error comes, message stays empty and
    // the comparison with the expected text fails.
    void Insert() {
        try {
            scales::InsertPoint(editor, texts, [this] { ++closes; });
        } catch (const text::EConvertError& error) {
            message = error.what();
        }
    }
};

// The grid has already grown by an empty row when the first comparison converts "12.5", and that
// row stays behind. The texts, the count box, the flag and editing are as before, and the callback
// is not called.
TEST(InsertPointFailure, HlTextWithDecimalPointStopsAtTheFirstComparison) {
    Failure f;
    f.editor.grid.rows = PointsAt({300});
    f.editor.hasPoints = 1;
    f.texts = {"12.5", "1"};
    f.Insert();
    EXPECT_EQ(f.message, "'12.5' is not a valid integer value");
    EXPECT_EQ(f.editor.grid.rows, (Rows{{"300", "30"}, {"", ""}}));
    EXPECT_EQ(f.editor.hasPoints, 1);
    EXPECT_EQ(f.editor.pointCount, "3");
    EXPECT_FALSE(f.editor.grid.editing);
    EXPECT_EQ(f.closes, 0);
    EXPECT_EQ(f.texts.Hl, "12.5");
}

// A grid of 16 rows gets no added row, so an error at the first comparison leaves nothing behind.
TEST(InsertPointFailure, FullGridKeepsSixteenRowsUntouched) {
    Failure f;
    f.editor.grid.rows = Full;
    f.editor.hasPoints = 1;
    f.texts = {"abc", "1"};
    f.Insert();
    EXPECT_EQ(f.message, "'abc' is not a valid integer value");
    EXPECT_EQ(f.editor.grid.rows, Full);
    EXPECT_EQ(f.closes, 0);
}

// 200 belongs in row 1, before 300. HL texts are converted for the comparisons, but the reading
// text only when the first row moves, so "x" is found after the grid has changed.
TEST(InsertPointFailure, ReadingTextStopsAfterTheHlSwapOfTheFirstMovedRow) {
    Failure f;
    f.editor.grid.rows = {{"100", "1"}, {"300", "3"}};
    f.editor.hasPoints = 1;
    f.editor.grid.editing = true;
    f.texts = {"200", "x"};
    f.Insert();
    EXPECT_EQ(f.message, "'x' is not a valid integer value");
    // Row 1 got the new HL reading, its old one is carried in the HL text; the
    // last row holds what was written before the rotation began.
    EXPECT_EQ(f.editor.grid.rows, (Rows{{"100", "1"}, {"200", "3"}, {"200", "x"}}));
    // Only the HL half of the swap was done: the text now carries the old reading of row 1, while
    // the other text is still the typed one.
    EXPECT_EQ(f.texts.Hl, "300");
    EXPECT_EQ(f.texts.Reading, "x");
    EXPECT_EQ(f.editor.pointCount, "3");
    EXPECT_EQ(f.closes, 0);
}

// 500 is greater than 100, so the search goes on to row 1, where the grid's own "1e3" fails. The
// message names the cell, not the typed text, and the added empty row remains.
TEST(InsertPointFailure, GridTextStopsWhereItIsConverted) {
    Failure f;
    f.editor.grid.rows = {{"100", "1"}, {"1e3", "2"}};
    f.editor.hasPoints = 1;
    f.texts = {"500", "5"};
    f.Insert();
    EXPECT_EQ(f.message, "'1e3' is not a valid integer value");
    EXPECT_EQ(f.editor.grid.rows, (Rows{{"100", "1"}, {"1e3", "2"}, {"", ""}}));
}

// A first point is stored without conversion, so even an empty HL text gets into the grid. The
// next insertion has to compare with it and fails there, whatever its own texts are.
TEST(InsertPointFailure, UnconvertedFirstPointFailsTheNextInsertion) {
    MemoryEditor editor;
    scales::PointTexts first{"", "1.5"};
    scales::InsertPoint(editor, first, [] {});
    ASSERT_EQ(editor.grid.rows, (Rows{{"", "1.5"}}));

    Failure f;
    // Copies the grid along with the flag the first insertion turned on; with the flag off the
    // single row would be taken as empty and overwritten.
    f.editor = editor;
    f.texts = {"5", "5"};
    f.Insert();
    EXPECT_EQ(f.message, "'' is not a valid integer value");
    EXPECT_EQ(f.editor.grid.rows, (Rows{{"", "1.5"}, {"", ""}}));
}

}  // namespace
