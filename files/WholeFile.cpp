// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <string>

#include "files/Reasons.h"
#include "files/SaveTarget.h"

namespace files {

namespace {

WriteResult Failure(int error) {
    return {false, error, SystemReason(error)};
}

// QSaveFile reports its own failures only as text; the errno of the call
// that failed is still set when it returns, so that is what is reported.
// Without one, Qt's text is all there is.
WriteResult FailureAfterQt(int error, const QSaveFile& file) {
    if (error != 0) return Failure(error);
    return {false, 0, file.errorString().toStdString()};
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// The replacement is made by whoever runs the program; it takes the
// replaced file's owner and group, so a file saved by root (or by a
// colleague in a shared folder) still belongs to whom it belonged. 0, or
// the errno of the chown that was refused.
int KeepOwner(int fd, const struct stat& replaced) {
    struct stat made {};
    if (fstat(fd, &made) != 0) return errno;
    if (made.st_uid == replaced.st_uid && made.st_gid == replaced.st_gid) return 0;
    return fchown(fd, replaced.st_uid, replaced.st_gid) == 0 ? 0 : errno;
}

WriteResult OwnerNotKept(int error, const struct stat& replaced) {
    return {false, error,
            QCoreApplication::translate("files::Reasons",
                                        "%1 (файл принадлежит пользователю %2, группе %3; замена "
                                        "не могла сохранить этого владельца, поэтому файл "
                                        "оставлен как был)")
                .arg(QString::fromStdString(SystemReason(error)))
                .arg(replaced.st_uid)
                .arg(replaced.st_gid)
                .toStdString()};
}

// QSaveFile syncs the file's data before the rename, but not the folder
// that receives the name.
void SyncFolderOf(const QString& path) {
    const int folder = open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

}  // namespace

WriteResult WriteWholeFile(const QString& path, std::string_view bytes) {
    const TargetState target = CheckSaveTarget(path);
    if (!target.Usable()) return {false, target.error, target.reason};

    // A link's target is what QSaveFile replaces, so its owner is the one kept.
    struct stat replaced {};
    const bool replacing = stat(QFile::encodeName(path).constData(), &replaced) == 0;

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return FailureAfterQt(errno, file);
    // The bytes go to the descriptor directly, so every failure keeps its
    // errno; QSaveFile's own buffer stays empty. Without commit() the
    // temporary file is discarded when `file` goes.
    const int fd = file.handle();
    if (replacing) {
        if (const int error = KeepOwner(fd, replaced); error != 0)
            return OwnerNotKept(error, replaced);
    }
    if (const int error = WriteAll(fd, bytes); error != 0) return Failure(error);
    // QSaveFile's commit() syncs too but ignores a failure; a write the disk
    // never took must not replace the old file.
    if (fsync(fd) != 0) return Failure(errno);
    errno = 0;
    if (!file.commit()) return FailureAfterQt(errno, file);
    SyncFolderOf(path);
    return {true, 0, {}};
}

}  // namespace files
