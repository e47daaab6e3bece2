// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scales/PointDelete.h"
#include "tests/scales/MemoryEditor.h"
#include "tests/scales/ScaleTestData.h"
#include "text/ConvertError.h"

namespace {

// A grid before and after one deletion; selectedRow counts from 0.
struct DeleteCase {
    const char* label;
    Rows before;
    int32_t selectedRow;
    Rows after;
};

void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.label;
}

// The cells that stay go through integers and back, so "007" becomes "7" and " -08" becomes "-8",
// even in a row above the deleted one. None of the results has three rows, so the "3" a new
// MemoryEditor shows cannot pass for an updated count.
const DeleteCase Cases[] = {
    {"first of three", PointsAt({100, 200, 300}), 0, PointsAt({200, 300})},
    {"middle of three", PointsAt({100, 200, 300}), 1, PointsAt({100, 300})},
    {"last of three", PointsAt({100, 200, 300}), 2, PointsAt({100, 200})},
    {"one of two leaves one", PointsAt({100, 200}), 0, PointsAt({200})},
    {"remaining cells become decimal texts",
     {{"007", "+5"}, {"1", "2"}, {" -08", "09"}},
     1,
     {{"7", "5"}, {"-8", "9"}}},
    {"sixteen rows", PointsAt({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 15,
     PointsAt({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
};

class DeletePointTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeletePointTest, RemovesTheSelectedRow) {
    const DeleteCase& c = GetParam();
    MemoryEditor editor;
    editor.grid.rows = c.before;
    // Editing and the flag start switched on, the state a deletion among several points must leave
    // alone.
    editor.grid.editing = true;
    editor.hasPoints = 1;

    scales::DeletePoint(editor, c.selectedRow);

    EXPECT_EQ(editor.grid.rows, c.after);
    EXPECT_EQ(editor.pointCount, std::to_string(c.after.size()));
    // Deleting one of several points leaves the flag and editing as they were.
    EXPECT_EQ(editor.hasPoints, 1);
    EXPECT_TRUE(editor.grid.editing);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletePointTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return TestNameFrom(info.param.label); });

// A grid of one row, which is emptied rather than removed, whatever the selected row.
struct OnlyRowCase {
    const char* label;
    Row row;
    int32_t hasPoints;
    int32_t selectedRow;
};

void PrintTo(const OnlyRowCase& c, std::ostream* out) {
    *out << c.label;
}

// With a single row nothing is converted, so "abc" and "1.5" raise no error, and a selected row of
// 5 is accepted.
const OnlyRowCase OnlyRowCases[] = {
    {"a point", {"300", "30"}, 1, 0},
    {"an empty row", {"", ""}, 0, 0},
    {"texts that are no integers", {"abc", "1.5"}, 1, 0},
    {"a selected row that is not looked at", {"300", "30"}, 1, 5},
};

class DeleteOnlyRowTest : public ::testing::TestWithParam<OnlyRowCase> {};

TEST_P(DeleteOnlyRowTest, EmptiesItAndTurnsEditingOff) {
    const OnlyRowCase& c = GetParam();
    MemoryEditor editor;
    editor.grid.rows = {c.row};
    editor.grid.editing = true;
    editor.hasPoints = c.hasPoints;

    scales::DeletePoint(editor, c.selectedRow);

    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(editor.grid.rows, (Rows{{"", ""}}));
    EXPECT_EQ(editor.hasPoints, 0);
    EXPECT_FALSE(editor.grid.editing);
    // The box shows the number of rows, which stays 1, although hasPoints now says there are no
    // points.
    EXPECT_EQ(editor.pointCount, "1");
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteOnlyRowTest, ::testing::ValuesIn(OnlyRowCases),
                         [](const auto& info) { return TestNameFrom(info.param.label); });

// A grid with a cell that is no 32-bit integer, and the error text that names this cell.
struct BadCellCase {
    const char* label;
    Rows rows;
    std::string message;
};

void PrintTo(const BadCellCase& c, std::ostream* out) {
    *out << c.label;
}

// Row 0 is the one to be deleted, yet its cells are converted too: the "" and the "x" there raise
// the error. Cells are taken row by row, column 0 first, so "x" is reported and not "y".
// 2147483648 is one more than the largest signed 32-bit number.
const BadCellCase BadCells[] = {
    {"decimal point in the last row",
     {{"100", "1"}, {"007", "+5"}, {"12.5", "3"}},
     "'12.5' is not a valid integer value"},
    {"empty cell", {{"100", ""}, {"200", "2"}}, "'' is not a valid integer value"},
    {"column 0 before column 1 of the same row",
     {{"x", "y"}, {"200", "2"}},
     "'x' is not a valid integer value"},
    {"beyond 32 bits",
     {{"100", "1"}, {"2147483648", "2"}},
     "'2147483648' is not a valid integer value"},
};

class DeleteBadCellTest : public ::testing::TestWithParam<BadCellCase> {};

// All cells must be converted before the first is written. In the case with "12.5" in the last
// row, writing along the way would already have turned "007" into "7".
TEST_P(DeleteBadCellTest, ChangesNothing) {
    const BadCellCase& c = GetParam();
    MemoryEditor editor;
    editor.grid.rows = c.rows;
    editor.grid.editing = true;
    editor.hasPoints = 1;

    // FAIL returns from the test, so the checks after the catch run only when the conversion error
    // came.
    try {
        scales::DeletePoint(editor, 0);
        FAIL() << "no conversion error";
    } catch (const text::EConvertError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_EQ(editor.grid.rows, c.rows);
    // "3" is what a new MemoryEditor starts with, so the box was not written.
    EXPECT_EQ(editor.pointCount, "3");
    EXPECT_EQ(editor.hasPoints, 1);
    EXPECT_TRUE(editor.grid.editing);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteBadCellTest, ::testing::ValuesIn(BadCells),
                         [](const auto& info) { return TestNameFrom(info.param.label); });

}  // namespace
