#include "sim/ScaleFile.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"
#include "tests/sim/ScratchDir.h"
#include "tests/sim/SimFixture.h"

namespace simtest {
namespace {

TEST(ScaleFile, GivesTheScaleWithItsDecimalsAsANumber) {
    const ScratchDir dir;
    for (const char* text : {"HB\r\n1\r\n2\r\n200\r\n300\r\n2\r\n90\r\n150\r\n", "HB\n1\n2\n200\n300\n2\n90\n150\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AsBytes(sim::LoadScaleFile(dir.Write("HB.sc", text))), HbScaleBytes());
    }
}

TEST(ScaleFile, KeepsTheNameBytesAndReadsTenPointsOrMore) {
    const ScratchDir dir;
    std::string text = platform::Cp1251("ТШ") + "\r\n2\r\n:\r\n";
    for (int i = 0; i < 10; ++i) text += std::to_string(300 + 50 * i) + "\r\n";
    text += ":\r\n";
    for (int i = 0; i < 10; ++i) text += std::to_string(1000 + 100 * i) + "\r\n";

    std::vector<sim::ScalePoint> points;
    for (int i = 0; i < 10; ++i) points.push_back({static_cast<int16_t>(300 + 50 * i), static_cast<int16_t>(1000 + 100 * i)});
    EXPECT_EQ(sim::LoadScaleFile(dir.Write("t.sc", text)), sim::MakeScale(platform::Cp1251("ТШ"), 2, points));
}

TEST(ScaleFile, RefusesAFileItCannotReadOrWhoseDecimalsAreNoneOfZeroToTwo) {
    const ScratchDir dir;
    EXPECT_THROW(sim::LoadScaleFile(dir.PathOf("missing.sc")), sim::ScaleFileError);
    for (const char* decimals : {"3", "x", "", "-"}) {
        SCOPED_TRACE(decimals);
        const std::string path = dir.Write("bad.sc", std::string("HB\r\n") + decimals + "\r\n0\r\n0\r\n");
        EXPECT_THROW(sim::LoadScaleFile(path), sim::ScaleFileError);
    }
}

TEST(ScaleFile, RecordAndImageHoldTheSameBytes) {
    const sim::ScaleImage image = sim::MakeScale("HRC", 1, {{500, 198}, {800, 561}});
    const scales::TScaleRecord record = sim::ToRecord(image);
    EXPECT_EQ(scales::NameOf(record), "HRC");
    EXPECT_EQ(record.Decimals, 1);
    EXPECT_EQ(record.PointCount, 2);
    EXPECT_EQ(record.HlReadings[1], 800);
    EXPECT_EQ(record.ScaleReadings[0], 198);
    EXPECT_EQ(sim::ToImage(record), image);
}

}  // namespace
}  // namespace simtest
