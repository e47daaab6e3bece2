// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/DeviceEvents.h"

#include <libudev.h>

#include <cstring>

namespace ports {

// Stops at the first step that fails and leaves monitor_ null, which Descriptor reports as -1 and
// Drain as no news.
DeviceEvents::DeviceEvents() : context_(udev_new()) {
    if (!context_) return;
    monitor_ = udev_monitor_new_from_netlink(context_, "udev");
    if (!monitor_) return;
    // The filter is added first because enabling reception is what puts it on the socket.
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        // Nulling the pointer keeps the destructor from releasing the monitor twice.
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
}

DeviceEvents::~DeviceEvents() {
    if (monitor_) udev_monitor_unref(monitor_);
    if (context_) udev_unref(context_);
}

int DeviceEvents::Descriptor() const {
    return monitor_ ? udev_monitor_get_fd(monitor_) : -1;
}

bool DeviceEvents::Drain() {
    bool cameOrWent = false;
    if (!monitor_) return false;
    // The socket does not block: a null device means the queue is empty, and emptying it stops the
    // descriptor from staying readable.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        if (action && (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0))
            cameOrWent = true;
        udev_device_unref(device);
    }
    return cameOrWent;
}

}  // namespace ports
