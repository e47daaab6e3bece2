// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a port opens, and if not, what is known of why.
#include <sys/types.h>

#include <string>

namespace instrument {

struct PortProbe {
    std::string device;  // what the port name stands for; empty for none
    int error = 0;       // 0 when it opens, else the errno of opening it
    pid_t holder = 0;    // the process whose lock file holds a busy port, when one does
    bool Opens() const { return error == 0; }
};

// The probe of a device that failed to open with error: a busy serial
// device names the live process whose lock file holds it, where one does.
PortProbe FailedOpen(const std::string& device, int error);

}  // namespace instrument
