// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// viran3k-cli's commands. Each takes its own name and arguments, writes
// its output and messages through the console and gives the exit status.
#include <QStringList>

#include "cli/Console.h"

namespace cli {

// Downloads the tester's results, writes the report and stores the download.
ExitCode RunResults(const QStringList& arguments, const Console& console);
// scales read | scales write FILE.sc
ExitCode RunScales(const QStringList& arguments, const Console& console);
// blocks add|list, instruments add|list: the lab's reference blocks and testers
ExitCode RunRegistry(const QStringList& arguments, const Console& console);
// archive list | show | export | stats
ExitCode RunArchive(const QStringList& arguments, const Console& console);

// The whole command line, the program's name first: --help, --version or a
// command.
ExitCode RunCli(const QStringList& arguments, const Console& console);

}  // namespace cli
