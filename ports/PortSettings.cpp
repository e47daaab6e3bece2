// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/PortSettings.h"

#include <QSettings>
#include <QString>

#include "settings/UserSettings.h"

namespace ports {

namespace {

// Loading and saving share this key, "Ports/COM2" for number 2, so changing its form loses the
// choices already stored.
QString KeyFor(int number) {
    return QStringLiteral("Ports/COM%1").arg(number);
}

}  // namespace

instrument::ChosenDevices LoadChosenDevices() {
    const auto settings = settings::UserSettings();
    instrument::ChosenDevices chosen;
    // Port numbers start at 1 and the array at 0; a key that is absent reads as an empty string,
    // meaning no choice.
    for (int number = 1; number <= instrument::PortCount; ++number)
        chosen[number - 1] = settings->value(KeyFor(number)).toString().toStdString();
    return chosen;
}

bool SaveChosenDevices(const instrument::ChosenDevices& chosen) {
    const auto settings = settings::UserSettings();
    for (int number = 1; number <= instrument::PortCount; ++number) {
        const std::string& device = chosen[number - 1];
        if (device.empty())
            settings->remove(KeyFor(number));
        else
            settings->setValue(KeyFor(number), QString::fromStdString(device));
    }
    // Writes at once, so that the status below tells of a failed write as well.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

// Reads the configuration on each call, so a newly saved choice counts from the next lookup.
std::string DevicePathFor(const std::string& portName) {
    return instrument::DevicePathFor(portName, LoadChosenDevices());
}

}  // namespace ports
