// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument keeps names as Windows-1251 bytes; its files and its log
// speak UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// The Windows-1251 bytes of UTF-8 text; nothing when the text is no UTF-8 or
// holds a character that Windows-1251 has no byte for.
std::optional<std::string> ToCp1251(std::string_view utf8);

// The same for text the code itself spells out, where a character without a
// Windows-1251 byte is a mistake: throws std::invalid_argument.
std::string Cp1251(std::string_view utf8);

// UTF-8 text of Windows-1251 bytes (every byte stands for some character).
std::string Utf8FromCp1251(std::string_view bytes);

}  // namespace sim
