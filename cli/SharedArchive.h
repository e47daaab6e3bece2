// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storing a download as the window does: in the station's archive file,
// then, when the lab's server is set, on the server too.
#include <optional>

#include "archive/Download.h"
#include "archive/ScaleExchange.h"
#include "cli/Console.h"

namespace cli {

// The download as the station's archive now holds it (its id, its object
// as the archive knows it, the limits in force); none (and said) when the
// archive did not take it. A server that cannot be reached is said too,
// but the download is kept in the file and goes up with the next upload,
// as the window's do.
std::optional<archive::Download> StoreDownload(const Console& console,
                                               const archive::Download& download);

// Journals a scale exchanged with the tester in the station's archive,
// then sends it up as StoreDownload does. False (and said) when the
// archive did not take it.
bool JournalExchange(const Console& console, const archive::ScaleExchange& exchange);

}  // namespace cli
