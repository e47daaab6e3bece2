// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs one event handler to its end; an exception that escapes it is shown
// in the standard error box, and the program goes on. Nothing crosses Qt's
// event loop.
#include <exception>
#include <stdexcept>

#include "ui/UserDialogs.h"

namespace ui {

// The error box for an exception that escaped a handler: its message, ended
// by a full stop, with the stop icon.
void ShowException(UserDialogs& dialogs, const std::exception& error) noexcept;

template <class Handler>
void Guarded(UserDialogs& dialogs, Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(dialogs, error);
    } catch (...) {
        ShowException(dialogs, std::runtime_error("Unknown exception"));
    }
}

}  // namespace ui
