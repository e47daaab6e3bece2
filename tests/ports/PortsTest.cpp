// SPDX-License-Identifier: GPL-3.0-or-later
// The port choices kept in the user's configuration, and the serial devices
// the system's device database lists.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cctype>
#include <cstdlib>

#include "ports/PortSettings.h"
#include "ports/SerialDevices.h"
#include "tests/support/Pty.h"

namespace {

// Four slots stand for the ports in order, so index 0 is COM1. DevicePathFor is expected to ask
// the environment variable first, then the saved choice, then a built-in default, and each of the
// three ports below lands on a different one of these.
TEST(PortSettings, ChoicesAreKeptInTheUsersConfigurationAndTheEnvironmentComesFirst) {
    const instrument::ChosenDevices chosen{"/dev/serial/by-id/usb-FTDI-if00-port0", "",
                                           "tcp://192.168.1.50:4001", ""};
    ASSERT_TRUE(ports::SaveChosenDevices(chosen));
    EXPECT_EQ(ports::LoadChosenDevices(), chosen);
    // XDG_CONFIG_HOME has to be set before the test runs, because the expected path is built from
    // it.
    const QString file = QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")) +
                         QStringLiteral("/viran3k/viran3k.conf");
    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

    ::unsetenv("VIRAN3K_COM1");
    ::unsetenv("VIRAN3K_COM2");
    // COM1 and COM2 have just lost their variables, so the saved choice can show. They are set
    // again afterwards because the environment belongs to the whole process and outlasts this
    // test.
    EXPECT_EQ(ports::DevicePathFor("COM1"), chosen[0]);
    // Slot 1 was saved empty, which counts as no choice, so the default device answers.
    EXPECT_EQ(ports::DevicePathFor("COM2"), "/dev/ttyS1");
    EXPECT_EQ(ports::DevicePathFor("COM3"), "/nonexistent/viran3k-com3") << "the environment first";
    ::setenv("VIRAN3K_COM1", "/nonexistent/viran3k-com1", 1);
    ::setenv("VIRAN3K_COM2", "/nonexistent/viran3k-com2", 1);

    // Cleared choices leave nothing behind.
    ASSERT_TRUE(ports::SaveChosenDevices({}));
    EXPECT_EQ(ports::LoadChosenDevices(), instrument::ChosenDevices{});
}

// The port choices go where every other setting goes: the file
// VIRAN3K_SETTINGS names, when it names one.
TEST(PortSettings, ChoicesFollowTheSettingsFileTheEnvironmentNames) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("lab.conf"));
    ::setenv("VIRAN3K_SETTINGS", qPrintable(file), 1);
    const instrument::ChosenDevices chosen{"", "/dev/ttyUSB3", "", ""};
    ASSERT_TRUE(ports::SaveChosenDevices(chosen));
    // A separate QSettings reads the file directly. A round trip through Save and Load alone would
    // also pass if both used the wrong file or key.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Ports/COM2")).toString(),
              QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(ports::LoadChosenDevices(), chosen);
    ::unsetenv("VIRAN3K_SETTINGS");
    // This needs the user's own file to hold no choices at this point.
    EXPECT_EQ(ports::LoadChosenDevices(), instrument::ChosenDevices{})
        << "the user's own file untouched";
}

// Only devices with hardware behind them: never a pseudo-terminal, a
// console or a virtual terminal.
TEST(SerialDevices, OnlyRealSerialDevicesAreListed) {
    // Kept open through the loop, so that a pseudo-terminal exists while the devices are listed.
    // On a machine without serial devices the loop body does not run and the test passes.
    Pty pty;
    for (const ports::SerialDevice& device : ports::PresentSerialDevices()) {
        EXPECT_EQ(device.path, "/dev/" + device.kernelName);
        EXPECT_NE(device.path, pty.SlavePath());
        EXPECT_EQ(device.kernelName.find("pts"), std::string::npos) << device.kernelName;
        EXPECT_NE(device.kernelName, "console");
        EXPECT_NE(device.kernelName, "ptmx");
        // A digit right after "tty" marks a virtual terminal: "tty1" is caught, "ttyS0" is not.
        // The size check keeps index 3 inside the name.
        const bool virtualTerminal = device.kernelName.size() > 3 &&
                                     device.kernelName.compare(0, 3, "tty") == 0 &&
                                     std::isdigit(static_cast<unsigned char>(device.kernelName[3]));
        EXPECT_FALSE(virtualTerminal) << device.kernelName;
        if (!device.stableName.empty()) {
            EXPECT_EQ(device.stableName.rfind("/dev/serial/by-id/", 0), 0u) << device.stableName;
        }
    }
}

}  // namespace
