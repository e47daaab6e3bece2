// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TinyFileSystem.h"

#include <sys/mount.h>

#include <QFile>
#include <cerrno>
#include <cstring>

// Mounts a tmpfs with the caller's options over a temporary folder, keeping the system's reason
// when that is refused.
TinyFileSystem::TinyFileSystem(const std::string& options) {
    const QByteArray target = QFile::encodeName(folder_.path());
    mounted_ = mount("tmpfs", target.constData(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) refusal_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
}

TinyFileSystem::~TinyFileSystem() {
    // MNT_DETACH works even while a file inside is open. This runs before folder_ is destroyed, so
    // the directory is removed after its mount is detached.
    if (mounted_) umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

bool TinyFileSystem::MakeReadOnly() const {
    return mount(nullptr, QFile::encodeName(folder_.path()).constData(), nullptr,
                 MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
