// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/FrozenBytes.h"

namespace archive {

// Each byte becomes the character of the same code, 0xCF giving U+00CF; the explicit length keeps
// zero bytes.
QString FrozenBytesText(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<std::string> ThawedBytes(const QJsonValue& value) {
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    // A character above 0xFF stands for no single byte, and toLatin1 would quietly replace it.
    for (const QChar c : text)
        if (c.unicode() > 0xFF) return std::nullopt;
    return text.toLatin1().toStdString();
}

}  // namespace archive
