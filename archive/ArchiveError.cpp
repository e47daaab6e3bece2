// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveError.h"

namespace archive {

namespace {

QString Words(Problem problem) {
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
    QString text = QStringLiteral("%1: %2").arg(path, Words(problem));
    if (!detail.isEmpty()) text += QStringLiteral(" (%1)").arg(detail);
    return text;
}

}  // namespace archive
