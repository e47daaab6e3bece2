// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive's record of a results download as the instrument delivered it.
#include <QDateTime>
#include <string>

#include "archive/Download.h"
#include "instrument/Instrument.h"
#include "results/Report.h"
#include "results/ResultState.h"

namespace archive {

struct DownloadContext {
    QDateTime localTime;
    QDateTime utcTime;
    std::string portName;
    std::string devicePath;
    results::ReportEdits edits;
};

// The bytes as received, each complete record decoded (its name as the
// instrument sent it, its value as the report shows it), and how it ended.
Download FromInstrument(const instrument::ResultsDownload& received,
                        const DownloadContext& context);

// The texts typed for a stored download.
results::ReportEdits EditsOf(const Download& download);

// Its report, rebuilt from its bytes by the code that built it on screen.
results::Report ReportOf(const Download& download);

}  // namespace archive
