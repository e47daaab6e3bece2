// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long the program waits: on the instrument (its silence, and the
// operator's patience with a conversation) and on the lab's server (a page
// of its list, and the tries again after a failed upload). Chosen once
// where the program is assembled and handed down with the rest of what each
// part is built from; the defaults are the program's own, and only tests
// choose shorter ones.
#include <chrono>

#include "instrument/Protocol.h"

namespace instrument {

struct Durations {
    // The reply, and the end of the data, are awaited this long after the
    // last byte.
    std::chrono::milliseconds quietWindow = DefaultQuietWindow;
    // A conversation shorter than this shows no progress.
    std::chrono::milliseconds progressDelay{500};
    // A page of the lab's list that takes longer gives way to this station's
    // own list.
    std::chrono::milliseconds serverPatience{2000};
    // After a failed upload the next try comes this long after, doubling up
    // to the longest.
    std::chrono::milliseconds firstServerRetry{1000};
    std::chrono::milliseconds longestServerRetry{60000};
};

}  // namespace instrument
