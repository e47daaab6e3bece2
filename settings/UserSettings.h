// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one file the program keeps the user's settings in: the port choices,
// the lab's details and the method, the language, the test object chosen.
#include <QSettings>
#include <memory>

namespace settings {

// ~/.config/viran3k/viran3k.conf, or the file VIRAN3K_SETTINGS names.
std::unique_ptr<QSettings> UserSettings();

}  // namespace settings
