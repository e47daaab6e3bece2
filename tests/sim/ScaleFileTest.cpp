// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sim/Cp1251.h"
#include "sim/ScaleFile.h"
#include "tests/sim/SimFixture.h"
#include "tests/support/TempFolder.h"

namespace simtest {
namespace {

// Checks how a line-based scale file becomes a scale image. The text gives a name, the decimals, a
// count with its HL readings, and a second count with its scale readings. Some tests load a file
// from a temporary folder, others hand the text straight to ParseScaleText. Results are compared
// with an image from MakeScale or probed at fixed offsets, where At joins two bytes, low byte
// first, into a signed value.
int16_t At(const sim::ScaleImage& scale, std::size_t offset) {
    return static_cast<int16_t>(scale[offset] | scale[offset + 1] << 8);
}

TEST(ScaleFile, GivesTheScaleWithItsDecimalsAsANumber) {
    const TempFolder dir;
    // The same lines with CR LF and with bare LF endings must give the same image.
    for (const char* text :
         {"HB\r\n1\r\n2\r\n200\r\n300\r\n2\r\n90\r\n150\r\n", "HB\n1\n2\n200\n300\n2\n90\n150\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AsBytes(sim::LoadScaleFile(dir.Put("HB.sc", text).toStdString())),
                  HbScaleBytes());
    }
}

TEST(ScaleFile, KeepsTheNameBytesAndReadsTenPointsOrMore) {
    const TempFolder dir;
    // The colon is a count of ten: it follows '9' in ASCII, so it is '0' + 10 in one character.
    // The name is written as Windows-1251 bytes and must reach the image unchanged.
    std::string text = sim::Cp1251("ТШ") + "\r\n2\r\n:\r\n";
    for (int i = 0; i < 10; ++i) text += std::to_string(300 + 50 * i) + "\r\n";
    text += ":\r\n";
    for (int i = 0; i < 10; ++i) text += std::to_string(1000 + 100 * i) + "\r\n";

    std::vector<sim::ScalePoint> points;
    for (int i = 0; i < 10; ++i)
        points.push_back(
            {static_cast<int16_t>(300 + 50 * i), static_cast<int16_t>(1000 + 100 * i)});
    EXPECT_EQ(sim::LoadScaleFile(dir.Put("t.sc", QByteArray::fromStdString(text)).toStdString()),
              sim::MakeScale(sim::Cp1251("ТШ"), 2, points));
}

TEST(ScaleFile, RefusesAFileItCannotReadOrWhoseDecimalsAreNoneOfZeroToTwo) {
    const TempFolder dir;
    EXPECT_THROW(sim::LoadScaleFile(dir.File("missing.sc").toStdString()), sim::ScaleFileError);
    // The two zero counts that follow are valid, so the decimals are the only reason for refusal.
    // 3 is the first value past the limit.
    for (const char* decimals : {"3", "x", "", "-"}) {
        SCOPED_TRACE(decimals);
        const std::string path =
            dir.Put("bad.sc", QByteArray("HB\r\n") + decimals + "\r\n0\r\n0\r\n").toStdString();
        EXPECT_THROW(sim::LoadScaleFile(path), sim::ScaleFileError);
    }
}

TEST(ScaleFile, ImageHoldsEveryFieldAtTheRecordsOffset) {
    const sim::ScaleImage image =
        sim::ParseScaleText("HRC\r\n1\r\n2\r\n500\r\n800\r\n2\r\n198\r\n561\r\n");
    EXPECT_EQ(sim::ScaleName(image), "HRC");
    EXPECT_EQ(image[3], 0);
    EXPECT_EQ(image[4], 1);
    EXPECT_EQ(image[6], 2);
    // Entries are two bytes wide, so the second HL reading is at 8 + 2 = 10 and the first scale
    // reading is at 42.
    EXPECT_EQ(At(image, 8 + 2 * 1), 800);
    EXPECT_EQ(image[40], 2);
    EXPECT_EQ(At(image, 42 + 2 * 0), 198);
    EXPECT_EQ(image, sim::MakeScale("HRC", 1, {{500, 198}, {800, 561}}));
}

TEST(ScaleFile, CountsAreOneCharacterOrTwoDigitsAndEachBoundsItsOwnList) {
    // '@' is '0' + 16, the largest count a list can hold.
    std::string text = "HV\n0\n@\n";
    for (int i = 0; i < 16; ++i) text += std::to_string(-i) + "\n";
    // The second count is deliberately smaller than the first, to show that each list stops at its
    // own count. The padded 7 shows that blanks around a number are ignored.
    text += "15\n  7\t\n-32768\n";
    // Two of the fifteen readings are already written, so the loop starts at 2 and each later slot
    // holds its own index.
    for (int i = 2; i < 15; ++i) text += std::to_string(i) + "\n";
    const sim::ScaleImage image = sim::ParseScaleText(text);
    EXPECT_EQ(image[6], 16);
    EXPECT_EQ(At(image, 8 + 2 * 15), -15);
    EXPECT_EQ(image[40], 15);
    EXPECT_EQ(At(image, 42), 7);
    EXPECT_EQ(At(image, 42 + 2 * 1), -32768);
    EXPECT_EQ(At(image, 42 + 2 * 14), 14);
    EXPECT_EQ(At(image, 42 + 2 * 15), 0);  // the slot past the second count stays empty

    for (const char* ten : {":", "10"}) {
        SCOPED_TRACE(ten);
        std::string tenPoints = std::string("HV\n0\n") + ten + "\n";
        for (int i = 0; i < 10; ++i) tenPoints += "300\n";
        // The closing "0" is the second count, which has to be there even when its list is empty.
        EXPECT_EQ(sim::ParseScaleText(tenPoints + "0\n")[6], 10);
    }
}

TEST(ScaleFile, RefusesTextItCannotHoldAndNamesTheLine) {
    struct BadCase {
        std::string text;
        const char* message;
    };
    const BadCase cases[] = {
        {"", "line 1: the file ends before the name"},
        {"HRCX\n0\n0\n0\n", "line 1: the name is longer than 3 bytes"},
        {"HB\n1\n", "line 3: the file ends before the count of HL readings"},
        {"HB\n1\n17\n", "line 3: the count of HL readings \"17\""},
        {"HB\n1\nA\n", "line 3: the count of HL readings \"A\""},
        {"HB\n1\n09\n", "line 3: the count of HL readings \"09\""},
        {"HB\n1\n\n", "line 3: the count of HL readings \"\""},
        {"HB\n1\n2\n200\n", "line 5: the file ends before an HL reading"},
        {"HB\n1\n1\n32768\n1\n0\n", "line 4: an HL reading \"32768\""},
        {"HB\n1\n1\n200\n1\n9x\n", "line 6: a scale reading \"9x\""},
        {"HB\n1\n1\n200\n", "line 5: the file ends before the count of scale readings"},
        {"HB\n1\n1\n200\n1\n", "line 6: the file ends before a scale reading"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            sim::ParseScaleText(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const sim::ScaleFileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

}  // namespace
}  // namespace simtest
