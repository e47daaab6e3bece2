// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveError.h"

#include <QCoreApplication>

namespace archive {

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("ArchiveError", text);
}

// The server's archive is never a file to the inspector.
QString ServerWords(Problem problem) {
    switch (problem) {
        case Problem::CannotOpen:
            return Tr("архив на сервере не удаётся открыть");
        case Problem::ReadOnly:
            return Tr("архив на сервере доступен только для чтения");
        case Problem::DiskFull:
            return Tr("на диске сервера нет места");
        case Problem::Busy:
            return Tr("архив на сервере занят другой программой");
        case Problem::Damaged:
            return Tr("архив на сервере повреждён");
        case Problem::TooNew:
            return Tr("архив на сервере создан более новой версией программы");
        default:
            return {};
    }
}

QString Words(Problem problem, bool onServer) {
    if (const QString words = onServer ? ServerWords(problem) : QString(); !words.isEmpty())
        return words;
    switch (problem) {
        case Problem::CannotOpen:
            return Tr("файл не удаётся открыть или создать");
        case Problem::ReadOnly:
            return Tr("файл доступен только для чтения");
        case Problem::DiskFull:
            return Tr("на диске нет места");
        case Problem::Busy:
            return Tr("файл занят другой программой");
        case Problem::Damaged:
            return Tr("файл повреждён или не является архивом");
        case Problem::TooNew:
            return Tr("файл создан более новой версией программы");
        case Problem::NotFound:
            return Tr("измерение не найдено (возможно, удалено)");
        case Problem::CannotWrite:
            return Tr("файл не удаётся записать");
        case Problem::Unreachable:
            return Tr("не удаётся связаться с сервером архива");
        case Problem::AccessDenied:
            return Tr("сервер архива отказал в доступе");
        case Problem::Other:
            break;
    }
    return Tr("ошибка базы данных");
}

}  // namespace

QString ArchiveError::Message() const {
    QString text = QStringLiteral("%1: %2").arg(path, Words(problem, onServer));
    if (!detail.isEmpty()) text += QStringLiteral(" (%1)").arg(detail);
    return text;
}

}  // namespace archive
