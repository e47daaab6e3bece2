// SPDX-License-Identifier: GPL-3.0-or-later
#include "scales/ScaleFileInput.h"

#include "files/RegularFile.h"

namespace scales {

std::optional<std::string> ReadScaleFileText(const QString& path) {
    // Every character takes at most two bytes of the file. Only a regular
    // file is read: a FIFO or a device would hold the window until
    // something wrote to it.
    const files::ReadResult file = files::ReadRegularFile(path, 2 * ScaleFileReadLimit);
    if (!file.bytes) return std::nullopt;
    const std::string& raw = *file.bytes;
    std::string text;
    for (size_t i = 0; i < raw.size() && text.size() < ScaleFileReadLimit; ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    return text;
}

}  // namespace scales
