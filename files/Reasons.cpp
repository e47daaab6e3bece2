// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Reasons.h"

#include <sys/stat.h>

#include <cstring>

namespace files {

namespace {

// strerror_r comes in two forms; whichever this C library has, this gives
// the text. The GNU form may return a static text instead of filling buf.
[[maybe_unused]] const char* TextOf(const char* text, const char*) {
    return text;
}
[[maybe_unused]] const char* TextOf(int result, const char* buffer) {
    return result == 0 ? buffer : "Unknown error";
}

const char* TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

}  // namespace

std::string SystemReason(int error) {
    char buffer[256] = {};
    return TextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

std::string NotRegularReason(mode_t mode) {
    return std::string(TypeName(mode)) + ", not a regular file";
}

}  // namespace files
