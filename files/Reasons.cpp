// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Reasons.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace files {

namespace {

// strerror_r comes in two forms; whichever this C library has, this gives
// the text. The GNU form may return a static text instead of filling buf.
[[maybe_unused]] const char* TextOf(const char* text, const char*) {
    // The compiler picks between the two overloads by what strerror_r returns: a pointer to the
    // text here, a status in the other. Only one is ever called in a given build, hence
    // maybe_unused.
    return text;
}
[[maybe_unused]] const char* TextOf(int result, const char* buffer) {
    // A non-zero result means the buffer may hold no usable text, so a fixed one stands in.
    return result == 0 ? buffer : "Unknown error";
}

// The program's own words for the causes an operator meets most, in the
// program's language; none for the rest.
const char* OwnWordsFor(int error) {
    // QT_TRANSLATE_NOOP only marks a text for the translators and returns it unchanged;
    // Translated() looks it up at run time. A spent disk quota is worded like a full disk.
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QT_TRANSLATE_NOOP("files::Reasons", "Нет места на устройстве");
        case EACCES:
        case EPERM:
            return QT_TRANSLATE_NOOP("files::Reasons", "Нет прав доступа");
        case EROFS:
            return QT_TRANSLATE_NOOP("files::Reasons", "Файловая система только для чтения");
        case ENOENT:
            return QT_TRANSLATE_NOOP("files::Reasons", "Нет такого файла или папки");
        case ENODEV:
        case ENXIO:
            return QT_TRANSLATE_NOOP("files::Reasons", "Нет такого устройства");
        case EBUSY:
            return QT_TRANSLATE_NOOP("files::Reasons", "Устройство занято");
        case ETIMEDOUT:
            return QT_TRANSLATE_NOOP("files::Reasons", "Время ожидания истекло");
        case ECONNREFUSED:
            return QT_TRANSLATE_NOOP("files::Reasons", "В соединении отказано");
        case EHOSTUNREACH:
            return QT_TRANSLATE_NOOP("files::Reasons", "Узел не найден или недоступен");
        case EIO:
            return QT_TRANSLATE_NOOP("files::Reasons", "Ошибка ввода-вывода");
        default:
            // Null sends SystemReason to the C library's text.
            return nullptr;
    }
}

// Meant for modes already known not to be a regular file: one that is would fall through to the
// last line and be called special.
const char* TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return QT_TRANSLATE_NOOP("files::Reasons", "папка, а не обычный файл");
    if (S_ISFIFO(mode)) return QT_TRANSLATE_NOOP("files::Reasons", "FIFO, а не обычный файл");
    if (S_ISCHR(mode))
        return QT_TRANSLATE_NOOP("files::Reasons", "символьное устройство, а не обычный файл");
    if (S_ISBLK(mode))
        return QT_TRANSLATE_NOOP("files::Reasons", "блочное устройство, а не обычный файл");
    if (S_ISSOCK(mode)) return QT_TRANSLATE_NOOP("files::Reasons", "сокет, а не обычный файл");
    return QT_TRANSLATE_NOOP("files::Reasons", "особый файл, а не обычный");
}

std::string Translated(const char* text) {
    // The context must stay the same as in the marks above, or the lookup finds nothing and the
    // Russian source text is returned.
    return QCoreApplication::translate("files::Reasons", text).toStdString();
}

}  // namespace

std::string SystemReason(int error) {
    if (const char* own = OwnWordsFor(error)) return Translated(own);
    // Starts zeroed, so it is a valid empty string even if strerror_r leaves it alone.
    char buffer[256] = {};
    // The text may lie in the local buffer; the std::string returned copies it before the buffer
    // is gone.
    return TextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

std::string NotRegularReason(mode_t mode) {
    return Translated(TypeName(mode));
}

}  // namespace files
