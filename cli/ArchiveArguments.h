// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every archive subcommand reads the same way: the downloads' numbers
// after it, and an archive failure's exit status.
#include <QStringList>
#include <optional>
#include <vector>

#include "archive/ArchiveStore.h"
#include "cli/Console.h"

namespace cli {

// The ids given after the subcommand; said and nothing when one is no
// number or none is given.
std::optional<std::vector<archive::DownloadId>> Ids(const QStringList& words,
                                                    const Console& console);

// Says the failure; its status: no such download, refused for this
// download, or the archive's failure.
ExitCode Failed(const Console& console, const archive::ArchiveError& error);

}  // namespace cli
