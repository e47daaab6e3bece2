// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveError.h"

namespace archive {

namespace {

// The server's archive is never a file to the inspector.
QString ServerWords(Problem problem) {
    switch (problem) {
        case Problem::CannotOpen:
            return QStringLiteral("архив на сервере не удаётся открыть");
        case Problem::ReadOnly:
            return QStringLiteral("архив на сервере доступен только для чтения");
        case Problem::DiskFull:
            return QStringLiteral("на диске сервера нет места");
        case Problem::Busy:
            return QStringLiteral("архив на сервере занят другой программой");
        case Problem::Damaged:
            return QStringLiteral("архив на сервере повреждён");
        case Problem::TooNew:
            return QStringLiteral("архив на сервере создан более новой версией программы");
        default:
            return {};
    }
}

QString Words(Problem problem, bool onServer) {
    if (const QString words = onServer ? ServerWords(problem) : QString(); !words.isEmpty())
        return words;
    switch (problem) {
        case Problem::CannotOpen:
            return QStringLiteral("файл не удаётся открыть или создать");
        case Problem::ReadOnly:
            return QStringLiteral("файл доступен только для чтения");
        case Problem::DiskFull:
            return QStringLiteral("на диске нет места");
        case Problem::Busy:
            return QStringLiteral("файл занят другой программой");
        case Problem::Damaged:
            return QStringLiteral("файл повреждён или не является архивом");
        case Problem::TooNew:
            return QStringLiteral("файл создан более новой версией программы");
        case Problem::NotFound:
            return QStringLiteral("измерение не найдено (возможно, удалено)");
        case Problem::CannotWrite:
            return QStringLiteral("файл не удаётся записать");
        case Problem::Unreachable:
            return QStringLiteral("не удаётся связаться с сервером архива");
        case Problem::AccessDenied:
            return QStringLiteral("сервер архива отказал в доступе");
        case Problem::Other:
            break;
    }
    return QStringLiteral("ошибка базы данных");
}

}  // namespace

QString ArchiveError::Message() const {
    QString text = QStringLiteral("%1: %2").arg(path, Words(problem, onServer));
    if (!detail.isEmpty()) text += QStringLiteral(" (%1)").arg(detail);
    return text;
}

}  // namespace archive
