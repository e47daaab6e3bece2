/*
 * Creates, writes and closes files on POSIX descriptors, keeping the outcome as an error code that
 * callers fetch afterwards.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace platform {

namespace {
// One per thread, so a failure in one thread does not replace the code another is about to read.
thread_local int lastError = 0;
}

int GetLastError() {
    return lastError;
}
void SetLastError(int code) {
    lastError = code;
}

FileHandle CreateFileForWrite(const QString& path, Creation mode) {
    const QByteArray name = QFile::encodeName(path);
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY;
    // O_EXCL makes the open fail on an existing file and leaves its content alone; O_TRUNC empties
    // it.
    flags |= mode == Creation::CreateNew ? O_EXCL : O_TRUNC;
    const int fd = name.isEmpty() ? -1 : ::open(name.constData(), flags, 0666);
    SetLastError(fd < 0 ? (name.isEmpty() ? ENOENT : errno) : 0);
    return fd < 0 ? INVALID_HANDLE_VALUE : fd;
}

bool WriteFile(FileHandle file, const void* data, size_t size, uint32_t* written) {
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(file, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is given EIO; retrying it could loop for
            // ever.
            SetLastError(n < 0 ? errno : EIO);
            if (written) *written = static_cast<uint32_t>(done);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (written) *written = static_cast<uint32_t>(done);
    SetLastError(0);
    return true;
}

void CloseHandle(FileHandle file) {
    // An invalid handle is ignored, and the last error code stays as it was.
    if (file >= 0) ::close(file);
}

}  // namespace platform
