// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "sim/DemoMemory.h"

namespace simtest {
namespace {

// Joins two bytes, low byte first: 0x2C and 0x01 give 300. The cast restores the sign, so 0xFB and
// 0xFF give -5. offset + 1 must still lie inside the image.
int16_t At(const sim::ScaleImage& scale, std::size_t offset) {
    return static_cast<int16_t>(scale[offset] | scale[offset + 1] << 8);
}

TEST(DemoMemory, HoldsADozenPlausibleHbAndHrcReadings) {
    const sim::Memory memory = sim::DemoMemory();
    ASSERT_EQ(memory.results.size(), 12u);
    std::set<std::string> names;
    for (const sim::Measurement& m : memory.results) {
        SCOPED_TRACE(m.name + " " + std::to_string(m.reading));
        names.insert(m.name);
        if (m.name == "HB") {
            EXPECT_EQ(m.decimals, 0);
            EXPECT_GE(m.reading, 180);
            EXPECT_LE(m.reading, 260);
        } else {
            // A name other than HB or HRC ends up here and fails.
            EXPECT_EQ(m.name, "HRC");
            EXPECT_EQ(m.decimals, 1);
            EXPECT_GE(m.reading, 400);  // 40.0
            EXPECT_LE(m.reading, 550);
        }
    }
    // Shows that both names occur; the loop alone would pass with twelve HB readings.
    EXPECT_EQ(names, (std::set<std::string>{"HB", "HRC"}));
}

TEST(DemoMemory, HoldsWellFormedRisingScalesForHbHrcAndHv) {
    const sim::Memory memory = sim::DemoMemory();
    // Stops the test on a wrong size, before memory.scales is indexed below.
    ASSERT_EQ(memory.scales.size(), 3u);
    const char* names[] = {"HB", "HRC", "HV"};
    for (std::size_t s = 0; s < 3; ++s) {
        const sim::ScaleImage& scale = memory.scales[s];
        SCOPED_TRACE(names[s]);
        EXPECT_EQ(sim::ScaleName(scale), names[s]);
        EXPECT_LE(scale[4], 2);
        const int count = scale[6];
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 16);
        // Both lists must have the same length, since the loop walks them with one count.
        EXPECT_EQ(scale[40], count);
        for (int i = 0; i < count; ++i) {
            EXPECT_GE(At(scale, 8 + 2 * i), 300);
            EXPECT_LE(At(scale, 8 + 2 * i), 800);
            if (i > 0) {
                // Offset 6 + 2 * i is the slot before 8 + 2 * i: for i = 1, bytes 10 and 8. At i =
                // 0 it would be the count itself, hence the guard. The second list starts at 42 in
                // the same way.
                EXPECT_GT(At(scale, 8 + 2 * i), At(scale, 6 + 2 * i));
                EXPECT_GT(At(scale, 42 + 2 * i), At(scale, 40 + 2 * i));
            }
        }
    }
}

}  // namespace
}  // namespace simtest
