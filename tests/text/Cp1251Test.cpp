// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/Cp1251.h"

namespace {

// Pins the conversion between QString and Windows-1251 bytes by known letters, a round trip of
// bytes, and the mark left by characters that have no byte.
TEST(Cp1251, CyrillicBecomesSingleBytes) {
    // Ё and ё lie outside the run 0xC0 to 0xFF that holds А to я, so they are checked separately.
    EXPECT_EQ(text::Cp1251("АЯаяЁё"), std::string("\xC0\xDF\xE0\xFF\xA8\xB8"));
    EXPECT_EQ(text::Cp1251("Нет соединения").size(), 14u);
}

TEST(Cp1251, RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) all.push_back(static_cast<char>(b));  // 0x98 holds no character
    EXPECT_EQ(text::ToCp1251(text::FromCp1251(all)), all);
}

TEST(Cp1251, UnencodableCharacterBecomesAVisibleMark) {
    const QString text = QString::fromUtf8("HB ✓ 5 \U0001F600!");
    EXPECT_FALSE(text::IsCp1251Encodable(text));
    // The last character is two UTF-16 units but leaves one mark: replacement goes by character,
    // not by unit.
    EXPECT_EQ(text::ToCp1251(text), "HB ? 5 ?!");
    EXPECT_TRUE(text::IsCp1251Encodable(QString::fromUtf8("Твердомер №5 €")));
}

}  // namespace
