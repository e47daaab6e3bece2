// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ArchiveCommands.h"

#include <QCoreApplication>

#include "archive/CsvExport.h"

namespace archive::ui {

// Asks for the target file before it reads the archive, so a cancelled dialog costs no loading; a
// failed load or write is shown through the seam and gives false.
bool ExportDownloadsCsv(ArchiveStore& store, const std::vector<DownloadId>& ids,
                        const ArchiveUiSeam& seam, const QLocale& locale) {
    if (ids.empty()) return false;
    const auto path =
        seam.chooseSaveFile(QCoreApplication::translate("ArchiveWindow", "Экспорт CSV"),
                            QCoreApplication::translate("ArchiveWindow", "измерения.csv"),
                            QStringLiteral("CSV (*.csv)"));
    if (!path) return false;
    // Everything is loaded before WriteCsv is called, so a failed read leaves the chosen file as
    // it was.
    const auto downloads = LoadDownloads(store, ids);
    if (!downloads.ok()) {
        seam.showError(downloads.error().Message());
        return false;
    }
    if (const auto error = WriteCsv(*path, downloads.value(), CsvFormatFor(locale))) {
        seam.showError(error->Message());
        return false;
    }
    return true;
}

}  // namespace archive::ui
