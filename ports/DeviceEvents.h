// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's news of serial devices added or removed (udev's events for
// the tty subsystem, once udev has named them and set their rights). The
// descriptor becomes readable when news has come; whoever watches it takes
// the news with Drain.
#include <memory>

struct udev;
struct udev_monitor;

namespace ports {

class DeviceEvents {
public:
    DeviceEvents();
    ~DeviceEvents();
    DeviceEvents(const DeviceEvents&) = delete;
    DeviceEvents& operator=(const DeviceEvents&) = delete;

    // -1 when the system gives no such news (no udev running).
    int Descriptor() const;
    // Takes the news that has come; true when a serial device came or went.
    bool Drain();

private:
    udev* context_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

}  // namespace ports
