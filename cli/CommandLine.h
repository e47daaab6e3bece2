// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts every command's command line shares: its parser with --help,
// and the values that must be one of a few.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "cli/Console.h"
#include "cli/DownloadOutput.h"

namespace cli {

// Parses the command's arguments (its name first). Nothing to run when the
// line is wrong (said, with `exit` BadCommandLine) or help was asked for
// (shown on standard output, `exit` Success).
bool Parse(QCommandLineParser& parser, const QStringList& arguments, const Console& console,
           ExitCode& exit);

// --format and --encoding; said and nothing when the value is not one of theirs.
std::optional<Format> FormatOption(const QCommandLineParser& parser, const Console& console);
std::optional<Encoding> EncodingOption(const QCommandLineParser& parser, const Console& console,
                                       Encoding byDefault);

// A text option as Windows-1251; said and nothing when it holds a character
// the tester's texts cannot.
std::optional<std::string> Cp1251Option(const QCommandLineParser& parser, const QString& name,
                                        const Console& console);

// The --output path, when given.
std::optional<QString> OutputOption(const QCommandLineParser& parser);

}  // namespace cli
