/*
 * Completes a file name with its extension and writes a whole content to an open file, closing it
 * whatever the outcome.
 */
#include "platform/FileCommands.h"

#include <string>

#include "platform/Application.h"

namespace platform {

QString WithDefaultExtension(const QString& path, const QString& extension) {
    return path.contains(QLatin1Char('.')) ? path : path + extension;
}

void WriteContentAndClose(FileHandle file, std::string_view content) {
    uint32_t written = 0;
    const bool ok = WriteFile(file, content.data(), content.size(), &written);
    // The code is taken before the box opens, while it still belongs to this write.
    const std::string message = " d GetLastError() " + std::to_string(GetLastError());
    if (!ok) Application().MessageBox(message, std::nullopt, MB_OK);
    CloseHandle(file);
}

}  // namespace platform
