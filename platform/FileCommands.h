#pragma once
// The two steps every file command of the program shares: the default
// extension and the single write of a whole content.
#include <QString>
#include <string_view>

#include "platform/Files.h"

namespace platform {

// `path` followed by `extension` (".txt", ".sc") when the path holds no "."
// anywhere, folder names included; otherwise `path` unchanged.
QString WithDefaultExtension(const QString& path, const QString& extension);

// Writes `content` with one WriteFile call; a failed write shows
// " d GetLastError() <code>" in the application's box without a caption.
// The file is closed in either case, with whatever the write left in it.
void WriteContentAndClose(FileHandle file, std::string_view content);

}  // namespace platform
