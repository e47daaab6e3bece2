// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/FromInstrument.h"

#include "instrument/ResultRecord.h"
#include "results/FormatValue.h"

namespace archive {

namespace {

// Turns the bytes received from the instrument into an archive download, and a stored download
// back into its report. FromInstrument keeps the raw bytes, classifies the ending through EndOf
// and decodes the records after the count block. ReportOf works from the raw bytes again, so these
// must stay exactly as received.
DownloadEnd EndOf(const instrument::ResultsDownload& received) {
    switch (received.end) {
        case instrument::DataEnd::HangUp:
            return DownloadEnd::HangUp;
        case instrument::DataEnd::Cancelled:
            return DownloadEnd::Cancelled;
        case instrument::DataEnd::Cap:
            return DownloadEnd::CapReached;
        case instrument::DataEnd::Silence:
            break;
    }
    // Silence alone does not prove completeness: the bytes must be the count block plus a whole
    // number of records. A count block with no records also passes.
    const size_t size = received.data.size();
    const bool whole = size >= instrument::CountSize &&
                       (size - instrument::CountSize) % instrument::TResultRecord::Size == 0;
    return whole ? DownloadEnd::Complete : DownloadEnd::SilentMidRecord;
}

}  // namespace

Download FromInstrument(const instrument::ResultsDownload& received,
                        const DownloadContext& context) {
    Download download;
    download.localTime = context.localTime;
    download.utcTime = context.utcTime;
    download.portName = context.portName;
    download.devicePath = context.devicePath;
    download.description = context.edits.description;
    download.operatorName = context.edits.operatorName;
    download.inspectionDate = context.edits.inspectionDate;
    // The explicit size keeps zero bytes inside the data.
    download.rawBytes =
        QByteArray(received.data.data(), static_cast<qsizetype>(received.data.size()));
    download.end = EndOf(received);
    std::string_view records(received.data);
    // Removing more than the view holds is undefined, hence the min: a broken count block leaves
    // an empty view and no results.
    records.remove_prefix(std::min(records.size(), size_t{instrument::CountSize}));
    // Numbers start at 1. A partial record at the end is not decoded, but its bytes remain in
    // rawBytes.
    for (int32_t number = 1; records.size() >= instrument::TResultRecord::Size;
         ++number, records.remove_prefix(instrument::TResultRecord::Size)) {
        const instrument::TResultRecord record = instrument::DecodeResultRecord(records);
        download.results.push_back({number, record.Name(), record.Reading(), record.Decimals(),
                                    results::ValueText(record.Decimals(), record.Reading())});
    }
    return download;
}

results::ReportEdits EditsOf(const Download& download) {
    return {download.description, download.operatorName, download.inspectionDate};
}

results::Report ReportOf(const Download& download) {
    return results::BuildReport(std::string_view(download.rawBytes.constData(),
                                                 static_cast<size_t>(download.rawBytes.size())),
                                EditsOf(download));
}

}  // namespace archive
