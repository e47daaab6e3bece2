// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement record's fields and the texts made from them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "instrument/ResultRecord.h"
#include "results/ExactMean.h"
#include "results/FormatValue.h"
#include "results/ReportLines.h"
#include "tests/instrument/InstrumentBytes.h"
#include "text/Cp1251.h"

namespace {

// Checks the steps that turn a seven-byte record into text, from the bottom up. A record holds
// four name bytes, a two-byte reading and one byte of decimals; its fields feed FormatValue and
// ValueText, and ResultLine puts number, value and name together. The count's text and the exact
// means are tested directly from bytes and integers. Most tests are tables of inputs and expected
// texts, chosen around signs, range ends and exact halves.
instrument::TResultRecord RecordOf(std::array<uint8_t, 7> bytes) {
    instrument::TResultRecord record;
    record.bytes = bytes;
    return record;
}

TEST(ResultRecord, ReadingIsSigned16BitLittleEndian) {
    struct Case {
        uint8_t low, high;
        int16_t reading;
    };
    // The low byte comes first: 0x2C, 0x01 is 44 + 256 = 300. The pairs around 0x7F and 0x80 in
    // the high byte show where the sign turns.
    for (const Case c : {Case{0x2C, 0x01, 300}, Case{0xFF, 0x7F, 32767}, Case{0x00, 0x80, -32768},
                         Case{0xFF, 0xFF, -1}, Case{0xC7, 0x01, 455}}) {
        EXPECT_EQ(RecordOf({'A', 0, 0, 0, c.low, c.high, 1}).Reading(), c.reading)
            << int(c.low) << " " << int(c.high);
    }
}

TEST(ResultRecord, NameEndsAtFirstZeroOrAfterFourBytes) {
    struct Case {
        std::array<uint8_t, 4> name;
        std::string expected;
    };
    // Bytes after the first zero are ignored, as the X behind HB shows. The last case has Cyrillic
    // letters, whose bytes above 0x7F must pass through unchanged.
    for (const Case& c : {Case{{'A', 'B', 'C', 0}, "ABC"}, Case{{'H', 'B', 0, 'X'}, "HB"},
                          Case{{0, 'X', 'Y', 'Z'}, ""}, Case{{'A', 'B', 'C', 'D'}, "ABCD"},
                          Case{{0xCD, 0xC2, 0, 0}, text::Cp1251("НВ")}}) {
        // The reading's low byte is 1, not zero, so a name that ran past its four bytes would pick
        // it up and fail the comparison.
        const auto record = RecordOf({c.name[0], c.name[1], c.name[2], c.name[3], 1, 0, 2});
        EXPECT_EQ(record.Name(), c.expected);
        EXPECT_EQ(record.Decimals(), 2);
    }
}

TEST(FormatValue, WritesTheDecimalTextOfValidDecimals) {
    struct Case {
        uint8_t decimals;
        int16_t reading;
        const char* text;
    };
    // Values between -1 and 0 need care: -5 at one decimal has a whole part of 0, yet the minus
    // sign must stay. -32768 has no positive counterpart in 16 bits, so negating it in that width
    // would not work.
    const Case cases[] = {
        {0, 7, "7"},          {0, 455, "455"},        {0, 0, "0"},
        {0, -4, "-4"},        {0, -32768, "-32768"},  {1, 5, "0.5"},
        {1, 0, "0.0"},        {1, 455, "45.5"},       {1, 12, "1.2"},
        {1, 460, "46.0"},     {1, 32767, "3276.7"},   {1, -5, "-0.5"},
        {1, -12, "-1.2"},     {1, -32768, "-3276.8"}, {2, 5, "0.05"},
        {2, 0, "0.00"},       {2, 45, "0.45"},        {2, 1234, "12.34"},
        {2, 100, "1.00"},     {2, -5, "-0.05"},       {2, -45, "-0.45"},
        {2, -1234, "-12.34"}, {2, -32768, "-327.68"},
    };
    for (const Case& c : cases) {
        // Eight bytes are just enough: the longest texts, such as -3276.8, have seven characters
        // plus the terminator.
        char buffer[8];
        // The filler leaves no zero byte in the buffer, so the text ends properly only if
        // FormatValue writes the terminator itself.
        std::memset(buffer, 'x', sizeof buffer);
        results::FormatValue(c.decimals, buffer, c.reading);
        EXPECT_STREQ(buffer, c.text) << int(c.decimals) << " " << c.reading;
        EXPECT_EQ(results::ValueText(c.decimals, c.reading), c.text);
    }
}

TEST(FormatValue, LeavesTheBufferAsItWasForOtherDecimals) {
    // 3 is the first value past the valid range. 128 and 255 would turn negative if the byte were
    // ever handled as signed.
    for (const uint8_t decimals : {3, 7, 128, 255}) {
        char buffer[8] = "stale";
        results::FormatValue(decimals, buffer, 455);
        EXPECT_STREQ(buffer, "stale");
        EXPECT_EQ(results::ValueText(decimals, 455), "?455?");
        EXPECT_EQ(results::ValueText(decimals, -32768), "?-32768?");
    }
}

TEST(ReportLines, ResultLineNumbersValueAndName) {
    using instrument::Record;
    // std::copy does not check the target's size, so the bytes passed in must not exceed one
    // record.
    auto line = [](int32_t number, const std::vector<uint8_t>& bytes) {
        instrument::TResultRecord record;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        return results::ResultLine(number, record);
    };
    EXPECT_EQ(line(1, Record("ABC", 455, 1)), "                1)   45.5 ABC");
    EXPECT_EQ(line(200, Record("HRC", -5, 2)), "                200)   -0.05 HRC");
    EXPECT_EQ(line(12, Record("ABC", 455, 9)), "                12)   ?455? ABC");
    // The space between value and name is written even when the name is empty.
    EXPECT_EQ(line(3, Record("", 7, 0)), "                3)   7 ");
}

TEST(ReportLines, CountTextIsTheReceivedCountOrADashWhenCutShort) {
    const uint8_t five[4] = {5, 0, 0, 0};
    // Low byte first this is 0xFFFFFFFE, which is -2 as a signed 32-bit count. Negative counts are
    // shown as they are, not replaced by a dash.
    const uint8_t negative[4] = {0xFE, 0xFF, 0xFF, 0xFF};
    const uint8_t largest[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    const uint8_t smallest[4] = {0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(results::CountText(five, 4), "5");
    EXPECT_EQ(results::CountText(negative, 4), "-2");
    EXPECT_EQ(results::CountText(largest, 4), "2147483647");
    EXPECT_EQ(results::CountText(smallest, 4), "-2147483648");
    // The second argument says how many bytes came. The array holds a full 5 each time, so the
    // dash depends on that length alone.
    for (uint32_t received : {0u, 1u, 3u}) EXPECT_EQ(results::CountText(five, received), "-");
}

TEST(ExactMean, OneDigitMoreHalvesAwayFromZeroFromTheIntegers) {
    // The sum is in units of the last decimal, and the text has one decimal more. So 923 over 2 at
    // one decimal is 461.5 tenths, or 46.15.
    const struct {
        int64_t sum, count;
        int decimals;
        const char* text;
    } cases[] = {
        {923, 2, 1, "46.15"},   // 45.5 and 46.8
        {1385, 3, 1, "46.17"},  // 461.67 units of 0.1
        {1385, 3, 0, "461.7"},
        {1385, 3, 2, "4.617"},
        {-7, 2, 0, "-3.5"},    // negative, exact
        {-2, 3, 0, "-0.7"},    // -0.666.. rounds to -0.7
        {-1, 40, 0, "0.0"},    // -0.025 is below the last digit's half: no "-0.0"
        {-1, 20, 0, "-0.1"},   // -0.05: the half goes away from zero
        {1, 20, 0, "0.1"},     // 0.05 as well
        {5, 2, 2, "0.025"},    // 2.5 units of 0.01 at two decimals, exact
        {455, 1, 1, "45.50"},  // one reading
        {32767LL * 100000, 100000, 0, "32767.0"},
        {-32768LL * 70000, 70000, 2, "-327.680"},
        // Exact halves that binary doubles see as 0.57499.. and 0.50249..
        {23, 4, 1, "0.58"},
        {201, 4, 2, "0.503"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(results::MeanText(each.sum, each.count, each.decimals), each.text)
            << each.sum << "/" << each.count << " at " << each.decimals;
    // The optional last argument replaces the decimal point.
    EXPECT_EQ(results::MeanText(923, 2, 1, ','), "46,15");
}

TEST(ExactMean, TheAverageIsEveryScaleInTheOrderItFirstCame) {
    struct Reading {
        const char* name;
        int16_t raw;
        uint8_t decimals;
    };
    // Means keep to their own scale even when readings alternate: HB gives (200 + 201) / 2 = 200.5
    // and HRC (455 + 468) / 2 = 461.5 tenths, with HB first because it came first.
    const struct {
        std::vector<Reading> readings;
        const char* text;
    } cases[] = {
        {{}, "-"},
        {{{"HRC", 455, 1}, {"HRC", 468, 1}}, "46.15 HRC"},
        {{{"HB", 200, 0}, {"HRC", 455, 1}, {"HB", 201, 0}, {"HRC", 468, 1}}, "200.5 HB; 46.15 HRC"},
        // One name at two decimals is two scales.
        {{{"HV", 612, 0}, {"HV", 6120, 1}, {"HV", 640, 0}}, "626.0 HV; 612.00 HV"},
        // A name's control bytes show as '?'.
        {{{"H\nB", 5, 0}}, "5.0 H?B"},
    };
    for (const auto& each : cases) {
        results::ScaleSums sums;
        // Add takes the decimals before the raw value, the reverse of the order in Reading.
        for (const Reading& r : each.readings) sums.Add(r.name, r.decimals, r.raw);
        EXPECT_EQ(results::AverageText(sums.InOrder()), each.text);
    }
}

}  // namespace
