// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Guard.h"

#include "text/Cp1251.h"

namespace ui {

void ShowException(UserDialogs& dialogs, const std::exception& error) noexcept {
    try {
        std::string message = error.what();
        if (!message.empty() && message.back() != '.') message += '.';
        // The program's own errors carry Windows-1251 text.
        dialogs.ShowBox({Box::Owner::MainWindow, text::FromCp1251(message), std::nullopt,
                         Box::Buttons::Ok, false, Box::Icon::Stop});
    } catch (...) {
        // No box to show it in: nothing more can be done.
    }
}

}  // namespace ui
