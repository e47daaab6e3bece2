// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ProtocolMark.h"

#include <QFile>
#include <QSaveFile>

namespace archive {

// Appending to the full archive path keeps the mark beside its archive, where reader and writer
// both find it.
QString ProtocolMarkPath(const QString& archivePath) {
    return archivePath + QStringLiteral(".protocol-mark");
}

int64_t ReadProtocolMark(const QString& archivePath) {
    QFile file(ProtocolMarkPath(archivePath));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    bool number = false;
    // Trimming drops the newline the writer adds; text that is no number, zero or negative gives
    // 0.
    const qint64 mark = file.read(32).trimmed().toLongLong(&number);
    return number && mark > 0 ? mark : 0;
}

std::optional<QString> WriteProtocolMark(const QString& archivePath, int64_t number) {
    QSaveFile file(ProtocolMarkPath(archivePath));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    file.write(QByteArray::number(static_cast<qint64>(number)) + '\n');
    // The old mark is replaced only here, and an earlier write error surfaces here too.
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace archive
