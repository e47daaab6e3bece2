// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DamagedArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace archive {

namespace {

// The file and its journal must never be apart under their kept name: they
// gather in a folder of a name of its own, and one rename of that folder
// gives them their kept name together. While the gathering folder is
// there, a setting aside is under way, and whoever opens the archive next
// finishes it first.
QString GatheringFolder(const QString& path) {
    return path + QStringLiteral(".setting-aside");
}

QString KeptFolder(const QFileInfo& file, const QDateTime& now, int attempt) {
    QString name = file.completeBaseName() + QStringLiteral("-damaged-") +
                   now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (attempt > 0) name += QStringLiteral("-%1").arg(attempt);
    return file.absoluteDir().filePath(name);
}

ArchiveError CannotMove(const QString& path, const QString& what) {
    return ArchiveError{Problem::Damaged, path,
                        QStringLiteral("cannot move %1: %2")
                            .arg(what, QString::fromLocal8Bit(std::strerror(errno)))};
}

// rename(2) keeps the inode: the file's bytes, owner and mode stay as they
// were. Nothing already at `to` is ever replaced.
bool Rename(const QString& from, const QString& to) {
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                       QFile::encodeName(to).constData(), RENAME_NOREPLACE) == 0;
}

// The folder's entries reach the disk, so a machine that loses power finds
// the steps done in their order.
void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A test stops the program after step N (VIRAN3K_TEST_SET_ASIDE_STOP=N), as
// a kill or a power cut would, to see the next start finish the job.
void StepDone(int step, const QString& path) {
    SyncFolder(QFileInfo(path).absolutePath());
    SyncFolder(GatheringFolder(path));
    static const int stopAfter = qEnvironmentVariableIntValue("VIRAN3K_TEST_SET_ASIDE_STOP");
    if (step == stopAfter) std::raise(SIGKILL);
}

}  // namespace

QString SetAside::Message() const {
    return QCoreApplication::translate(
               "archive",
               "Архив измерений %1 повреждён, и в него больше ничего не записывается. "
               "Повреждённый файл сохранён как %2. Новые измерения записываются в новый "
               "архив %1.")
               .arg(damaged, keptAs) +
           QLatin1Char(' ') + CarriedOverText();
}

QString SetAside::CarriedOverText() const {
    if (!carriedOver)
        return QCoreApplication::translate(
            "archive",
            "Объекты контроля и допуски из повреждённого файла прочитать не удалось: проверьте их "
            "перед следующей загрузкой.");
    QString text = QCoreApplication::translate(
                       "archive", "В новый архив перенесены объекты контроля (%1) и допуски (%2).")
                       .arg(objects)
                       .arg(limits);
    if (lastProtocol)
        text += QLatin1Char(' ') +
                QCoreApplication::translate("archive", "Номера протоколов продолжатся после № %1.")
                    .arg(DesignationOf(*lastProtocol));
    return text;
}

Outcome<SetAside> SetAsideDamaged(const QString& path, const QDateTime& now) {
    const QString gathering = GatheringFolder(path);
    // A gathering folder already there is a setting aside of the same file
    // that another program of this station began: this one finishes it.
    if (::mkdir(QFile::encodeName(gathering).constData(), 0777) != 0 && errno != EEXIST)
        return CannotMove(path, gathering);
    StepDone(1, path);
    auto finished = FinishSettingAside(path, now);
    if (!finished.ok()) return finished.error();
    if (!finished.value())
        return ArchiveError{Problem::Busy, path,
                            QStringLiteral("set aside by another program meanwhile")};
    return *finished.value();
}

Outcome<std::optional<SetAside>> FinishSettingAside(const QString& path, const QDateTime& now) {
    const QFileInfo file(path);
    const QString gathering = GatheringFolder(path);
    if (!QFileInfo(gathering).isDir()) return std::optional<SetAside>();
    const QString inside = QDir(gathering).filePath(file.fileName());
    // The journals go before the file. The file left under the archive's
    // name without its journal reads as it was before it (the journal is
    // safe in the folder); a journal left without its file would be
    // deleted by SQLite as soon as a fresh file is made beside it. Once the
    // file is in, what the archive's name holds is a fresh archive's.
    if (!QFileInfo::exists(inside)) {
        int step = 2;
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()}) {
            // Gone meanwhile: another program of this station moved it.
            if (!Rename(path + suffix, inside + suffix) && errno != ENOENT && errno != EEXIST)
                return CannotMove(path, path + suffix);
            StepDone(step++, path);
        }
    }
    for (int attempt = 0;; ++attempt) {
        const QString kept = KeptFolder(file, now, attempt);
        if (Rename(gathering, kept)) {
            StepDone(5, path);
            return std::optional(SetAside{path, QDir(kept).filePath(file.fileName())});
        }
        // Another program of this station gave it its kept name first.
        if (errno == ENOENT) return std::optional<SetAside>();
        if (errno != EEXIST && errno != ENOTEMPTY) return CannotMove(path, gathering);
    }
}

}  // namespace archive
