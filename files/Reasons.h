// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words that go with a refused or failed file operation, for the
// caller's message to the operator.
#include <sys/types.h>

#include <string>

namespace files {

// strerror for `error` in the language of the process's locale (which
// QCoreApplication sets from the environment), in the locale's encoding.
std::string SystemReason(int error);

// Why a file of this type (st_mode) is not taken as a file of data, when no
// system call has failed: "a FIFO, not a regular file" and the like.
std::string NotRegularReason(mode_t mode);

}  // namespace files
