// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/CommandLine.h"

#include <array>
#include <utility>

#include "sim/DemoMemory.h"
#include "sim/MeasurementFile.h"
#include "sim/ParseInteger.h"
#include "sim/ScaleFile.h"
#include "sim/Transmit.h"

namespace sim {

namespace {

// Turns the argument strings into an Options value and, from that, builds the memory the
// instrument starts with. ParseCommandLine walks the arguments once from left to right and hands
// each --fault value to ApplyFault, which edits the Faults inside the options; a single-valued
// option given twice keeps its last value. Numbers pass through ParseNumber, which puts the name
// of the option or fault into its error, and a bad argument is thrown as UsageError. No file is
// opened while parsing: that waits for MemoryFor, so a wrong option shows before any file is read.
constexpr std::size_t MaxStaleBytes = 4096;

// A decimal number, or a hexadecimal one after "0x".
template <typename Number>
Number ParseNumber(std::string_view text, std::string_view what) {
    // The prefix only chooses the base: "0x15" leaves the digits "15" in base 16, that is 21,
    // while "15" alone is fifteen. It is looked for at the very start, so a sign before it leaves
    // the text in base 10.
    int base = 10;
    std::string_view digits = text;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    }
    const auto value = ParseInteger<Number>(digits, base);
    // Quotes text rather than digits, which may have lost its "0x" by now.
    if (!value)
        throw UsageError(std::string(what) + ": \"" + std::string(text) +
                         "\" is out of range or no number");
    return *value;
}

// Four bytes as eight hexadecimal digits, "410A4200" for 'A', LF, 'B', 0.
std::array<uint8_t, 4> ParseNameBytes(std::string_view hex) {
    std::array<uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A wrong length gives nothing on the first turn already, before substr could run past the
        // end. With "410A4200", i = 1 takes the digits "0A" and stores 10.
        const auto byte = hex.size() == 2 * bytes.size()
                              ? ParseInteger<uint8_t>(hex.substr(2 * i, 2), 16)
                              : std::nullopt;
        if (!byte)
            throw UsageError("name: \"" + std::string(hex) + "\" is not 8 hexadecimal digits");
        bytes[i] = *byte;
    }
    return bytes;
}

// Only a missing '=' counts as a missing argument. "count=" passes here with an empty view and is
// left to the parser of the value. The view returned points into the caller's fault text.
std::string_view Require(const std::optional<std::string_view>& argument, std::string_view fault) {
    if (!argument) throw UsageError("--fault " + std::string(fault) + " needs =ARG");
    return *argument;
}

}  // namespace

// Faults not named keep their values, so repeated calls add up. A value is parsed and checked
// before it is assigned, so a call that throws leaves faults as it was.
void ApplyFault(Faults& faults, std::string_view fault) {
    // Splits at the first '='. Without one, equals is npos, and substr(0, npos) takes the whole
    // text as the name.
    const std::size_t equals = fault.find('=');
    const std::string_view name = fault.substr(0, equals);
    std::optional<std::string_view> argument;
    if (equals != std::string_view::npos) argument = fault.substr(equals + 1);
    // The faults that are plain on switches, each with the member it sets, so that one loop both
    // sets them and refuses an argument. "echo=" is refused too, since its argument is there,
    // though empty.
    const std::pair<std::string_view, bool Faults::*> switches[] = {{"no-reply", &Faults::noReply},
                                                                    {"echo", &Faults::echoCommand},
                                                                    {"endless", &Faults::endless}};
    for (const auto& [switchName, member] : switches) {
        if (name != switchName) continue;
        if (argument) throw UsageError("--fault " + std::string(name) + " takes no argument");
        faults.*member = true;
        return;
    }
    if (name == "wrong-reply") {
        // The one fault whose argument may be left out; the default '?' is none of the
        // instrument's reply bytes.
        faults.wrongReply = argument ? ParseNumber<uint8_t>(*argument, name) : uint8_t{'?'};
    } else if (name == "reply-delay") {
        faults.replyDelayMs = ParseNumber<unsigned>(Require(argument, name), name);
    } else if (name == "byte-pause") {
        faults.bytePauseMs = ParseNumber<unsigned>(Require(argument, name), name);
    } else if (name == "count") {
        faults.countOverride = ParseNumber<int32_t>(Require(argument, name), name);
    } else if (name == "count-bytes") {
        const auto bytes = ParseNumber<unsigned>(Require(argument, name), name);
        // All four bytes would be a whole count and no fault, so 3 is the most that still cuts it
        // short; 0 sends the reply byte and no count.
        if (bytes > 3) throw UsageError("count-bytes: at most 3 of the 4 count bytes can be sent");
        faults.countBytes = bytes;
    } else if (name == "silence-after") {
        faults.silenceAfter = ParseNumber<std::size_t>(Require(argument, name), name);
    } else if (name == "hang-up-after") {
        faults.hangUpAfter = ParseNumber<std::size_t>(Require(argument, name), name);
    } else if (name == "decimals") {
        faults.decimalsOverride = ParseNumber<uint8_t>(Require(argument, name), name);
    } else if (name == "name") {
        faults.nameOverride = ParseNameBytes(Require(argument, name));
    } else if (name == "record-pause") {
        faults.recordPauseMs = ParseNumber<unsigned>(Require(argument, name), name);
    } else if (name == "stale") {
        const auto bytes = ParseNumber<std::size_t>(Require(argument, name), name);
        // 4096 itself is accepted, 4097 throws.
        if (bytes > MaxStaleBytes)
            throw UsageError("stale: at most 4096 bytes, so that they fit on the line");
        faults.staleBytes = bytes;
    } else {
        throw UsageError("unknown fault \"" + std::string(name) + "\"");
    }
}

Options ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    // Options that take values move i on inside the body, so that the loop's own step lands on the
    // next option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like: "--results --fast" makes "--fast" the
        // file name. It moves i by reference, while arg still refers to the option itself and can
        // name it in the error.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after --help still throws.
            options.help = true;
        } else if (arg == "--demo") {
            // The demo set is what the instrument holds unless files replace it.
        } else if (arg == "--results") {
            options.resultsFile = value();
        } else if (arg == "--scales") {
            // Remembers where the first file name would stand; if the loop takes none, i + 1 is
            // still there. For "--scales a.sc b.sc --fast" at i = 0, first is 1 and i ends at 2,
            // so the next turn sees "--fast". Only a leading "--" ends the run of names. A further
            // --scales adds to the list.
            const std::size_t first = i + 1;
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                options.scaleFiles.push_back(args[++i]);
            if (i + 1 == first) throw UsageError("--scales needs at least one file");
        } else if (arg == "--rate") {
            options.rate = ParseNumber<unsigned>(value(), "--rate");
            // 0 passes and means no pacing, the same value --fast stores; of the two options the
            // later one wins.
            if (options.rate > MaxRate)
                throw UsageError("--rate: at most 1000000 bytes per second; use --fast");
        } else if (arg == "--fast") {
            options.rate = 0;
        } else if (arg == "--fault") {
            ApplyFault(options.faults, value());
        } else if (arg == "--link") {
            options.link = value();
        } else if (arg == "--tcp") {
            // Read as unsigned rather than uint16_t, so that 70000 gets the message about ports;
            // after the check the cast can lose nothing.
            const unsigned port = ParseNumber<unsigned>(value(), "--tcp");
            if (port > 65535) throw UsageError("--tcp: a port number is at most 65535");
            options.tcpPort = static_cast<uint16_t>(port);
        } else {
            throw UsageError("unknown argument \"" + arg + "\"");
        }
    }
    return options;
}

// Results and scales are replaced independently: with only a results file, the demo scales stay.
Memory MemoryFor(const Options& options) {
    Memory memory = DemoMemory();
    if (options.resultsFile) memory.results = LoadMeasurements(*options.resultsFile);
    if (!options.scaleFiles.empty()) {
        // Cleared first, or demo scales whose names no file uses would remain among the loaded
        // ones. The files are stored in the order given, which decides which of two scales of one
        // name is kept.
        memory.scales.clear();
        for (const std::string& path : options.scaleFiles)
            StoreScale(memory.scales, LoadScaleFile(path));
    }
    return memory;
}

// The defaults, limits and fault names are spelled out in the text, not taken from the constants,
// so a change to the parsing above has to be made here as well.
std::string HelpText() {
    return R"(Usage: viran3k-sim [OPTION]...
Plays a VIRAN-3K hardness tester on a pseudo-terminal. The first line on
standard output is the path of the port to open (19200 8N1; the speed is not
enforced). Runs until SIGINT or SIGTERM, then lets the program read what was
already sent and closes the line.

Commands answered: 'Q' (results), 0x15 (read scales), ')' (write a scale).

Memory:
  --demo            a dozen HB/HRC readings and the scales HB, HRC, HV
                    (the default for whatever no file gives)
  --results FILE    measurements, UTF-8 text, one per line:
                      NAME READING DECIMALS   e.g. "HRC 455 1" (shown 45.5)
                      READING DECIMALS        (empty name)
                    names up to 4 Windows-1251 characters, READING
                    -32768..32767, DECIMALS 0..255 (above 2 is faulty);
                    '#' starts a comment line
  --scales FILE...  scale files (.sc, CR LF or LF lines); repeatable; a later
                    scale replaces an earlier one of the same name

Line:
  --rate N          bytes per second (default 1920, that is 19200 baud);
                    0 sends at once
  --fast            the same as --rate 0
  --link PATH       also make PATH a symbolic link to the port (replaces an
                    existing link there, never another file; removed at exit)
  --tcp PORT        serve the line as a raw TCP serial device server on
                    127.0.0.1:PORT (0: a free port), one connection at a
                    time; the first line on standard output is then
                    tcp://127.0.0.1:PORT instead of the path

Faults (--fault NAME[=ARG], repeatable; numbers decimal or 0x hex):
  no-reply          answer nothing
  echo              send the command byte back instead of the reply
  wrong-reply[=B]   send byte B (default '?') instead of the reply
  reply-delay=MS    wait MS milliseconds before the reply
  byte-pause=MS     every byte on its own, MS milliseconds apart
  count=N           results: send the count N whatever the records
  count-bytes=K     results: send only K (0..3) count bytes, then silence
  silence-after=N   fall silent after N data bytes (after the reply; the
                    results' count bytes included)
  hang-up-after=N   hang up after N data bytes, once the program has read
                    them; the line is then gone
  decimals=B        results: byte B as the decimals of every record
  name=HEX          the 4 name bytes of every result and scale sent, as 8
                    hex digits (e.g. 410A4200: 'A', LF, 'B', 0)
  record-pause=MS   pause MS milliseconds before every record after the
                    first (each 7-byte result, each 76-byte scale)
  endless           after the records held, send them again and again until
                    the program lets go of the port, sends anything, leaves
                    the line full for 5 s, silence-after or hang-up-after
                    cut it, or the simulator stops; --fast sends it at the
                    pseudo-terminal's own speed
  stale=N           put N (up to 4096) bytes 'x' on the line at start and
                    after every conversation once the program has let go of
                    the port, to wait unread before its next reply

  -h, --help        this text
)";
}

}  // namespace sim
