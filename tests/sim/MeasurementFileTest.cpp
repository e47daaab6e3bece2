// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sim/Cp1251.h"
#include "sim/MeasurementFile.h"
#include "tests/support/TempFolder.h"

namespace simtest {
namespace {

// Feeds whole texts to the measurement parser from two tables: one pairs accepted text with the
// records it must give, the other pairs refused text with the start of the error message. The last
// test goes through a file on disk, and expects a missing file to raise the same error type as a
// bad line. The loops run their cases through one assertion, so SCOPED_TRACE adds the input text
// to a failure's output.
struct GoodCase {
    const char* text;
    std::vector<sim::Measurement> expected;
};

TEST(MeasurementFile, ReadsOneMeasurementPerLine) {
    const std::string tsh = sim::Cp1251("ТШ");
    // With only two fields the name is the absent one, so "455 1" is reading 455 with one decimal
    // and an empty name. Blank lines and comment lines give no record, and the last line needs no
    // newline.
    const GoodCase cases[] = {
        {"HB 455 1\n", {{"HB", 455, 1}}},
        {"HB 455 1", {{"HB", 455, 1}}},
        {"HB 455 1\r\nHRC -5 0\r\n", {{"HB", 455, 1}, {"HRC", -5, 0}}},
        {"  HV\t32767   2  \n", {{"HV", 32767, 2}}},
        {"# comment\n\n   \nHB -32768 0\n", {{"HB", -32768, 0}}},
        {"455 1\n", {{"", 455, 1}}},
        {"ТШ 12 0\n", {{tsh, 12, 0}}},
        {"ABCD 7 255\n", {{"ABCD", 7, 255}}},
        {"", {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sim::ParseMeasurements(c.text), c.expected);
    }
}

TEST(MeasurementFile, RefusesLinesItCannotHoldAndNamesTheLine) {
    struct BadCase {
        const char* text;
        const char* message;
    };
    const BadCase cases[] = {
        {"HB 455\n", "line 1:"},  // name and reading, no decimals
        {"HB\n", "line 1:"},
        {"HB 455 1 7\n", "line 1:"},
        {"HB 1 0\nHB 32768 0\n", "line 2:"},
        {"HB -32769 0\n", "line 1:"},
        {"HB 12x 0\n", "line 1:"},
        {"HB 12 256\n", "line 1:"},
        {"HB 12 -1\n", "line 1:"},
        {"ABCDE 1 0\n", "line 1:"},
        {"\n\nЖЖЖЖЖ 1 0\n", "line 3:"},
        {"中 1 0\n", "line 1:"},  // no Windows-1251 form
        {"é 1 0\n", "line 1:"},
        {"HB 1 0\n\xff\xfe 1 0\n", "line 2:"},  // not UTF-8
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const auto parsed = sim::ParseMeasurements(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const sim::MeasurementFileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

TEST(MeasurementFile, LoadsAFileAndReportsOneThatCannotBeRead) {
    const TempFolder dir;
    const std::string path = dir.Put("day.txt", "HB 187 0\nHRC 412 1\n").toStdString();
    EXPECT_EQ(sim::LoadMeasurements(path),
              (std::vector<sim::Measurement>{{"HB", 187, 0}, {"HRC", 412, 1}}));
    EXPECT_THROW(sim::LoadMeasurements(dir.File("missing.txt").toStdString()),
                 sim::MeasurementFileError);
}

}  // namespace
}  // namespace simtest
