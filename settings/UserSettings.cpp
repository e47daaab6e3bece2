// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UserSettings.h"

namespace settings {

std::unique_ptr<QSettings> UserSettings() {
    const QString file = qEnvironmentVariable("VIRAN3K_SETTINGS");
    // An unset variable and one set to nothing both read as empty and lead to the per-user
    // location; a named file is in INI format.
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("viran3k"), QStringLiteral("viran3k"));
}

}  // namespace settings
