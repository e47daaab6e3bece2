// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal straight from the kernel, both sides open: the slave is
// the kind of line the simulated instrument offers the program.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

struct BarePty {
    BarePty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        slavePath = ptsname(master);
        slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (slave < 0) throw std::runtime_error("cannot open " + slavePath);
    }
    ~BarePty() {
        close(slave);
        close(master);
    }
    BarePty(const BarePty&) = delete;
    BarePty& operator=(const BarePty&) = delete;

    int master = -1;
    int slave = -1;
    std::string slavePath;
};
