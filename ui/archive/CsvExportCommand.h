// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Экспорт CSV" as the archive window gives it: the file is asked for on
// the window thread, as CSV or, for a name ending in ".xlsx", as an Excel
// workbook; the downloads are loaded on the archive's worker and
// the file is written on a thread of its own. Work that takes longer than
// half a second shows a progress dialog with "Отмена", which stops it and
// leaves no file.
#include <QLocale>
#include <functional>
#include <vector>

#include "archive/ArchiveWorker.h"
#include "ui/archive/ArchiveUiSeam.h"

class QWidget;

namespace archive::ui {

// Returns at once. done comes on the window thread: true once the file is
// written whole; false when no file was chosen, the operator cancelled, or
// the archive or the file failed (told through the seam first). The
// progress dialog is modal over parent's window, so no second command
// starts meanwhile; work still under way when parent goes is stopped and
// leaves no file.
void ExportDownloadsCsv(ArchiveWorker& worker, const std::vector<DownloadId>& ids,
                        const ArchiveUiSeam& seam, const QLocale& locale, QWidget* parent,
                        std::function<void(bool written)> done = {});

}  // namespace archive::ui
