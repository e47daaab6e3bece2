// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "tests/support/CaseName.h"
#include "text/VisibleText.h"

namespace {

using namespace std::string_literals;

// Pins three text filters by tables of labelled cases. VisibleName and VisibleFileStem share one
// case type and work on bytes, so Windows-1251 letters pass unchanged. The first swaps control
// bytes one for one and keeps the length; the second also stops at the first zero byte and
// replaces characters that have a meaning in paths. WithoutDirectionControls works on Unicode text
// and drops characters instead of replacing them.
struct TextCase {
    const char* label;
    std::string bytes;
    std::string expected;
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }
};

class VisibleNameCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(VisibleNameCases, ReplacesControlBytesOnly) {
    EXPECT_EQ(text::VisibleName(GetParam().bytes), GetParam().expected);
}

// The s suffix keeps zero bytes in the string: "A\0\0"s is three bytes long, while a plain literal
// would end at the first zero and test only "A".
INSTANTIATE_TEST_SUITE_P(
    Names, VisibleNameCases,
    ::testing::Values(
        TextCase{"plain", "HRC", "HRC"}, TextCase{"empty", "", ""},
        // "НВ" in Windows-1251: bytes at and above 0x80 are letters.
        TextCase{"Cyrillic", "\xCD\xC2", "\xCD\xC2"}, TextCase{"zero bytes", "A\0\0"s, "A??"},
        TextCase{"line ends", "a\r\nb", "a??b"}, TextCase{"escape sequence", "\x1B[2J", "?[2J"},
        TextCase{"delete", "\x7F", "?"}, TextCase{"first and last controls", "\x01\x1F", "??"},
        TextCase{"blank and tilde are visible", " ~", " ~"},
        TextCase{"every high byte is kept", "\x80\x98\xFF", "\x80\x98\xFF"}),
    CaseName());

// Walks the whole byte range against the rule written out: 0x00 to 0x1F and 0x7F, 33 values,
// become '?', and the other 223 stay.
TEST(VisibleName, KeepsTheLengthForEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string visible = text::VisibleName(all);
    // Must stop the test on failure, since the loop below indexes up to 255 and would run past a
    // shorter string.
    ASSERT_EQ(visible.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        const bool control = b < 0x20 || b == 0x7F;
        EXPECT_EQ(visible[b], control ? '?' : static_cast<char>(b)) << b;
    }
}

class VisibleFileStemCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(VisibleFileStemCases, IsAVisibleNameInTheFolder) {
    EXPECT_EQ(text::VisibleFileStem(GetParam().bytes), GetParam().expected);
}

// Only a leading dot is replaced, so "../x" gives "_._x": first dot and slash change, the second
// dot stays. A name with nothing left becomes "_"; "\0AB" is cut at its first byte and ends like
// the empty one.
INSTANTIATE_TEST_SUITE_P(
    Stems, VisibleFileStemCases,
    ::testing::Values(TextCase{"plain", "HRC", "HRC"}, TextCase{"empty", "", "_"},
                      TextCase{"zero led", "\0AB"s, "_"},
                      TextCase{"zero filled field", "HB\0\0"s, "HB"},
                      TextCase{"four bytes without zero", "ABCD", "ABCD"},
                      TextCase{"Cyrillic", "\xCD\xC2", "\xCD\xC2"}, TextCase{"dot", ".", "_"},
                      TextCase{"parent folder", "..", "_."}, TextCase{"leading dot", ".AB", "_AB"},
                      TextCase{"inner dot", "A.B", "A.B"}, TextCase{"slash", "a/b", "a_b"},
                      TextCase{"climbing out", "../x", "_._x"},
                      TextCase{"backslash and drive", "C:\\", "C__"},
                      TextCase{"wildcards and quotes", "*?\"<>|", "______"},
                      TextCase{"control bytes", "\x01\t\x7F", "___"},
                      TextCase{"bytes after the zero are ignored", "A\0/\x01"s, "A"}),
    CaseName());

// Both texts end with a zero unit, which is where QString::fromUtf16 stops when it is given no
// length.
struct DirectionCase {
    const char* label;
    const char16_t* stored;
    const char16_t* shown;
    friend void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.label; }
};

class DirectionControlCases : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionControlCases, LeaveTheTextInTheOrderItIsStored) {
    EXPECT_EQ(text::WithoutDirectionControls(QString::fromUtf16(GetParam().stored)),
              QString::fromUtf16(GetParam().shown));
}

// In the override case the letters keep their stored order, "DETIDERCCA TON"; with the control
// left in, they would be displayed as "NOT ACCREDITED". U+200D comes directly before the removed
// U+200E, so its case catches a range that begins one too early.
INSTANTIATE_TEST_SUITE_P(
    Texts, DirectionControlCases,
    ::testing::Values(DirectionCase{"plain", u"ООО «Лаборатория»", u"ООО «Лаборатория»"},
                      DirectionCase{"right-to-left override", u"Lab \u202EDETIDERCCA TON\u202C",
                                    u"Lab DETIDERCCA TON"},
                      DirectionCase{"left-to-right override", u"\u202Dab\u202C", u"ab"},
                      DirectionCase{"embeddings", u"\u202Aa\u202Bb\u202C", u"ab"},
                      DirectionCase{"isolates", u"\u2066a\u2067b\u2068c\u2069", u"abc"},
                      DirectionCase{"marks", u"a\u200Eb\u200Fc\u061Cd", u"abcd"},
                      DirectionCase{"right-to-left letters are kept", u"\u05D0\u05D1 1",
                                    u"\u05D0\u05D1 1"},
                      DirectionCase{"joiners next to the controls are kept", u"a\u200D\u2060b",
                                    u"a\u200D\u2060b"}),
    CaseName());

}  // namespace
