// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words that go with a refused or failed file operation, for the
// caller's message to the operator.
#include <sys/types.h>

#include <string>

namespace files {

// `error` in words, UTF-8: the program's own words in the program's
// language for the common causes (no space, no permission, a read-only
// file system, no such file or device, busy, timed out, connection
// refused, host not found, an I/O error), the system's (strerror, in the
// locale's language) for the rest.
std::string SystemReason(int error);

// Why a file of this type (st_mode) is not taken as a file of data, when no
// system call has failed, in the program's language: "FIFO, а не обычный
// файл" and the like.
std::string NotRegularReason(mode_t mode);

}  // namespace files
