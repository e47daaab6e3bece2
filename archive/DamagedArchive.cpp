// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DamagedArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace archive {

namespace {

const char* const JournalSuffixes[] = {"-wal", "-shm"};

QString KeptName(const QFileInfo& file, const QDateTime& now, int attempt) {
    QString name = file.completeBaseName() + QStringLiteral("-damaged-") +
                   now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (attempt > 0) name += QStringLiteral("-%1").arg(attempt);
    if (!file.suffix().isEmpty()) name += QLatin1Char('.') + file.suffix();
    return file.absoluteDir().filePath(name);
}

bool Taken(const QString& path) {
    if (QFileInfo::exists(path)) return true;
    for (const char* suffix : JournalSuffixes)
        if (QFileInfo::exists(path + QLatin1String(suffix))) return true;
    return false;
}

// rename(2) keeps the inode: the file's bytes, owner and mode stay as they were.
bool Rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

QString SetAside::Message() const {
    return QCoreApplication::translate(
               "archive",
               "Архив измерений %1 повреждён, и в него больше ничего не записывается. "
               "Повреждённый файл сохранён как %2. Новые измерения записываются в новый "
               "архив %1.")
        .arg(damaged, keptAs);
}

Outcome<SetAside> SetAsideDamaged(const QString& path, const QDateTime& now) {
    const QFileInfo file(path);
    QString keptAs;
    for (int attempt = 0; keptAs.isEmpty() || Taken(keptAs); ++attempt)
        keptAs = KeptName(file, now, attempt);
    // The journal first: a journal left under the old name would be read
    // into the fresh archive.
    for (const char* suffix : JournalSuffixes) {
        const QString journal = path + QLatin1String(suffix);
        if (QFileInfo::exists(journal) && !Rename(journal, keptAs + QLatin1String(suffix)))
            return ArchiveError{Problem::Damaged, path,
                                QStringLiteral("cannot rename %1: %2")
                                    .arg(journal, QString::fromLocal8Bit(std::strerror(errno)))};
    }
    if (!Rename(path, keptAs))
        return ArchiveError{Problem::Damaged, path,
                            QStringLiteral("cannot rename to %1: %2")
                                .arg(keptAs, QString::fromLocal8Bit(std::strerror(errno)))};
    return SetAside{path, keptAs};
}

}  // namespace archive
