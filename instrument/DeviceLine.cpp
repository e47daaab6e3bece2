// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/DeviceLine.h"

#include "instrument/TcpLine.h"

namespace instrument {

// The line in use is closed before active_ moves, since later calls, Close included, reach only
// the line chosen here.
int DeviceLine::OpenUnlessCancelled(const std::string& devicePath,
                                    const std::atomic<bool>* cancel) {
    active_->Close();
    active_ = IsNetworkDevice(devicePath) ? &network_ : &serial_;
    return active_->OpenUnlessCancelled(devicePath, cancel);
}

}  // namespace instrument
