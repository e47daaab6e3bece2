// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "files/DefaultExtension.h"

namespace {

using files::WithDefaultExtension;

// A path as the user gave it, and the whole path expected back.
struct ExtensionCase {
    QString path;
    QString result;
};

class DefaultExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtension, OnlyWhenThePathHoldsNoDot) {
    EXPECT_EQ(WithDefaultExtension(GetParam().path, QStringLiteral(".sc")), GetParam().result);
}

// A dot anywhere in the path counts, even in a folder's name: "/home/op.d/HB" gets no extension. A
// final dot, as in "HB.", also keeps the name as typed, while an empty path becomes just ".sc".
INSTANTIATE_TEST_SUITE_P(
    Paths, DefaultExtension,
    ::testing::Values(
        ExtensionCase{QStringLiteral("/home/op/HB"), QStringLiteral("/home/op/HB.sc")},
        ExtensionCase{QStringLiteral("/home/op.d/HB"), QStringLiteral("/home/op.d/HB")},
        ExtensionCase{QStringLiteral("C:\\Шкалы\\HB.txt"), QStringLiteral("C:\\Шкалы\\HB.txt")},
        ExtensionCase{QStringLiteral("HB."), QStringLiteral("HB.")},
        ExtensionCase{QString(), QStringLiteral(".sc")}));

}  // namespace
