// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// archive delete, restore, limits and object: later changes to one stored
// download, each journaled with its reason (a download with a protocol is
// changed, and any is deleted or restored, only with one); and archive
// journal, which lists those entries.
#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <string>

#include "archive/ArchiveStore.h"
#include "cli/Console.h"
#include "cli/DownloadOutput.h"

namespace cli {

struct ChangeOptions {
    QString reason;
    QString scale;                 // limits: the scale's name as the tester shows it
    std::optional<QString> lower;  // limits: as typed, "45.5" or "45,5"
    std::optional<QString> upper;
    bool clear = false;                 // limits: none for the scale
    std::optional<std::string> object;  // object: its designation; empty: none
};

// --reason, --scale, --lower, --upper and --clear.
void AddChangeOptions(QCommandLineParser& parser);
// The options as given; the object comes from --object, the filter's.
ChangeOptions ChangeOptionsOf(const QCommandLineParser& parser,
                              const std::optional<std::string>& object);

// The exit status of the change or journal `words` asks for; none when
// they ask for neither.
std::optional<ExitCode> RunChange(archive::ArchiveStore& store, const QStringList& words,
                                  const ChangeOptions& options, Format format, Encoding encoding,
                                  const std::optional<QString>& output, const Console& console);

}  // namespace cli
