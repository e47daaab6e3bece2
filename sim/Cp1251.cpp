// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace sim {

// Converts names between UTF-8 and Windows-1251 by way of QString, with a fresh converter in each
// call, so that no state passes between calls. Cp1251 relies on ToCp1251 and turns its empty
// result into an exception.
std::optional<std::string> ToCp1251(std::string_view utf8) {
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const QString text =
        fromUtf8.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    // Asked only after decoding, which is what sets the error.
    if (fromUtf8.hasError()) return std::nullopt;
    QStringEncoder toCp1251("windows-1251");
    const QByteArray bytes = toCp1251.encode(text);
    // isValid is false when Qt has no such codec.
    if (!toCp1251.isValid() || toCp1251.hasError()) return std::nullopt;
    return bytes.toStdString();
}

std::string Cp1251(std::string_view utf8) {
    auto bytes = ToCp1251(utf8);
    if (!bytes)
        throw std::invalid_argument("\"" + std::string(utf8) + "\" has no Windows-1251 form");
    return *std::move(bytes);
}

std::string Utf8FromCp1251(std::string_view bytes) {
    QStringDecoder fromCp1251("windows-1251");
    const QString text =
        fromCp1251.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return text.toStdString();
}

}  // namespace sim
