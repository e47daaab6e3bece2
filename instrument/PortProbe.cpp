// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/PortProbe.h"

#include <cerrno>

#include "instrument/PortLock.h"
#include "instrument/TcpLine.h"

namespace instrument {

// Builds the account of a failed open; a lock holder is looked up only for EBUSY on a serial
// device, and 0 means none was found.
PortProbe FailedOpen(const std::string& device, int error) {
    PortProbe probe{device, error};
    if (error == EBUSY && !IsNetworkDevice(device))
        probe.holder = PortLock::HolderOf(device).value_or(0);
    return probe;
}

}  // namespace instrument
