// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The devices the user chose for COM1 ... COM4, kept in the user's
// configuration (viran3k/viran3k.conf under $XDG_CONFIG_HOME, ~/.config by
// default), so that the program finds them however it was started.
#include <string>

#include "instrument/PortMap.h"

namespace ports {

instrument::ChosenDevices LoadChosenDevices();
// False when the configuration could not be written.
bool SaveChosenDevices(const instrument::ChosenDevices& chosen);

// The device behind a port name now: the environment's VIRAN3K_COMn first,
// then the user's choice, then /dev/ttyS0 ... /dev/ttyS3.
std::string DevicePathFor(const std::string& portName);

}  // namespace ports
