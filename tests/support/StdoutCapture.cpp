// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/StdoutCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Points the standard output descriptor at an unlinked temporary file and puts the old one back at
// the end, so output that bypasses stdio is caught too.
StdoutCapture::StdoutCapture() {
    // Text buffered earlier must leave by the old descriptor, or it would land in the capture.
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    char name[] = "/tmp/viran3k-stdout-XXXXXX";
    file_ = ::mkstemp(name);
    ::unlink(name);
    ::dup2(file_, STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    ::close(file_);
}

std::string StdoutCapture::Take() {
    std::fflush(stdout);
    std::string text;
    char buffer[4096];
    // pread leaves the file offset shared with the writers alone; moving it back would make them
    // overwrite earlier output.
    for (ssize_t n; (n = ::pread(file_, buffer, sizeof buffer, taken_)) > 0; taken_ += n)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}
