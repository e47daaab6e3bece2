// Arbitrary bytes as the instrument's answer to the results command.
//
// The first byte chooses the reply: an even byte stands for the expected
// reply, an odd one sends the next byte as the reply as it is. The rest
// arrives in pieces: each piece is headed by one byte whose low nibble is
// the piece's length less one and whose high nibble the number of empty
// reads before it, so records come whole, split and interleaved with pauses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/Exchange.h"
#include "platform/Application.h"
#include "results/Download.h"
#include "results/ReportTexts.h"
#include "tests/results/RecordingView.h"

namespace {

class AnyBox : public platform::MessageBoxes {
public:
    int Show(const platform::BoxRequest&) override { return platform::IDOK; }
};

class Com1 : public comm::PortSelection {
public:
    std::optional<std::string> SelectedPortName() const override { return "COM1"; }
};

// The instrument's side of the line: pieces of bytes that become readable
// at given read calls. Cheap per read, since every run ends in a silence of
// hundreds of thousands of empty reads. Refuses any read larger than the
// largest block the download asks for, so no read can reach beyond the
// record being received.
class ScriptedLine : public comm::SerialDevice {
public:
    void Add(uint64_t readNumber, const uint8_t* bytes, size_t length) {
        bytes_.insert(bytes_.end(), bytes, bytes + length);
        arrivals_.push_back({readNumber, bytes_.size()});
    }
    size_t Size() const { return bytes_.size(); }

    comm::HANDLE Open(const std::string&) override { return 7; }
    bool SetState(comm::HANDLE, const comm::DCB&) override { return true; }
    bool SetTimeouts(comm::HANDLE, const comm::COMMTIMEOUTS&) override { return true; }
    bool Write(comm::HANDLE, const uint8_t*, uint32_t size, uint32_t& written) override {
        written = size;
        return true;
    }
    bool Read(comm::HANDLE, uint8_t* buffer, uint32_t size, uint32_t& read) override {
        if (size == 0 || size > 7) std::abort();
        ++reads_;
        while (next_ < arrivals_.size() && arrivals_[next_].readNumber <= reads_)
            available_ = arrivals_[next_++].end;
        read = static_cast<uint32_t>(std::min<size_t>(size, available_ - consumed_));
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(consumed_), read, buffer);
        consumed_ += read;
        return true;
    }
    void Close(comm::HANDLE) override { ++closes; }

    int closes = 0;

private:
    struct Arrival {
        uint64_t readNumber;
        size_t end;  // bytes readable from then on
    };
    std::vector<uint8_t> bytes_;
    std::vector<Arrival> arrivals_;
    size_t next_ = 0, available_ = 0, consumed_ = 0;
    uint64_t reads_ = 0;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AnyBox boxes;
    static std::FILE* diagnostics = std::fopen("/dev/null", "w");
    platform::Application().SetBoxes(&boxes);
    if (size == 0) return 0;

    ScriptedLine device;
    size_t at = 1;
    const bool expectedReply = data[0] % 2 == 0;
    uint8_t reply = '[';
    if (!expectedReply) {
        if (size < 2) return 0;
        reply = data[at++];
    }
    device.Add(1, &reply, 1);

    uint64_t read = 2;
    while (at < size) {
        const uint8_t header = data[at++];
        const size_t length = std::min<size_t>(size - at, (header & 0x0F) + 1u);
        read += header >> 4;
        device.Add(read++, data + at, length);
        at += length;
    }
    const size_t dataBytes = device.Size() - 1;

    comm::PortAccess port(device, diagnostics);
    Com1 selection;
    comm::Conversation conversation(port, selection);
    RecordingView view;
    results::ReportEdits edits{"", "", ""};
    results::ResultTable table{{"earlier"}, 1};
    results::Summary summary{"earlier", "earlier"};
    results::DownloadResults(conversation, edits, view, table, summary);

    Check(device.closes == 1);
    if (reply != '[') {
        Check(view.clears == 0 && table.ResultCount == 1 && summary.CountText == "earlier");
        return 0;
    }
    // No pause reaches the silence, so every complete record is taken.
    const size_t records = dataBytes < 4 ? 0 : (dataBytes - 4) / 7;
    Check(table.ResultCount == static_cast<int32_t>(records));
    Check(table.ResultLines.size() == records);
    // With the edits empty the result lines start at line 9 and the average
    // label follows the last of them: one line shown per record.
    Check(view.lines.size() > 9 + records && view.lines[9 + records] == results::AverageLabel());
    for (size_t k = 0; k < records; ++k) Check(view.lines[9 + k] == table.ResultLines[k]);
    Check((records == 0) == (summary.AverageText == "-"));
    Check((dataBytes < 4) == (summary.CountText == "-"));
    return 0;
}
