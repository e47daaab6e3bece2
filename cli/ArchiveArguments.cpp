// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArchiveArguments.h"

#include <QCoreApplication>

namespace cli {

// Gives the numbers back in the order typed, repeats included, or nothing at all: the first bad
// word drops those already read. A list that is returned has at least one number, so callers may
// take its front() without asking.
std::optional<std::vector<archive::DownloadId>> Ids(const QStringList& words,
                                                    const Console& console) {
    std::vector<archive::DownloadId> ids;
    for (const QString& word : words) {
        bool number = false;
        // A word with stray letters ("12a") or too large for the type leaves number false; "0" and
        // "-3" do parse, so the sign is tested as well.
        const archive::DownloadId id = word.toLongLong(&number);
        if (!number || id <= 0) {
            Say(console,
                QCoreApplication::translate("viran3k-cli", "«%1» — не номер измерения в архиве.")
                    .arg(word));
            return std::nullopt;
        }
        ids.push_back(id);
    }
    if (ids.empty())
        Say(console,
            QCoreApplication::translate("viran3k-cli", "Укажите номер измерения в архиве."));
    if (ids.empty()) return std::nullopt;
    return ids;
}

ExitCode Failed(const Console& console, const archive::ArchiveError& error) {
    Say(console, error.Message());
    switch (error.problem) {
        case archive::Problem::NotFound:
            return NoSuchDownload;
        case archive::Problem::Deleted:
        case archive::Problem::CheckNotValid:
            return RefusedForDownload;
        case archive::Problem::ReasonMissing:
            Say(console, QCoreApplication::translate(
                             "viran3k-cli",
                             "Для этого измерения выпущен протокол (или оно восстанавливается): "
                             "укажите причину, --reason ТЕКСТ."));
            return BadCommandLine;
        // Any problem without a case of its own lands here, so a new one that deserves another
        // status must be added above.
        default:
            return ArchiveOrFileFailure;
    }
}

}  // namespace cli
