// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a wait on the outside world notices the operator's cancel: it sleeps
// in slices no longer than CancelCheck and looks at the flag between them.
#include <atomic>
#include <chrono>

namespace instrument {

// A cancel is noticed within this time even while nothing happens.
constexpr std::chrono::milliseconds CancelCheck{50};

// cancel may be null: nobody can cancel.
inline bool IsCancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load();
}

}  // namespace instrument
