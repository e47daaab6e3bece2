// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive commands that need nothing but the archive and the seam, ready
// to plug into ArchiveWindow's buttons.
#include <vector>

#include "archive/ArchiveStore.h"
#include "ui/archive/ArchiveUiSeam.h"

namespace archive::ui {

// Asks to confirm, then removes the downloads. Returns how many went.
int DeleteDownloads(ArchiveStore& store, const std::vector<DownloadId>& ids,
                    const ArchiveUiSeam& seam);

}  // namespace archive::ui
