// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/PortMap.h"

#include <cstdlib>

namespace instrument {

std::string DevicePathFor(const std::string& portName) {
    if (portName.size() != 4 || portName.compare(0, 3, "COM") != 0 || portName[3] < '1' ||
        portName[3] > '4')
        return {};
    const std::string variable = "VIRAN3K_" + portName;
    if (const char* mapped = std::getenv(variable.c_str())) return mapped;
    return "/dev/ttyS" + std::string(1, static_cast<char>(portName[3] - 1));
}

}  // namespace instrument
