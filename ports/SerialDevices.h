// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial devices present, as the system's device database (udev) knows
// them: built-in ports and USB adapters.
#include <string>
#include <vector>

namespace ports {

struct SerialDevice {
    std::string path;        // /dev/ttyUSB0
    std::string kernelName;  // ttyUSB0
    // The name that stays with the adapter whatever number it gets:
    // /dev/serial/by-id/...; empty for a built-in port.
    std::string stableName;
    std::string vendor;  // as the adapter or the USB database names them
    std::string model;
    std::string serial;
};

// In the order of the kernel names.
std::vector<SerialDevice> PresentSerialDevices();

}  // namespace ports
