// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ArchiveCommands.h"

#include <QCoreApplication>

namespace archive::ui {

int DeleteDownloads(ArchiveStore& store, const std::vector<DownloadId>& ids,
                    const ArchiveUiSeam& seam) {
    if (ids.empty()) return 0;
    const QString question =
        ids.size() == 1
            ? QCoreApplication::translate("ArchiveWindow", "Удалить измерение из архива?")
            : QCoreApplication::translate("ArchiveWindow", "Удалить из архива измерений: %1?")
                  .arg(ids.size());
    if (!seam.confirm(question)) return 0;
    int removed = 0;
    for (const DownloadId id : ids) {
        const auto outcome = store.remove(id);
        if (!outcome.ok()) {
            seam.showError(outcome.error().Message());
            break;
        }
        ++removed;
    }
    return removed;
}

}  // namespace archive::ui
