// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scales/EditorScaleText.h"
#include "scales/ScaleFileInput.h"
#include "tests/scales/MemoryEditor.h"
#include "tests/scales/ScaleTestData.h"
#include "tests/support/TempFolder.h"

namespace {

// Covers both directions between a scale and the editor, and the reading of scale files. ShowScale
// fills the editor's grid and point count from a record and returns the name and decimals index;
// EditorScaleText writes the editor's contents as lines ending in CR LF. ReadScaleFileText loads
// such a file, turns CR LF into LF and cuts the text to a limit. MemoryEditor holds the editor's
// state in plain fields, so tests can preset it and inspect it afterwards.
TEST(ShowScale, FillsTheEditorFromTheRecord) {
    MemoryEditor editor;
    instrument::TScaleRecord record = ScaleOf("HB", '1', {200, 300}, {90, 150});
    const scales::ScaleHeading heading = scales::ShowScale(editor, record);
    EXPECT_EQ(heading.Name, "HB");
    EXPECT_EQ(heading.DecimalsIndex, 1);
    EXPECT_EQ(editor.grid.rows, (Rows{{"200", "90"}, {"300", "150"}}));
    EXPECT_EQ(editor.pointCount, "2");
    EXPECT_EQ(editor.hasPoints, 1);
}

TEST(ShowScale, ReadingsShowAsUnsigned16BitNumbers) {
    MemoryEditor editor;
    // Negative readings appear with 65536 added: -5 becomes 65531 and -32768 becomes 32768.
    scales::ShowScale(editor, ScaleOf("X", '0', {-5, -32768}, {-1, 32767}));
    EXPECT_EQ(editor.grid.rows, (Rows{{"65531", "65535"}, {"32768", "32767"}}));
}

TEST(ShowScale, FewerPointsDropTheRowsBeyond) {
    MemoryEditor editor;
    editor.grid.rows = PointsAt({1, 2, 3, 4});
    scales::ShowScale(editor, ScaleOf("A", '2', {7}, {8}));
    EXPECT_EQ(editor.grid.rows, (Rows{{"7", "8"}}));
}

TEST(ShowScale, NoPointsLeaveOneRowWithItsTextsAndTheFlag) {
    // The flag is preset to both values, because a scale without points must leave it alone. A
    // single starting value could not tell that from setting it.
    for (int32_t flag : {0, 1}) {
        MemoryEditor editor;
        editor.grid.rows = PointsAt({100, 200});
        editor.hasPoints = flag;
        scales::ShowScale(editor, ScaleContents{"N", '0', 0, {}, 3, {}}.Record());
        // The grid is not emptied: the first of the two preset rows stays with its old texts.
        EXPECT_EQ(editor.grid.rows, PointsAt({100}));
        EXPECT_EQ(editor.hasPoints, flag);
        EXPECT_EQ(editor.pointCount, "3");
    }
}

TEST(ShowScale, SecondCountIsShownAsStored) {
    MemoryEditor editor;
    // The two counts differ on purpose. The first, 2, decides the number of rows, while the
    // second, 5, only appears as the point count.
    scales::ShowScale(editor, ScaleContents{"S", '0', 2, {1, 2}, 5, {3, 4}}.Record());
    EXPECT_EQ(editor.pointCount, "5");
    EXPECT_EQ(editor.grid.rows, (Rows{{"1", "3"}, {"2", "4"}}));
}

TEST(ShowScale, DecimalsOtherThanZeroToTwoSelectTheFirstItem) {
    // The byte is a character, not a number: '/' and '3' are the neighbours just outside '0' to
    // '2', and a plain 2 is not the digit '2'. All of these fall back to index 0.
    const std::pair<uint8_t, int> cases[] = {{'0', 0}, {'1', 1}, {'2', 2}, {'3', 0},
                                             {'/', 0}, {0, 0},   {2, 0}};
    for (const auto& [decimals, index] : cases) {
        MemoryEditor editor;
        EXPECT_EQ(scales::ShowScale(editor, ScaleOf("", decimals, {}, {})).DecimalsIndex, index)
            << "decimals byte " << int(decimals);
    }
}

TEST(ShowScale, ANameOfThreeCharactersIsTakenWhole) {
    MemoryEditor editor;
    EXPECT_EQ(scales::ShowScale(editor, ScaleOf("HRC", '0', {}, {})).Name, "HRC");
}

TEST(EditorScaleText, ExampleIsThe32ByteFile) {
    MemoryEditor editor;
    editor.name = "HB";
    editor.grid.rows = {{"200", "90"}, {"300", "150"}};
    const std::string text = scales::EditorScaleText(editor, "2");
    // The order is name, decimals index, row count, first column, point count text, second column.
    // The row count comes from the grid, the point count from the argument.
    EXPECT_EQ(text, "HB\r\n0\r\n2\r\n200\r\n300\r\n2\r\n90\r\n150\r\n");
    EXPECT_EQ(text.size(), 32u);
}

TEST(EditorScaleText, EditorWithoutPointsWritesOneRowOfEmptyReadings) {
    MemoryEditor editor;
    editor.decimals = 2;
    // The untouched editor still counts as one row, so each column writes one empty line. The
    // argument 3 goes out as given although it disagrees with that row count.
    EXPECT_EQ(scales::EditorScaleText(editor, "3"), "\r\n2\r\n1\r\n\r\n3\r\n\r\n");
}

TEST(EditorScaleText, CellsAndPointCountTextGoOutUnchanged) {
    MemoryEditor editor;
    editor.name = "Ab";
    editor.decimals = 1;
    editor.grid.rows = {{" 007", "1.5"}, {"abc", ""}};
    EXPECT_EQ(scales::EditorScaleText(editor, "five"),
              "Ab\r\n1\r\n2\r\n 007\r\nabc\r\nfive\r\n1.5\r\n\r\n");
}

TEST(EditorScaleText, SixteenRowsWriteATwoDigitCount) {
    MemoryEditor editor;
    editor.grid.rows = PointsAt({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const std::string text = scales::EditorScaleText(editor, "16");
    // The first ten characters are the empty name's line (2), the decimals line (3), the count
    // line (4) and the first digit of the first reading.
    EXPECT_EQ(text.substr(0, 10), "\r\n0\r\n16\r\n1");
    // Longer than a scale file's read limit is fine for the writer.
    editor.grid.rows.assign(16, Row{std::string(20, '9'), std::string(20, '8')});
    // The 32 cells alone take 22 characters each with their line ends, 704 in all, against a limit
    // of 276.
    EXPECT_GT(scales::EditorScaleText(editor, "16").size(), scales::ScaleFileReadLimit);
}

class ReadScaleFileTextTest : public ::testing::Test {
protected:
    // Goes through a real file, so the bytes meet the same reading path as any scale file. Each
    // call writes to the same name in the fixture's folder.
    std::optional<std::string> Read(const QByteArray& contents) {
        const QString path = folder.File(QStringLiteral("x.sc"));
        TempFolder::Write(path, contents);
        return scales::ReadScaleFileText(path);
    }
    TempFolder folder;
};

TEST_F(ReadScaleFileTextTest, CrLfPairsBecomeLineFeeds) {
    EXPECT_EQ(Read("HB\r\n0\r\n2\r\n"), "HB\n0\n2\n");
    EXPECT_EQ(Read("HB\n0\n2\n"), "HB\n0\n2\n");
}

TEST_F(ReadScaleFileTextTest, ALoneCarriageReturnStays) {
    // Of two carriage returns before a line feed only the second belongs to the pair; the first
    // stays, as does one at the very end.
    EXPECT_EQ(Read("a\rb\r\r\nc\r"), "a\rb\r\nc\r");
}

TEST_F(ReadScaleFileTextTest, At276CharactersCountedAfterTheConversion) {
    QByteArray crlf;
    // 600 bytes shrink to 400 characters, so the cut at 276 leaves 138 pairs of "7" and a line
    // feed. Counting before the conversion would leave only 184 characters.
    for (int i = 0; i < 200; ++i) crlf += "7\r\n";
    const std::optional<std::string> text = Read(crlf);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), scales::ScaleFileReadLimit);
    std::string expected;
    for (int i = 0; i < 138; ++i) expected += "7\n";
    EXPECT_EQ(*text, expected);
    EXPECT_EQ(Read(QByteArray(1000, 'z')), std::string(276, 'z'));
}

TEST_F(ReadScaleFileTextTest, MissingFileGivesNothing) {
    EXPECT_FALSE(scales::ReadScaleFileText(folder.File(QStringLiteral("missing.sc"))));
    // The folder itself exists but is not a file, and gives nothing just like a missing one.
    EXPECT_FALSE(scales::ReadScaleFileText(folder.Path()));
}

TEST_F(ReadScaleFileTextTest, EmptyFileGivesEmptyText) {
    // An empty file is a successful read: the optional holds an empty text. Were it without a
    // value, it would not compare equal to "".
    EXPECT_EQ(Read(""), "");
}

}  // namespace
