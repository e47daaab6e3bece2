// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace scales {

// A scale file fits in this many characters, line ends counted as one.
constexpr size_t ScaleFileReadLimit = 276;

// The first ScaleFileReadLimit characters of a scale file as a text-mode
// read gives them: each CR LF pair becomes one LF, so CR LF and LF files
// read alike. Nothing when the file cannot be opened.
std::optional<std::string> ReadScaleFileText(const QString& path);

}  // namespace scales
