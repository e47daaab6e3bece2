// How long a results download from the simulated instrument takes, set
// against what it cannot avoid: the time the bytes need on the line at
// 19200 baud, and the silence of IdlePollLimit empty reads that ends it.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "link/Exchange.h"
#include "link/PortAccess.h"
#include "link/PosixSerialDevice.h"
#include "platform/Application.h"
#include "results/Download.h"
#include "sim/Instrument.h"

namespace {

using Seconds = std::chrono::duration<double>;
constexpr int Runs = 3;
using Clock = std::chrono::steady_clock;

// A box would mean the download failed: say so and stop.
class FailingBoxes : public platform::MessageBoxes {
public:
    int Show(const platform::BoxRequest& request) override {
        throw std::runtime_error("message box during the download: " + request.text);
    }
};

class Com1 : public comm::PortSelection {
public:
    std::optional<std::string> SelectedPortName() const override { return "COM1"; }
};

class DiscardingView : public results::ReportView {
public:
    void ClearReport() override {}
    void AddReportLine(const std::string&) override {}
    void EnableResultCommands() override {}
};

std::vector<sim::Measurement> Readings(int count) {
    std::vector<sim::Measurement> readings;
    for (int i = 0; i < count; ++i)
        readings.push_back({"HB", static_cast<int16_t>(400 + i % 200), 1});
    return readings;
}

// The same empty reads the silence costs, without the program around them.
double RawSilenceSeconds(const std::string& slavePath) {
    comm::PosixSerialDevice device;
    const comm::HANDLE port = device.Open(slavePath);
    if (port == comm::INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + slavePath);
    comm::DCB state{};
    state.BaudRate = 19200;
    state.ByteSize = 8;
    device.SetState(port, state);
    uint8_t buffer[7];
    const auto start = Clock::now();
    for (int32_t i = 0; i < comm::IdlePollLimit; ++i) {
        if (::read(port, buffer, sizeof buffer) > 0)
            throw std::runtime_error("the line is not silent");
    }
    const double seconds = Seconds(Clock::now() - start).count();
    device.Close(port);
    return seconds;
}

struct Measured {
    double wall;
    double line;
    double rawSilence;
};

Measured DownloadFromSimulator(int records, std::FILE* diagnostics) {
    sim::Instrument instrument;
    instrument.SetResults(Readings(records));
    instrument.SetRate(sim::Instrument::DefaultRate);
    instrument.Start();
    ::setenv("VIRAN3K_COM1", instrument.SlavePath().c_str(), 1);

    comm::PosixSerialDevice device;
    comm::PortAccess port(device, diagnostics);
    Com1 selection;
    comm::Conversation conversation(port, selection);
    const results::ReportEdits edits;
    DiscardingView view;
    results::ResultTable table;
    results::Summary summary;

    const auto start = Clock::now();
    results::DownloadResults(conversation, edits, view, table, summary);
    const double wall = Seconds(Clock::now() - start).count();
    if (table.ResultCount != records)
        throw std::runtime_error("received " + std::to_string(table.ResultCount) + " of " +
                                 std::to_string(records) + " records");

    const double line = (4.0 + 7.0 * records) / sim::Instrument::DefaultRate;
    return {wall, line, RawSilenceSeconds(instrument.SlavePath())};
}

}  // namespace

int main() {
    FailingBoxes boxes;
    platform::Application().SetBoxes(&boxes);
    std::FILE* diagnostics = std::fopen("/dev/null", "w");
    try {
        std::printf("%8s %10s %10s %12s %8s\n", "records", "wall s", "line s", "raw tail s",
                    "ratio");
        for (const int records : {10, 200, 1000}) {
            // The best of a few runs: other work on the machine only ever
            // adds time, to the download and to the raw reads alike.
            Measured m = DownloadFromSimulator(records, diagnostics);
            for (int run = 1; run < Runs; ++run) {
                const Measured again = DownloadFromSimulator(records, diagnostics);
                m.wall = std::min(m.wall, again.wall);
                m.rawSilence = std::min(m.rawSilence, again.rawSilence);
            }
            std::printf("%8d %10.3f %10.3f %12.3f %8.3f\n", records, m.wall, m.line, m.rawSilence,
                        m.wall / (m.line + m.rawSilence));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "viran3k-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
