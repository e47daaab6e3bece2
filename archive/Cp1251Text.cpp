/*
 * Turns Windows-1251 bytes into QString in one piece and back one character at a time, so that a
 * failure is tied to its character.
 */
#include "archive/Cp1251Text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace archive {

QString FromCp1251(std::string_view bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToCp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    std::string bytes;
    for (const QChar c : text) {
        const QByteArray one = encoder.encode(QString(c));
        bytes += encoder.hasError() ? std::string("?") : one.toStdString();
        // Without the reset, one failure would turn later characters into '?' too.
        encoder.resetState();
    }
    return bytes;
}

}  // namespace archive
