// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// archive checks: the checks of the testers on the lab's reference blocks,
// newest first, each with its outcome.
#include <optional>

#include "archive/ArchiveStore.h"
#include "cli/Console.h"
#include "cli/DownloadOutput.h"

namespace cli {

ExitCode ListChecks(archive::ArchiveStore& store, Format format,
                    const std::optional<QString>& output, const Console& console);

}  // namespace cli
