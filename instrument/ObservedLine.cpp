// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/ObservedLine.h"

#include <cerrno>

namespace instrument {

// Passes each step on to the wrapped line, then tells the observer and returns the line's own
// result unchanged. Both ways of opening meet here, as Open calls this with a null cancel flag. A
// cancelled open is reported neither as opened nor as failed.
int ObservedLine::OpenUnlessCancelled(const std::string& devicePath,
                                      const std::atomic<bool>* cancel) {
    const int error = line_.OpenUnlessCancelled(devicePath, cancel);
    // The operator's cancel is no failure of the port.
    if (error == ECANCELED) return error;
    if (error != 0)
        observer_.OpenFailed();
    else
        observer_.Opened(line_.Descriptor());
    return error;
}

int ObservedLine::Configure(const LineSettings& settings) {
    const int error = line_.Configure(settings);
    // Told on success and failure alike, so the observer has to look at the error.
    observer_.Configured(error);
    return error;
}

Transfer ObservedLine::Write(const uint8_t* data, size_t size, std::chrono::milliseconds limit) {
    const Transfer done = line_.Write(data, size, limit);
    observer_.Wrote(done);
    return done;
}

Transfer ObservedLine::Read(uint8_t* buffer, size_t size) {
    const Transfer done = line_.Read(buffer, size);
    observer_.ReadSome(done);
    return done;
}

void ObservedLine::Close() {
    line_.Close();
    observer_.Closed();
}

}  // namespace instrument
