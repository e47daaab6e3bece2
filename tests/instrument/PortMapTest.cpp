// SPDX-License-Identifier: GPL-3.0-or-later
// Where a port name leads: the environment's variable, then the user's
// choice, then the built-in port.
#include <gtest/gtest.h>

#include <cstdlib>

#include "instrument/PortMap.h"

namespace {

using instrument::ChosenDevices;
using instrument::DevicePathFor;

struct MapCase {
    const char* label;
    const char* portName;
    const char* environment;  // VIRAN3K_<portName>; null: not set
    ChosenDevices chosen;
    const char* device;
};

TEST(PortMap, TheEnvironmentThenTheUsersChoiceThenTheDefault) {
    const ChosenDevices someChosen{"/dev/serial/by-id/usb-FTDI-if00-port0", "", "tcp://box:4001",
                                   ""};
    // The place in the list of choices follows the port's number: COM2 meets the empty second
    // entry and falls back to /dev/ttyS1, COM3 takes the third. COM5 lies beyond the four ports,
    // so even a variable set for it leads to an empty path.
    const MapCase cases[] = {
        {"chosen", "COM1", nullptr, someChosen, "/dev/serial/by-id/usb-FTDI-if00-port0"},
        {"nothing chosen", "COM2", nullptr, someChosen, "/dev/ttyS1"},
        {"a device server", "COM3", nullptr, someChosen, "tcp://box:4001"},
        {"the environment first", "COM3", "/dev/ttyACM0", someChosen, "/dev/ttyACM0"},
        {"the environment over the default", "COM4", "/dev/ttyUSB3", {}, "/dev/ttyUSB3"},
        {"the default", "COM4", nullptr, {}, "/dev/ttyS3"},
        {"no such port", "COM5", "/dev/ttyUSB5", someChosen, ""},
        {"lower case", "com1", nullptr, someChosen, ""},
    };
    for (const MapCase& c : cases) {
        const std::string variable = instrument::EnvironmentVariableFor(c.portName);
        // Set or cleared in each case, because the process environment outlives a case and COM3
        // and COM4 both occur with and without a variable.
        if (c.environment)
            ::setenv(variable.c_str(), c.environment, 1);
        else
            ::unsetenv(variable.c_str());
        EXPECT_EQ(DevicePathFor(c.portName, c.chosen), c.device) << c.label;
        // A variable counts only for a name with a port number: COM5 has one set and still yields
        // no device. Afterwards the variable names a path that does not exist, so later code in
        // this process cannot reach a real port through it.
        EXPECT_EQ(instrument::EnvironmentDeviceFor(c.portName).has_value(),
                  c.environment && instrument::PortNumber(c.portName) != 0)
            << c.label;
        ::setenv(variable.c_str(), ("/nonexistent/" + variable).c_str(), 1);
    }
    ::unsetenv("VIRAN3K_COM5");
    ::unsetenv("VIRAN3K_com1");
}

}  // namespace
