// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace instrument {

// The device behind a port name: VIRAN3K_COM1 ... VIRAN3K_COM4 each replace
// one of the defaults /dev/ttyS0 ... /dev/ttyS3. Any other name has none.
std::string DevicePathFor(const std::string& portName);

}  // namespace instrument
