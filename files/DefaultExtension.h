// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace files {

// `path` followed by `extension` (".txt", ".sc") when the path holds no "."
// anywhere, folder names included; otherwise `path` unchanged.
QString WithDefaultExtension(const QString& path, const QString& extension);

}  // namespace files
