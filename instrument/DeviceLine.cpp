// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/DeviceLine.h"

#include "instrument/TcpLine.h"

namespace instrument {

int DeviceLine::Open(const std::string& devicePath) {
    active_->Close();
    active_ = IsNetworkDevice(devicePath) ? &network_ : &serial_;
    return active_->Open(devicePath);
}

}  // namespace instrument
