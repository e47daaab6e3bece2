#include "scales/ScaleFileInput.h"

#include <QFile>

namespace scales {

std::optional<std::string> ReadScaleFileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Every character takes at most two bytes of the file.
    const QByteArray raw = file.read(2 * ScaleFileReadLimit);
    std::string text;
    for (qsizetype i = 0; i < raw.size() && text.size() < ScaleFileReadLimit; ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    return text;
}

}  // namespace scales
