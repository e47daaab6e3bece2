// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>

bool TempFolder::Exists(const QString& path) {
    return QFile::exists(path);
}

QByteArray TempFolder::Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return file.readAll();
}

void TempFolder::Write(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(contents);
}

namespace {
bool Chattr(const QString& flag, const QString& path) {
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {flag, path});
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit &&
           chattr.exitCode() == 0;
}
}  // namespace

ImmutableFile::ImmutableFile(QString path) : path_(std::move(path)) {
    immutable_ = Chattr(QStringLiteral("+i"), path_);
}

ImmutableFile::~ImmutableFile() {
    if (immutable_) Chattr(QStringLiteral("-i"), path_);
}
