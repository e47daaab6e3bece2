// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the instrument's answer to the results command, read
// by the program's own conversation over a fake line on a clock of its own.
//
// The first byte chooses the reply and the ending: bit 0 clear stands for
// the expected reply, set sends the next byte as the reply as it is; bit 1
// hangs the line up 100 ms after the last piece. The rest arrives in
// pieces: each piece is headed by one byte whose low nibble is the piece's
// length less one and whose high nibble the pause before it in steps of
// 37 ms, so records come whole, split, in bursts and with pauses, and a
// pause of 14 steps or more (over the quiet window) ends the download.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "instrument/DiagnosticLines.h"
#include "instrument/Instrument.h"
#include "instrument/ResultRecord.h"
#include "results/Report.h"
#include "results/ReportTexts.h"
#include "tests/support/FakeSerialLine.h"

namespace {

using Ms = std::chrono::milliseconds;

constexpr Ms PauseStep{37};
constexpr Ms HangUpAfterLastPiece{100};

void Check(bool condition) {
    if (!condition) std::abort();
}

// The diagnostic lines of one run, kept in memory.
class Diagnostics {
public:
    Diagnostics() : file_(::open_memstream(&text_, &size_)) { Check(file_ != nullptr); }
    ~Diagnostics() {
        std::fclose(file_);
        std::free(text_);
    }
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    std::FILE* File() const { return file_; }
    size_t LinesReading(const std::string& line) {
        std::fflush(file_);
        const std::string all = "\n" + std::string(text_, size_);
        size_t found = 0;
        for (size_t at = all.find("\n" + line + "\n"); at != std::string::npos;
             at = all.find("\n" + line + "\n", at + 1))
            ++found;
        return found;
    }

private:
    char* text_ = nullptr;
    size_t size_ = 0;
    std::FILE* file_;
};

// The line as the instrument would load it, and what the program must take.
struct Script {
    bool expectedReply = true;
    bool hangsUp = false;
    std::string taken;  // every data byte before the first silence
    bool silenced = false;
};

Script Load(const uint8_t* data, size_t size, FakeSerialLine& fake) {
    Script script;
    size_t at = 1;
    uint8_t reply = '[';
    if (data[0] & 1) reply = data[at++];
    script.expectedReply = reply == '[';
    script.hangsUp = (data[0] & 2) != 0;
    Ms time(1);
    fake.ArriveAt(time, {reply});
    while (at < size) {
        const uint8_t header = data[at++];
        const size_t length = std::min<size_t>(size - at, (header & 0x0F) + 1u);
        if (length == 0) break;  // a header with nothing after it
        const Ms pause = PauseStep * (header >> 4);
        time += pause;
        fake.ArriveAt(time, std::vector<uint8_t>(data + at, data + at + length));
        if (pause >= instrument::DefaultQuietWindow) script.silenced = true;
        if (!script.silenced) script.taken.append(data + at, data + at + length);
        at += length;
    }
    if (script.hangsUp) fake.hangUpAt = time + HangUpAfterLastPiece;
    return script;
}

void CheckReport(const std::string& data) {
    const results::Report report = results::BuildReport(data, {});
    const size_t records =
        data.size() < instrument::CountSize ? 0 : (data.size() - instrument::CountSize) / 7;
    Check(report.table.ResultCount == static_cast<int32_t>(records));
    Check(report.table.ResultLines.size() == records);
    // With the edits empty the result lines start at line 9 and the average
    // label follows the last of them: one line shown per record.
    const auto& lines = report.lines;
    Check(lines.size() > 9 + records && lines[9 + records] == results::AverageLabel());
    for (size_t k = 0; k < records; ++k) Check(lines[9 + k] == report.table.ResultLines[k]);
    Check((records == 0) == (report.summary.AverageText == "-"));
    Check((data.size() < instrument::CountSize) == (report.summary.CountText == "-"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || (size < 2 && (data[0] & 1))) return 0;
    FakeClock clock;
    FakeSerialLine fake(clock);
    const Script script = Load(data, size, fake);
    Diagnostics diagnostics;
    instrument::DiagnosticLines shown(diagnostics.File());
    instrument::Instrument tester(fake, shown, clock);
    instrument::Watch watch;

    const instrument::ResultsDownload download = tester.ReadResults("COM1", &watch);

    Check(fake.closes == 1);
    Check(fake.written == std::vector<uint8_t>{'Q'});
    // No read reaches beyond the block being received.
    Check(fake.largestRead <= instrument::TResultRecord::Size);
    if (!script.expectedReply) {
        Check(download.start.outcome == instrument::ExchangeOutcome::NoConnection);
        Check(download.data.empty() && fake.delivered == 1);
        return 0;
    }
    Check(download.start.outcome == instrument::ExchangeOutcome::Connected);
    Check(download.data == script.taken);
    const bool hungUp = script.hangsUp && !script.silenced;
    Check(download.end == (hungUp ? instrument::DataEnd::HangUp : instrument::DataEnd::Silence));
    Check(diagnostics.LinesReading("INVALID_ReadFile!") == (hungUp ? 1u : 0u));
    Check(fake.delivered == 1 + download.data.size());

    const std::optional<int32_t> count = instrument::AnnouncedCount(download.data);
    Check(watch.announced == (count ? *count : -1));
    Check(watch.bytes == download.data.size());
    Check(watch.records ==
          (count ? (download.data.size() - instrument::CountSize) / instrument::TResultRecord::Size
                 : 0));
    CheckReport(download.data);
    return 0;
}
