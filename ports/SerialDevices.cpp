// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/SerialDevices.h"

#include <libudev.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace ports {

namespace {

using Udev = std::unique_ptr<udev, decltype(&udev_unref)>;
using Enumerate = std::unique_ptr<udev_enumerate, decltype(&udev_enumerate_unref)>;
using Device = std::unique_ptr<udev_device, decltype(&udev_device_unref)>;

// udev gives null for a value it lacks, and a std::string must not be built from null.
std::string Text(const char* value) {
    return value ? value : "";
}

// The first of the properties the device has.
std::string Property(udev_device* device, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const char* value = udev_device_get_property_value(device, name)) return value;
    return {};
}

// DEVLINKS is one string of links parted by blanks. Of "/dev/serial/by-path/a /dev/serial/by-id/b"
// the second is returned, as rfind at position 0 tests only the start of each link.
std::string StableName(udev_device* device) {
    std::istringstream links(Property(device, {"DEVLINKS"}));
    for (std::string link; links >> link;)
        if (link.rfind("/dev/serial/by-id/", 0) == 0) return link;
    return {};
}

// A built-in port the kernel found a UART behind: the 8250 driver lists
// every possible ttyS, most with no hardware (type 0).
bool IsPresentBuiltInPort(udev_device* device) {
    // A device without the attribute gives empty text and counts as not present.
    const std::string type = Text(udev_device_get_sysattr_value(device, "type"));
    return !type.empty() && type != "0";
}

}  // namespace

// Walks all tty devices and keeps those that are adapters or built-in ports with hardware. An
// empty list can also mean that udev gave no context.
std::vector<SerialDevice> PresentSerialDevices() {
    std::vector<SerialDevice> found;
    // Declared before the handles made from it, so it is released after them.
    const Udev context(udev_new(), udev_unref);
    if (!context) return found;
    const Enumerate enumerate(udev_enumerate_new(context.get()), udev_enumerate_unref);
    udev_enumerate_add_match_subsystem(enumerate.get(), "tty");
    udev_enumerate_scan_devices(enumerate.get());
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get())) {
        // The result is null when the device has gone since the scan, hence the check before its
        // parent is asked for.
        const Device device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)),
            udev_device_unref);
        // Consoles and pseudo-terminals have no hardware behind them.
        if (!device || !udev_device_get_parent(device.get())) continue;
        SerialDevice each;
        each.path = Text(udev_device_get_devnode(device.get()));
        each.kernelName = Text(udev_device_get_sysname(device.get()));
        each.stableName = StableName(device.get());
        // The database's name is preferred to the one the adapter reports; the same goes for the
        // model.
        each.vendor = Property(device.get(), {"ID_VENDOR_FROM_DATABASE", "ID_VENDOR"});
        each.model = Property(device.get(), {"ID_MODEL_FROM_DATABASE", "ID_MODEL"});
        each.serial = Property(device.get(), {"ID_SERIAL_SHORT"});
        // Either sign is enough, so a USB adapter without a by-id link is still listed through its
        // ID_BUS.
        const bool adapter =
            !each.stableName.empty() || !Property(device.get(), {"ID_BUS"}).empty();
        // Without a node there is nothing to open. The UART check is applied to built-in ports
        // only, because an adapter need not have a "type" attribute.
        if (each.path.empty() || (!adapter && !IsPresentBuiltInPort(device.get()))) continue;
        found.push_back(std::move(each));
    }
    // Compares as text, so ttyS10 comes before ttyS2.
    std::sort(found.begin(), found.end(), [](const SerialDevice& a, const SerialDevice& b) {
        return a.kernelName < b.kernelName;
    });
    return found;
}

}  // namespace ports
