// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What kind of line a descriptor is, so that only a line the instrument can
// be on is talked to: a port name mapped to the wrong device must not send
// commands into a console or a terminal.
//
// How it is told, from fstat and the kernel, never from the name:
// - a pseudo-terminal's slave side (the simulator and the tests use them)
//   is a character device of major 136..143 (the Unix98 pty slaves, the
//   /dev/pts/N files);
// - the controlling terminal /dev/tty, /dev/console and the pty master
//   /dev/ptmx (major 5) and the virtual consoles /dev/tty0../dev/tty63
//   (major 4, minor below 64) are never lines, whatever they lead to;
// - any other terminal is a serial port when the kernel keeps serial
//   settings for it (ioctl TIOCGSERIAL succeeds: 8250 ports, USB
//   adapters, CDC ACM) or when sysfs shows hardware behind it
//   (/sys/dev/char/MAJOR:MINOR/device, the same as /sys/class/tty/NAME/device);
// - anything else (a file, /dev/null, a socket) is not a line.
namespace instrument {

enum class LineKind { SerialPort, PseudoTerminal, NotALine };

// What the decision rests on, gathered by FactsOf.
struct LineFacts {
    bool characterDevice = false;
    unsigned major = 0;
    unsigned minor = 0;
    bool terminal = false;        // tcgetattr succeeds
    bool serialSettings = false;  // ioctl TIOCGSERIAL succeeds
    bool hardware = false;        // /sys/dev/char/MAJOR:MINOR/device exists
};

LineFacts FactsOf(int fd);
LineKind Classify(const LineFacts& facts);
inline LineKind LineKindOf(int fd) {
    return Classify(FactsOf(fd));
}

// A serial port or a pseudo-terminal.
inline bool IsSerialLine(int fd) {
    return LineKindOf(fd) != LineKind::NotALine;
}

}  // namespace instrument
