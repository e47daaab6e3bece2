// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Console.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

#include "files/WholeFile.h"

namespace cli {

// Sends messages to the error stream and results to a file or standard output. Emit explains its
// own failures through Say, so a caller need only pass its exit code on.
void Say(const Console& console, const QString& message) {
    std::fputs(message.toUtf8().append('\n').constData(), console.err);
    std::fflush(console.err);
}

ExitCode Emit(const Console& console, const std::optional<QString>& path, std::string_view bytes) {
    if (path) {
        const files::WriteResult written = files::WriteWholeFile(*path, bytes);
        if (written) return Success;
        Say(console, QCoreApplication::translate("viran3k-cli", "Не удалось записать файл %1: %2")
                         .arg(*path, QString::fromLocal8Bit(written.reason.c_str())));
        return ArchiveOrFileFailure;
    }
    // fwrite may only fill the buffer, and a full disk then shows up at fflush, so success needs
    // both the full count and a clean flush.
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), console.out) == bytes.size();
    if (std::fflush(console.out) == 0 && whole) return Success;
    Say(console, QCoreApplication::translate("viran3k-cli", "Не удалось вывести результат: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return ArchiveOrFileFailure;
}

}  // namespace cli
