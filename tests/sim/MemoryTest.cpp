// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sim/Memory.h"
#include "tests/sim/SimFixture.h"

namespace simtest {
namespace {

// Pins down the exact bytes of encoded measurements and scale images. A measurement is a four-byte
// name field, a 16-bit reading with its low byte first, and a byte of decimals. A scale has its
// point counts at offsets 6 and 40 and splits the points into two lists, starting at 8 and 42. The
// last tests read a name back out of an image and store images into a list, where the name decides
// between replacing and appending.
TEST(Memory, MeasurementIsSentAsNameReadingAndDecimals) {
    const auto bytes = sim::Encode({"HRC", 455, 1});
    // 455 is 0x01C7, so it goes out as C7 01, and the three-letter name is padded with a zero.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()),
              (std::vector<uint8_t>{0x48, 0x52, 0x43, 0x00, 0xC7, 0x01, 0x01}));
}

TEST(Memory, ReadingsCoverTheWholeSixteenBitRange) {
    struct Case {
        int16_t reading;
        uint8_t low, high;
    };
    // Negative readings travel in two's complement: -32768 is 0x8000 and goes out as 00 80.
    for (const Case c : {Case{300, 0x2C, 0x01}, Case{32767, 0xFF, 0x7F}, Case{-32768, 0x00, 0x80},
                         Case{-1, 0xFF, 0xFF}}) {
        const auto bytes = sim::Encode({"", c.reading, 0});
        EXPECT_EQ(bytes[4], c.low) << c.reading;
        EXPECT_EQ(bytes[5], c.high) << c.reading;
    }
}

TEST(Memory, FourByteNameFillsTheFieldWithoutAZero) {
    const auto bytes = sim::Encode({"ABCD", 1, 0});
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ABCD");
    EXPECT_EQ(bytes[4], 1);
    EXPECT_THROW(sim::Encode({"ABCDE", 1, 0}), std::invalid_argument);
}

TEST(Memory, ScaleIsLaidOutAsTheInstrumentSendsIt) {
    EXPECT_EQ(AsBytes(sim::MakeScale("HB", 1, {{200, 90}, {300, 150}})), HbScaleBytes());
}

TEST(Memory, ScaleOfSixteenPointsFillsEverySlot) {
    std::vector<sim::ScalePoint> points;
    for (int16_t i = 0; i < 16; ++i)
        points.push_back({static_cast<int16_t>(300 + i), static_cast<int16_t>(-i)});
    const sim::ScaleImage scale = sim::MakeScale("HV", 2, points);
    EXPECT_EQ(scale[6], 16);
    EXPECT_EQ(scale[40], 16);
    // Offset 38 is the low byte of the sixteenth first value: 315 is 0x13B, which leaves 0x3B.
    EXPECT_EQ(scale[8 + 30], (300 + 15) & 0xFF);
    // -15 is 0xFFF1, so its bytes at 72 and 73 are F1 FF, and the second list ends right before
    // byte 74.
    EXPECT_EQ(scale[42 + 30], 0xF1);  // -15
    EXPECT_EQ(scale[43 + 30], 0xFF);
    EXPECT_EQ(scale[74], 0);
    EXPECT_EQ(scale[75], 0);
    points.push_back({900, 1});
    EXPECT_THROW(sim::MakeScale("HV", 2, points), std::invalid_argument);
    // A scale's name may take three bytes at most, although a measurement's may fill all four.
    EXPECT_THROW(sim::MakeScale("ABCD", 0, {}), std::invalid_argument);
}

TEST(Memory, ScaleNameEndsAtTheFirstZeroOrAfterFourBytes) {
    sim::ScaleImage scale{};
    EXPECT_EQ(sim::ScaleName(scale), "");
    // Byte 2 is still zero, so the X behind it must not show up in the name.
    scale[0] = 'H';
    scale[1] = 'B';
    scale[3] = 'X';
    EXPECT_EQ(sim::ScaleName(scale), "HB");
    scale[2] = 'C';
    // This byte lies just past the name field, so it must stay out even when no zero ends the
    // name.
    scale[4] = 'Y';
    EXPECT_EQ(sim::ScaleName(scale), "HBCX");
}

TEST(Memory, StoredScaleReplacesItsNamesakeInPlaceOrIsAppended) {
    std::vector<sim::ScaleImage> scales = SmallScales();
    const sim::ScaleImage newHv = sim::MakeScale("HV", 0, {{300, 86}});
    const sim::ScaleImage hrc = sim::MakeScale("HRC", 1, {});
    const sim::ScaleImage unnamed = sim::MakeScale("", 0, {});

    sim::StoreScale(scales, newHv);
    EXPECT_EQ(scales, (std::vector<sim::ScaleImage>{SmallScales()[0], newHv}));
    sim::StoreScale(scales, hrc);
    sim::StoreScale(scales, unnamed);
    EXPECT_EQ(scales, (std::vector<sim::ScaleImage>{SmallScales()[0], newHv, hrc, unnamed}));
    // Empty names match each other too, so the second unnamed scale replaces the first and the
    // count stays at four.
    sim::StoreScale(scales, unnamed);
    EXPECT_EQ(scales.size(), 4u);
}

}  // namespace
}  // namespace simtest
