// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator is told about a port where they look for it: the port
// button's tooltip and the port settings dialog.
#include <QString>

#include "instrument/Instrument.h"

namespace ui {

// The device a probe found and why it cannot be used, if it cannot: a
// device the user may not open names the command that gives the right when
// its group is "dialout" (or cannot be told), else its owner and group.
QString PortStateText(const instrument::PortProbe& probe);

// The name of the user the program runs as.
QString UserName();

}  // namespace ui
