// SPDX-License-Identifier: GPL-3.0-or-later
// How long a results download from the simulated instrument takes, set
// against what it cannot avoid: the time the bytes need on the line at
// 19200 baud, and the quiet window after the last byte that tells the end.
// Also how much of a processor the program spends meanwhile.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "instrument/DiagnosticLines.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "results/Report.h"
#include "sim/Instrument.h"

namespace {

using Seconds = std::chrono::duration<double>;
using Clock = std::chrono::steady_clock;
constexpr int Runs = 3;

std::vector<sim::Measurement> Readings(int count) {
    std::vector<sim::Measurement> readings;
    for (int i = 0; i < count; ++i)
        readings.push_back({"HB", static_cast<int16_t>(400 + i % 200), 1});
    return readings;
}

// Processor time of this process's own thread, which runs the download;
// the simulator's thread is not the program's.
double ThreadCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Measured {
    double wall;
    double cpu;
};

Measured DownloadFromSimulator(int records, std::FILE* diagnostics) {
    sim::Instrument simulator;
    simulator.SetResults(Readings(records));
    simulator.SetRate(sim::Instrument::DefaultRate);
    simulator.Start();
    ::setenv("VIRAN3K_COM1", simulator.SlavePath().c_str(), 1);

    instrument::PosixSerialLine port;
    instrument::DiagnosticLines shown(diagnostics);
    instrument::SteadyClock clock;
    instrument::Instrument tester(port, shown, clock);

    const double cpuBefore = ThreadCpuSeconds();
    const auto start = Clock::now();
    const instrument::ResultsDownload download = tester.ReadResults("COM1");
    const double wall = Seconds(Clock::now() - start).count();
    const double cpu = ThreadCpuSeconds() - cpuBefore;
    const results::Report report = results::BuildReport(download.data, {});
    if (report.table.ResultCount != records)
        throw std::runtime_error("received " + std::to_string(report.table.ResultCount) + " of " +
                                 std::to_string(records) + " records");
    return {wall, cpu};
}

}  // namespace

int main() {
    std::FILE* diagnostics = std::fopen("/dev/null", "w");
    const double window = Seconds(instrument::DefaultQuietWindow).count();
    try {
        std::printf("%8s %9s %9s %9s %8s %10s\n", "records", "wall s", "line s", "window s",
                    "ratio", "cpu/wall");
        for (const int records : {10, 200, 1000}) {
            // The best of a few runs: other work on the machine only ever
            // adds time.
            Measured best = DownloadFromSimulator(records, diagnostics);
            for (int run = 1; run < Runs; ++run) {
                const Measured again = DownloadFromSimulator(records, diagnostics);
                if (again.wall < best.wall) best = again;
            }
            const double line = (4.0 + 7.0 * records) / sim::Instrument::DefaultRate;
            std::printf("%8d %9.3f %9.3f %9.3f %8.3f %10.4f\n", records, best.wall, line, window,
                        best.wall / (line + window), best.cpu / best.wall);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "viran3k-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
