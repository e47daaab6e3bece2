// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own way to the instrument, its diagnostic lines on
// standard output.
#include <cstdio>

#include "ui/SerialConnection.h"

struct RealLine : ui::SerialConnection {
    RealLine() : ui::SerialConnection(stdout) {}
};
