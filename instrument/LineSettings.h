// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a serial line is set: speed and framing. Raw bytes, no flow control
// and DTR and RTS inactive always go with it.

namespace instrument {

enum class Parity { None, Even, Odd };

struct LineSettings {
    unsigned baud = 19200;
    unsigned dataBits = 8;
    Parity parity = Parity::None;
    unsigned stopBits = 1;
    bool operator==(const LineSettings&) const = default;
};

}  // namespace instrument
