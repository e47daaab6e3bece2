// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "files/Reasons.h"

namespace files {

namespace {

// Turns a path into bytes or a worded refusal: the name is opened once, and the type check and the
// reads then go through that same descriptor. Descriptor closes it on every return, and a failing
// call's errno is copied out before that close can change it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same number twice, the second time perhaps hitting a descriptor
    // opened since.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

ReadResult Failure(int error) {
    return {std::nullopt, false, error, SystemReason(error)};
}

}  // namespace

ReadResult ReadRegularFile(const QString& path, size_t limit) {
    const Descriptor file(
        open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return Failure(errno);
    struct stat info {};
    if (fstat(file.get(), &info) != 0) return Failure(errno);
    if (!S_ISREG(info.st_mode)) return {std::nullopt, false, 0, NotRegularReason(info.st_mode)};

    ReadResult result{std::string(), false, 0, {}};
    std::string& bytes = *result.bytes;
    char buffer[65536];
    while (true) {
        // One byte beyond the limit tells whether the file goes on.
        const size_t room = limit - bytes.size();
        // With limit 10 and 10 bytes held, room is 0 and one byte is asked for: getting it means
        // truncated, getting 0 means an exact fit.
        const ssize_t got =
            read(file.get(), buffer, room < sizeof buffer ? room + 1 : sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failure(errno);
        }
        if (got == 0) break;
        const auto taken = std::min(static_cast<size_t>(got), room);
        bytes.append(buffer, taken);
        if (taken < static_cast<size_t>(got)) {
            result.truncated = true;
            break;
        }
    }
    return result;
}

}  // namespace files
