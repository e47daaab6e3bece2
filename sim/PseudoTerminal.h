// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's end of the serial line: the master side of a
// pseudo-terminal whose slave side the program opens as its port.
//
// The terminal keeps a slave descriptor of its own for its whole life, so
// that the line survives the program closing its port between
// conversations (with no slave open the master reads EIO, and the next
// open would find the line gone). It is set raw at once: no echo and no CR
// translation even before the program configures the port. It never takes
// a lock, which is the program's way of holding the port.
#include <cstddef>
#include <string>

namespace sim {

class PseudoTerminal {
public:
    // Opens the master (non-blocking) and the slave; throws std::system_error.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int Master() const { return master_; }
    const std::string& SlavePath() const { return slavePath_; }

    // Bytes sent that the program has not read yet, including those still
    // on their way to the slave's queue.
    std::size_t UnreadBySlave() const;
    // Whether someone holds the port the way the program does (TIOCEXCL).
    bool HeldExclusively() const;
    // Drops what the program has not read, as a closed port would have.
    void DiscardUnread();
    // Hangs up: the program then reads end of file. Unread bytes are lost.
    void Close();
    bool IsOpen() const { return master_ >= 0; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace sim
