// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/ConvertError.h"
#include "text/StrToInt.h"

namespace {

// Fixes which texts StrToInt takes and which it refuses, in two tables. An accepted text is paired
// with its value: leading blanks, a sign and leading zeros are allowed. A refused text must raise
// EConvertError with a message that quotes the text unchanged.
struct Accepted {
    const char* text;
    int32_t value;
};

class StrToIntAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(StrToIntAccepts, GivesTheValue) {
    EXPECT_EQ(text::StrToInt(GetParam().text), GetParam().value);
}

// Leading zeros do not mean octal: " 0042" gives 42, where octal would give 34. The last two cases
// are the ends of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntAccepts,
                         ::testing::Values(Accepted{"0", 0}, Accepted{"42", 42},
                                           Accepted{" 0042", 42}, Accepted{"007", 7},
                                           Accepted{"+5", 5}, Accepted{"-5", -5},
                                           Accepted{"   -12", -12},
                                           Accepted{"2147483647", 2147483647},
                                           Accepted{"-2147483648", INT32_MIN}));

class StrToIntRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntRefuses, RaisesTheConversionError) {
    const std::string text = GetParam();
    try {
        text::StrToInt(text);
        // Reached only when nothing was thrown; without it a wrongly accepted text would pass.
        FAIL() << "accepted '" << text << "'";
    } catch (const text::EConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
}

// 2147483648 and -2147483649 lie one past either end of the range. "5 " is refused although
// leading blanks are accepted.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRefuses,
                         ::testing::Values("", " ", "-", "+", "12.5", "abc", "5 ", "1e3",
                                           "2147483648", "-2147483649", "99999999999999999999",
                                           "--5", "0x10"));

}  // namespace
