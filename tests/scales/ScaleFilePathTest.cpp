// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scales/ScaleFilePath.h"
#include "tests/scales/ScaleTestData.h"
#include "text/Cp1251.h"

namespace {

using scales::ScaleFileName;
using scales::ScaleFolderOf;

// Both fields hold whole strings to compare: the path handed to ScaleFolderOf and the folder text
// expected back, with its closing separator kept.
struct FolderCase {
    QString resultsPath;
    QString folder;
};

class ScaleFolderCases : public ::testing::TestWithParam<FolderCase> {};

// The folder keeps its last separator, so a file name can be appended to it directly, as
// ScaleFileName is given it in the last test.
TEST_P(ScaleFolderCases, IsThePathUpToItsLastSeparator) {
    EXPECT_EQ(ScaleFolderOf(GetParam().resultsPath), GetParam().folder);
}

// Slash and backslash both count as separators, whichever comes last: "/a\b/c.d\e" is cut after
// the backslash before "e". A path without a separator gives an empty folder, and so does an empty
// path.
INSTANTIATE_TEST_SUITE_P(
    Paths, ScaleFolderCases,
    ::testing::Values(FolderCase{QStringLiteral("/home/op/results/day1.txt"),
                                 QStringLiteral("/home/op/results/")},
                      FolderCase{QStringLiteral("C:\\Results\\day1.txt"),
                                 QStringLiteral("C:\\Results\\")},
                      FolderCase{QStringLiteral("C:\\day1.txt"), QStringLiteral("C:\\")},
                      FolderCase{QStringLiteral("/a\\b/c.d\\e"), QStringLiteral("/a\\b/c.d\\")},
                      FolderCase{QStringLiteral("day1.txt"), QString()},
                      FolderCase{QString(), QString()}));

struct NameCase {
    const char* label;
    // A std::string rather than a char pointer, because one case starts with a zero byte and needs
    // its length of 3 given explicitly.
    std::string name;  // Windows-1251 bytes, at most 4
    QString fileName;
    // GoogleTest finds this by argument lookup and prints the label instead of raw name bytes.
    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }
};

class ScaleFileNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(ScaleFileNameCases, StaysInTheFolder) {
    // A four-byte name fills the whole field and leaves no terminating zero, so the name must be
    // bounded by the field size as well.
    const instrument::TScaleRecord record = ScaleOf(GetParam().name, 0, {}, {});
    EXPECT_EQ(ScaleFileName(QStringLiteral("/data/"), record),
              QStringLiteral("/data/") + GetParam().fileName);
}

// In "../x" the first dot and the slash become "_" while the second dot stays, which gives
// "_._x.sc". The name ends at its first zero byte, so "\0AB" counts as empty and gives "_.sc".
INSTANTIATE_TEST_SUITE_P(
    Names, ScaleFileNameCases,
    ::testing::Values(NameCase{"plain", "HRC", QStringLiteral("HRC.sc")},
                      NameCase{"Cyrillic", text::Cp1251("НВ"), QStringLiteral("НВ.sc")},
                      NameCase{"empty", "", QStringLiteral("_.sc")},
                      NameCase{"zero first", std::string("\0AB", 3), QStringLiteral("_.sc")},
                      NameCase{"four bytes without zero", "ABCD", QStringLiteral("ABCD.sc")},
                      NameCase{"parent folder", "../x", QStringLiteral("_._x.sc")},
                      NameCase{"slash", "a/b", QStringLiteral("a_b.sc")},
                      NameCase{"backslash", "a\\b", QStringLiteral("a_b.sc")},
                      NameCase{"drive", "C:", QStringLiteral("C_.sc")},
                      NameCase{"control characters", "\x01\t\x7F", QStringLiteral("___.sc")}),
    [](const auto& info) { return TestNameFrom(info.param.label); });

TEST(ScaleFileName, InTheCurrentFolderWithoutASeparator) {
    EXPECT_EQ(ScaleFileName(ScaleFolderOf(QStringLiteral("results.txt")), ScaleOf("HB", 0, {}, {})),
              QStringLiteral("HB.sc"));
}

}  // namespace
