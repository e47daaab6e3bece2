// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveError.h"

#include <QCoreApplication>

namespace archive {

namespace {

// The server's archive is never a file to the inspector.
QString ServerWords(Problem problem) {
    // Cases are listed only where the general wording in Words() speaks of a file or a local disk.
    // Editing one of these Russian texts also changes the key that translate() looks up, so an
    // existing translation for it stops matching.
    switch (problem) {
        case Problem::CannotOpen:
            return QCoreApplication::translate("ArchiveError",
                                               "архив на сервере не удаётся открыть");
        case Problem::ReadOnly:
            return QCoreApplication::translate("ArchiveError",
                                               "архив на сервере доступен только для чтения");
        case Problem::DiskFull:
            return QCoreApplication::translate("ArchiveError", "на диске сервера нет места");
        case Problem::Busy:
            return QCoreApplication::translate("ArchiveError",
                                               "архив на сервере занят другой программой");
        case Problem::Damaged:
            return QCoreApplication::translate("ArchiveError", "архив на сервере повреждён");
        case Problem::TooNew:
            return QCoreApplication::translate(
                "ArchiveError", "архив на сервере создан более новой версией программы");
        // Empty text means "no special wording for the server", not an error. NotFound, for
        // instance, ends here and takes its words from the general list.
        default:
            return {};
    }
}

// Picks the phrase in two stages: the server's wording first, if the error concerns the server and
// has one, then the general list.
QString Words(Problem problem, bool onServer) {
    // With onServer set, DiskFull returns here with the server's disk named, while NotFound gets
    // an empty string and goes on to the switch. For a file the string is empty from the start.
    if (const QString words = onServer ? ServerWords(problem) : QString(); !words.isEmpty())
        return words;
    // There is no default label: every Problem has its case, so a compiler that warns about
    // unhandled enumerators will point at a newly added one.
    switch (problem) {
        case Problem::CannotOpen:
            return QCoreApplication::translate("ArchiveError",
                                               "файл не удаётся открыть или создать");
        case Problem::ReadOnly:
            return QCoreApplication::translate("ArchiveError", "файл доступен только для чтения");
        case Problem::DiskFull:
            return QCoreApplication::translate("ArchiveError", "на диске нет места");
        case Problem::Busy:
            return QCoreApplication::translate("ArchiveError", "файл занят другой программой");
        case Problem::Damaged:
            return QCoreApplication::translate("ArchiveError",
                                               "файл повреждён или не является архивом");
        case Problem::TooNew:
            return QCoreApplication::translate("ArchiveError",
                                               "файл создан более новой версией программы");
        case Problem::NotFound:
            return QCoreApplication::translate("ArchiveError",
                                               "измерение не найдено (возможно, удалено)");
        case Problem::CannotWrite:
            return QCoreApplication::translate("ArchiveError", "файл не удаётся записать");
        // The wording from here on already names the archive's server where it matters, so
        // ServerWords() needs no entry for it.
        case Problem::Unreachable:
            return QCoreApplication::translate("ArchiveError",
                                               "не удаётся связаться с сервером архива");
        case Problem::AccessDenied:
            return QCoreApplication::translate("ArchiveError", "сервер архива отказал в доступе");
        case Problem::ReasonMissing:
            return QCoreApplication::translate("ArchiveError", "не указана причина изменения");
        case Problem::Deleted:
            return QCoreApplication::translate(
                "ArchiveError", "измерение удалено; протокол удалённого измерения не выпускается");
        case Problem::Refused:
            return QCoreApplication::translate("ArchiveError",
                                               "сервер архива отказался принять запись");
        case Problem::PrefixTaken:
            return QCoreApplication::translate(
                "ArchiveError", "префикс номеров протоколов уже занят другой станцией лаборатории");
        case Problem::CheckNotValid:
            return QCoreApplication::translate(
                "ArchiveError",
                "протокол выпускается только при действительной проверке прибора по мере");
        case Problem::Other:
            break;
    }
    // Reached for Other, and for a value outside the enumerators, so the caller gets a phrase in
    // either case.
    return QCoreApplication::translate("ArchiveError", "ошибка базы данных");
}

}  // namespace

QString ArchiveError::Message() const {
    // Both arguments go in with one arg() call. Chained calls would search the inserted path for
    // markers too, and a path containing "%2" would swallow the phrase.
    QString text = QStringLiteral("%1: %2").arg(path, Words(problem, onServer));
    // Without a detail the brackets are left out altogether, so the message never ends in "()".
    if (!detail.isEmpty()) text += QStringLiteral(" (%1)").arg(detail);
    return text;
}

}  // namespace archive
