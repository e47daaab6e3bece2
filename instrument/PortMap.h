// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which device each of the port names COM1 ... COM4 stands for.
#include <array>
#include <optional>
#include <string>

namespace instrument {

inline constexpr int PortCount = 4;

// The devices the user chose for COM1 ... COM4, in that order; an empty
// entry leaves the port its default.
using ChosenDevices = std::array<std::string, PortCount>;

// 1 ... 4 for "COM1" ... "COM4", 0 for any other name.
int PortNumber(const std::string& portName);
// "COM1" ... "COM4" for 1 ... 4.
std::string PortName(int number);
// The variable that overrides the port's device: VIRAN3K_COM1 ... VIRAN3K_COM4.
std::string EnvironmentVariableFor(const std::string& portName);
// The device the environment sets for the port, if it sets one.
std::optional<std::string> EnvironmentDeviceFor(const std::string& portName);
// /dev/ttyS0 ... /dev/ttyS3.
std::string DefaultDeviceFor(const std::string& portName);

// The device behind a port name: the environment's variable first, then the
// user's choice, then the default. Any other name has none (empty).
std::string DevicePathFor(const std::string& portName, const ChosenDevices& chosen = {});

}  // namespace instrument
