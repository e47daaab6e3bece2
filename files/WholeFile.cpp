// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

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

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return FailureAfterQt(errno, file);
    // The bytes go to the descriptor directly, so every failure keeps its
    // errno; QSaveFile's own buffer stays empty. Without commit() the
    // temporary file is discarded when `file` goes.
    const int fd = file.handle();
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
