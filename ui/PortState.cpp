// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PortState.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>

namespace ui {

// Uses the effective user, the one whose rights decide access to a device. A user without a passwd
// entry is shown by number.
QString UserName() {
    if (const passwd* user = ::getpwuid(::geteuid())) return QString::fromLocal8Bit(user->pw_name);
    return QString::number(::geteuid());
}

// Chooses the message by the probe's errno value; 0 gives the bare device name.
QString PortStateText(const instrument::PortProbe& probe) {
    const QString device = QString::fromStdString(probe.device);
    switch (probe.error) {
        case 0:
            return device;
        case EACCES:
        case EPERM:
            // The user's name fills both places marked %2, in the explanation and in the command.
            return QCoreApplication::translate(
                       "PortState",
                       "Нет доступа к устройству %1: у пользователя %2 нет прав на него. "
                       "Выполните «sudo usermod -aG dialout %2» и войдите в систему заново.")
                .arg(device, UserName());
        // ENODEV and ENXIO can come from a device node that exists with no device behind it, so
        // they read the same as a missing path.
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return QCoreApplication::translate("PortState", "Устройства %1 нет.").arg(device);
        case EBUSY:
            return QCoreApplication::translate("PortState",
                                               "Устройство %1 занято другой программой.")
                .arg(device);
        default:
            return QCoreApplication::translate("PortState", "Устройство %1 не открывается.")
                .arg(device);
    }
}

}  // namespace ui
