// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a port does not open, as the operator is told it wherever they meet
// it: the port button's tooltip, the port settings dialog, the details of
// the "Error RS 232" box and the command line.
#include <QString>

#include "instrument/PortProbe.h"

namespace ports {

// The device a probe found and why it cannot be used, if it cannot: a
// device the user may not open names the command that gives the right when
// its group is "dialout" (or cannot be told), else its owner and group; a
// busy one names the process that holds it, where its lock file tells.
QString PortStateText(const instrument::PortProbe& probe);

// The name of the user the program runs as.
QString UserName();

}  // namespace ports
