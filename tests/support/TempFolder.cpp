// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

// Makes, reads and lists real files under a temporary directory, and throws when the preparation
// itself fails, so that a test does not go on with the wrong files. Put builds the path and leaves
// the writing to Write, which takes any path, also one outside the folder. ImmutableFile sets a
// flag through chattr and clears it when destroyed, so it has to end before its file is rewritten
// or the folder is removed.
TempFolder::TempFolder() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
}

QByteArray TempFolder::SystemPath(const QString& name) const {
    return QFile::encodeName(File(name));
}

QString TempFolder::Put(const QString& name, const QByteArray& bytes, int mode) const {
    const QString path = File(name);
    Write(path, bytes, mode);
    return path;
}

void TempFolder::OpenToEveryone() const {
    if (chmod(QFile::encodeName(dir_.path()).constData(), 0777) != 0)
        throw std::runtime_error("cannot open the temporary folder to everyone");
}

bool TempFolder::Exists(const QString& path) {
    return QFile::exists(path);
}

QByteArray TempFolder::Contents(const QString& path) {
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one, which gives an empty array.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return file.readAll();
}

// The mode is set again after writing: open() gives a new file only what
// the umask lets through, and an existing file keeps its own.
void TempFolder::Write(const QString& path, const QByteArray& contents, int mode) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    // A short write counts as a failure too, so no test goes on with a truncated file.
    const bool written = fd >= 0 && write(fd, contents.constData(), contents.size()) ==
                                        static_cast<ssize_t>(contents.size());
    if (fd >= 0) close(fd);
    if (!written || chmod(name.constData(), static_cast<mode_t>(mode)) != 0)
        throw std::runtime_error("cannot write " + name.toStdString());
}

QStringList TempFolder::NamesIn(const QString& folder) {
    // Hidden and System bring in dot files and broken links, which a plain listing would leave
    // out.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

namespace {
bool Chattr(const QString& flag, const QString& path) {
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {flag, path});
    // A chattr that is not installed, hangs, crashes or exits with an error gives false alike.
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit &&
           chattr.exitCode() == 0;
}
}  // namespace

ImmutableFile::ImmutableFile(QString path) : path_(std::move(path)) {
    immutable_ = Chattr(QStringLiteral("+i"), path_);
}

ImmutableFile::~ImmutableFile() {
    // While the flag stands even root cannot delete the file, and removing the folder around it
    // would fail.
    if (immutable_) Chattr(QStringLiteral("-i"), path_);
}
