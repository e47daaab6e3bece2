// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of viran3k-sim.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Faults.h"
#include "sim/Instrument.h"
#include "sim/Memory.h"

namespace sim {

struct Options {
    bool help = false;
    std::optional<std::string> resultsFile;
    std::vector<std::string> scaleFiles;
    unsigned rate = Instrument::DefaultRate;
    Faults faults;
    std::optional<std::string> link;
    // Serve the line on this loopback TCP port (0: one the system picks).
    std::optional<uint16_t> tcpPort;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `args` without the program name. Throws UsageError.
Options ParseCommandLine(const std::vector<std::string>& args);

// Switches on one fault given as NAME or NAME=ARG (see HelpText). Throws
// UsageError.
void ApplyFault(Faults& faults, std::string_view fault);

// What the instrument holds: the demo set, with its results or its scales
// replaced by those of the files given. Throws the loaders' errors.
Memory MemoryFor(const Options& options);

std::string HelpText();

}  // namespace sim
