// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/SerialLineKind.h"

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace instrument {

namespace {

// Tells serial lines from other descriptors in two steps. FactsOf asks the kernel about the
// descriptor, and Classify decides from those facts alone, without system calls.
constexpr unsigned FirstPtySlaveMajor = 136;
constexpr unsigned LastPtySlaveMajor = 143;
constexpr unsigned TtyAuxMajor = 5;  // /dev/tty, /dev/console, /dev/ptmx
constexpr unsigned TtyMajor = 4;     // virtual consoles below, 8250 ports from minor 64
constexpr unsigned FirstSerialMinor = 64;

}  // namespace

LineFacts FactsOf(int fd) {
    LineFacts facts;
    struct stat info {};
    // Device numbers identify a driver only for a character device; for the rest the facts keep
    // their defaults, which Classify takes as no line.
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return facts;
    facts.characterDevice = true;
    facts.major = major(info.st_rdev);
    facts.minor = minor(info.st_rdev);
    termios settings{};
    facts.terminal = tcgetattr(fd, &settings) == 0;
    serial_struct serial{};
    // Only the success of the call counts; the settings it returns are not used.
    facts.serialSettings = ioctl(fd, TIOCGSERIAL, &serial) == 0;
    const std::string device = "/sys/dev/char/" + std::to_string(facts.major) + ":" +
                               std::to_string(facts.minor) + "/device";
    facts.hardware = access(device.c_str(), F_OK) == 0;
    return facts;
}

// The order matters: consoles and the major 5 terminals are ruled out by number before the last
// test, which could otherwise let them in.
LineKind Classify(const LineFacts& facts) {
    if (!facts.characterDevice || !facts.terminal) return LineKind::NotALine;
    if (facts.major >= FirstPtySlaveMajor && facts.major <= LastPtySlaveMajor)
        return LineKind::PseudoTerminal;
    if (facts.major == TtyAuxMajor) return LineKind::NotALine;
    // Minor 63 is refused here, while minor 64 goes on to the last test.
    if (facts.major == TtyMajor && facts.minor < FirstSerialMinor) return LineKind::NotALine;
    return facts.serialSettings || facts.hardware ? LineKind::SerialPort : LineKind::NotALine;
}

}  // namespace instrument
