// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/PortMap.h"

#include <cstdlib>

namespace instrument {

// Turns a port name into a device path. Device lookups pass through this check first, and a name
// it rejects gets no device. For "COM3" the number is 3, the user's choice is entry 2 and the
// default is /dev/ttyS2.
int PortNumber(const std::string& portName) {
    if (portName.size() != 4 || portName.compare(0, 3, "COM") != 0 || portName[3] < '1' ||
        portName[3] > '0' + PortCount)
        return 0;
    return portName[3] - '0';
}

std::string PortName(int number) {
    return "COM" + std::to_string(number);
}

std::string EnvironmentVariableFor(const std::string& portName) {
    return "VIRAN3K_" + portName;
}

std::optional<std::string> EnvironmentDeviceFor(const std::string& portName) {
    if (PortNumber(portName) == 0) return std::nullopt;
    const char* mapped = std::getenv(EnvironmentVariableFor(portName).c_str());
    if (!mapped) return std::nullopt;
    return std::string(mapped);
}

std::string DefaultDeviceFor(const std::string& portName) {
    const int number = PortNumber(portName);
    if (number == 0) return {};
    return "/dev/ttyS" + std::to_string(number - 1);
}

std::string DevicePathFor(const std::string& portName, const ChosenDevices& chosen) {
    const int number = PortNumber(portName);
    if (number == 0) return {};
    // A variable that is set but empty still counts as set: the result is then an empty path, and
    // neither the choice nor the default is consulted.
    if (auto mapped = EnvironmentDeviceFor(portName)) return *mapped;
    if (!chosen[number - 1].empty()) return chosen[number - 1];
    return DefaultDeviceFor(portName);
}

}  // namespace instrument
