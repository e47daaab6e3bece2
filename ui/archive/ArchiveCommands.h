// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive commands that need nothing but the archive and the seam, ready
// to plug into ArchiveWindow's buttons.
#include <QLocale>
#include <vector>

#include "archive/ArchiveStore.h"
#include "ui/archive/ArchiveUiSeam.h"

namespace archive::ui {

// Asks for a file, loads the downloads and writes their results as CSV in
// the locale's format. True when the file was written.
bool ExportDownloadsCsv(ArchiveStore& store, const std::vector<DownloadId>& ids,
                        const ArchiveUiSeam& seam, const QLocale& locale);

}  // namespace archive::ui
