// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SaveTarget.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "files/Reasons.h"

namespace files {

namespace {

// A whole-file replace links its new file in under the name plus "." and
// six random characters before renaming it over the old one.
constexpr long TemporarySuffixLength = 7;

TargetState State(TargetKind kind, int error) {
    return {kind, error, error != 0 ? SystemReason(error) : std::string()};
}

// A folder that cannot be read into counts as not writable: nothing can be
// created there by this user; any other failure means it is not there.
TargetState FolderFailure(int error) {
    const bool denied = error == EACCES || error == EPERM;
    return State(denied ? TargetKind::FolderNotWritable : TargetKind::FolderMissing, error);
}

bool NameFits(const QByteArray& folder, const QByteArray& name) {
    long nameMax = pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    return name.size() + TemporarySuffixLength <= nameMax;
}

// In a folder with the sticky bit (like /tmp) only the file's owner, the
// folder's owner or root may rename over a file.
bool StickyForbids(const struct stat& folder, const struct stat& file) {
    const uid_t user = geteuid();
    return (folder.st_mode & S_ISVTX) != 0 && user != 0 && file.st_uid != user &&
           folder.st_uid != user;
}

}  // namespace

TargetState CheckSaveTarget(const QString& path) {
    const QByteArray target = QFile::encodeName(path);
    if (target.isEmpty()) return State(TargetKind::FolderMissing, ENOENT);
    if (target.size() >= PATH_MAX) return State(TargetKind::NameTooLong, ENAMETOOLONG);
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());

    struct stat file {};
    const bool exists = stat(target.constData(), &file) == 0;
    if (!exists) {
        const int error = errno;
        if (error == ENAMETOOLONG) return State(TargetKind::NameTooLong, error);
        if (error != ENOENT || name.isEmpty()) return FolderFailure(error);
    } else if (S_ISDIR(file.st_mode)) {
        return State(TargetKind::Folder, EISDIR);
    } else if (!S_ISREG(file.st_mode)) {
        return {TargetKind::NotReplaceable, 0, NotRegularReason(file.st_mode)};
    } else if (faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        return State(TargetKind::NotReplaceable, errno);
    }

    struct stat folderInfo {};
    if (stat(folder.constData(), &folderInfo) != 0) return FolderFailure(errno);
    if (!S_ISDIR(folderInfo.st_mode)) return State(TargetKind::FolderMissing, ENOTDIR);
    if (faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        return State(error == ENOENT ? TargetKind::FolderMissing : TargetKind::FolderNotWritable,
                     error);
    }
    if (!NameFits(folder, name)) return State(TargetKind::NameTooLong, ENAMETOOLONG);
    if (!exists) return State(TargetKind::Creatable, 0);
    if (StickyForbids(folderInfo, file)) return State(TargetKind::NotReplaceable, EPERM);
    return State(TargetKind::Replaceable, 0);
}

}  // namespace files
