// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long the program waits on the instrument: its silence, and the
// operator's patience with a conversation. Chosen once where the program is
// assembled and handed down with the rest of what each part is built from;
// the defaults are the program's own, and only tests choose shorter ones.
#include <chrono>

#include "instrument/Protocol.h"

namespace instrument {

struct Durations {
    // The reply, and the end of the data, are awaited this long after the
    // last byte.
    std::chrono::milliseconds quietWindow = DefaultQuietWindow;
    // A conversation shorter than this shows no progress.
    std::chrono::milliseconds progressDelay{500};
};

}  // namespace instrument
