// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What viran3k-cli tells the script that started it; the manual page lists
// the same numbers.

namespace cli {

enum ExitCode : int {
    Success = 0,
    BadCommandLine = 2,        // unknown command or option, a value that cannot be used
    PortUnavailable = 3,       // the port could not be opened
    NoReply = 4,               // the tester did not answer
    CutShort = 5,              // the download ended early; what arrived was still written
    ArchiveOrFileFailure = 6,  // the archive or a file could not be read or written
    NoSuchDownload = 7,        // the archive has no download of that number
    RefusedForDownload = 8,    // not done for this download (a protocol of a deleted one)
    SimilarObject = 9,         // the object named reads like another the archive holds
    CheckFailed = 10,          // a check on a reference block did not pass
};

}  // namespace cli
