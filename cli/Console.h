// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the command line's output and messages go: results to standard
// output or a file written whole, messages to standard error in the
// terminal's encoding (UTF-8).
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/ExitCode.h"
#include "instrument/Durations.h"

namespace cli {

struct Console {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool errIsTerminal = false;         // a progress line is drawn only on a terminal
    instrument::Durations durations{};  // the waits on the instrument
};

// One line on standard error.
void Say(const Console& console, const QString& message);

// The bytes on standard output, or into `path` whole or not at all. Says
// what went wrong and gives ArchiveOrFileFailure when they could not go.
ExitCode Emit(const Console& console, const std::optional<QString>& path, std::string_view bytes);

}  // namespace cli
