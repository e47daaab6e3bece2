// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/SavedTermios.h"

namespace instrument {

// The capture runs in the initializer list and relies on member order: saved_ is zeroed before
// tcgetattr fills it, and captured_ is set before restorePending_ copies it.
SavedTermios::SavedTermios(int fd)
    : fd_(fd), captured_(tcgetattr(fd, &saved_) == 0), restorePending_(captured_) {}

bool SavedTermios::Restore() {
    if (!restorePending_) return true;
    // Cleared before the attempt, so the destructor does not repeat a restore that failed.
    restorePending_ = false;
    return tcsetattr(fd_, TCSANOW, &saved_) == 0;
}

}  // namespace instrument
