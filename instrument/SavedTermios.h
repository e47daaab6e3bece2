// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial line is left as it was found: other programs (a terminal
// emulator, a logger) may rely on the settings they gave the port, and this
// program sets it raw at 19200 baud. The settings are captured right after
// the port opens and put back, at once (TCSANOW), before it closes.
#include <termios.h>

namespace instrument {

class SavedTermios {
public:
    // Captures the descriptor's settings; Captured() is false when it has
    // none (not a terminal), and then nothing is restored.
    explicit SavedTermios(int fd);
    // Restores; the descriptor must still be open.
    ~SavedTermios() { Restore(); }
    SavedTermios(const SavedTermios&) = delete;
    SavedTermios& operator=(const SavedTermios&) = delete;

    bool Captured() const { return captured_; }
    const termios& Settings() const { return saved_; }
    // Puts the captured settings back now, once; true when they were put
    // back (errno tells why not). Later calls, and a capture that failed,
    // do nothing and give true.
    bool Restore();

private:
    int fd_;
    termios saved_{};
    bool captured_;
    bool restorePending_;
};

}  // namespace instrument
