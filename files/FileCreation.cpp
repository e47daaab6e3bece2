/*
 * Opens a file for writing and empties a buffer into it, reporting failures as errno values. The
 * descriptor from the first step passes to the second, which closes it.
 */
#include "files/FileCreation.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace files {

CreatedFile CreateForWrite(const QString& path, Creation mode) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) return {-1, ENOENT};
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY;
    // O_EXCL makes an existing file an error; O_TRUNC empties it.
    flags |= mode == Creation::New ? O_EXCL : O_TRUNC;
    const int fd = ::open(name.constData(), flags, 0666);
    return fd < 0 ? CreatedFile{-1, errno} : CreatedFile{fd, 0};
}

int WriteAllAndClose(int descriptor, std::string_view content) {
    int error = 0;
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(descriptor, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing with bytes left becomes EIO, so the loop cannot spin.
            error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::close(descriptor);
    return error;
}

}  // namespace files
