// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-sim: the simulated instrument as a program of its own, for
// trying the companion program by hand and for scripted benchmarks.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "sim/CommandLine.h"
#include "sim/Instrument.h"
#include "sim/TcpBridge.h"

namespace {

// A link is only ever made over nothing or over another link.
bool MakeLink(const std::string& link, const std::string& target) {
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, error)))
        std::filesystem::remove(link, error);
    std::filesystem::create_symlink(target, link, error);
    if (error) std::cerr << "viran3k-sim: cannot link " << link << ": " << error.message() << '\n';
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken with sigwait below; blocked before any thread exists so that
    // the service thread never receives them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    sim::Options options;
    try {
        options = sim::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const sim::UsageError& error) {
        std::cerr << "viran3k-sim: " << error.what() << "\nTry viran3k-sim --help.\n";
        return 2;
    }
    if (options.help) {
        std::cout << sim::HelpText();
        return 0;
    }

    sim::Instrument instrument;
    try {
        const sim::Memory memory = sim::MemoryFor(options);
        instrument.SetResults(memory.results);
        instrument.SetScales(memory.scales);
        instrument.SetRate(options.rate);
        instrument.SetFaults(options.faults);
        instrument.SetLog(
            [](const std::string& line) { std::cerr << "viran3k-sim: " << line << std::endl; });
        instrument.Start();
    } catch (const std::exception& error) {
        std::cerr << "viran3k-sim: " << error.what() << '\n';
        return 1;
    }
    // The link is in place by the time anyone reads the path.
    const std::string path = instrument.SlavePath();
    if (options.link && !MakeLink(*options.link, path)) return 1;
    std::unique_ptr<sim::TcpBridge> server;
    if (options.tcpPort) {
        try {
            server = std::make_unique<sim::TcpBridge>(path, *options.tcpPort);
        } catch (const std::exception& error) {
            std::cerr << "viran3k-sim: " << error.what() << '\n';
            return 1;
        }
    }
    std::cout << (server ? server->Address() : path) << std::endl;

    int signal = 0;
    sigwait(&endSignals, &signal);
    server.reset();
    instrument.Stop();
    if (options.link) {
        std::error_code ignored;
        std::filesystem::remove(*options.link, ignored);
    }
    return 0;
}
