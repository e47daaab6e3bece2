// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/PortState.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <optional>

#include "files/Reasons.h"

namespace ports {

namespace {

// Either field holds the decimal id when the system has no name for it.
struct DeviceOwner {
    QString user;
    QString group;
};

// Who owns the device, by name where the system knows one; none when the
// device cannot be looked at.
std::optional<DeviceOwner> OwnerOf(const std::string& device) {
    // This asks about the device node's owner and needs no right to open the device, so it also
    // works after a refused open.
    struct stat status {};
    if (::stat(device.c_str(), &status) != 0) return std::nullopt;
    // The lookups return pointers into storage that a later call may overwrite, UserName's
    // getpwuid among them, so the names are copied into QStrings before returning.
    const passwd* user = ::getpwuid(status.st_uid);
    const group* owners = ::getgrgid(status.st_gid);
    return DeviceOwner{
        user ? QString::fromLocal8Bit(user->pw_name) : QString::number(status.st_uid),
        owners ? QString::fromLocal8Bit(owners->gr_name) : QString::number(status.st_gid)};
}

}  // namespace

// Goes by the effective user id, the one that access to a device is judged by, and gives the
// number when that id has no name.
QString UserName() {
    if (const passwd* user = ::getpwuid(::geteuid())) return QString::fromLocal8Bit(user->pw_name);
    return QString::number(::geteuid());
}

// Turns the probe's errno value into one sentence, with 0 giving the bare device path. The owner
// is looked up only for a refused device, at the time of the call.
QString PortStateText(const instrument::PortProbe& probe) {
    const QString device = QString::fromStdString(probe.device);
    switch (probe.error) {
        case 0:
            return device;
        case EACCES:
        case EPERM:
            // Joining "dialout" helps only where that group may open the device.
            if (const auto owner = OwnerOf(probe.device);
                owner && owner->group != QLatin1String("dialout"))
                return QCoreApplication::translate(
                           "PortState",
                           "Нет доступа к устройству %1: оно принадлежит пользователю %2 и группе "
                           "%3, у пользователя %4 нет прав на него. Права на устройство может "
                           "дать администратор системы.")
                    .arg(device, owner->user, owner->group, UserName());
            // Reached when the group is "dialout" and also when the owner could not be looked up.
            // One argument fills both places marked %2.
            return QCoreApplication::translate(
                       "PortState",
                       "Нет доступа к устройству %1: у пользователя %2 нет прав на него. "
                       "Выполните «sudo usermod -aG dialout %2» и войдите в систему заново.")
                .arg(device, UserName());
        // ENOENT means there is no such node; ENODEV and ENXIO come from a node with no device
        // behind it. To the operator all three are a missing device.
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return QCoreApplication::translate("PortState", "Устройства %1 нет.").arg(device);
        case EBUSY:
            // A holder of 0 means the process is not known, so the text then leaves it out. The
            // number needs its own arg call, since the form taking several arguments accepts
            // strings only.
            if (probe.holder != 0)
                return QCoreApplication::translate(
                           "PortState", "Устройство %1 занято другой программой (процесс %2).")
                    .arg(device)
                    .arg(probe.holder);
            return QCoreApplication::translate("PortState",
                                               "Устройство %1 занято другой программой.")
                .arg(device);
        // Any other errno is passed on in the system's own words.
        default:
            return QCoreApplication::translate("PortState", "Устройство %1 не открывается: %2.")
                .arg(device, QString::fromStdString(files::SystemReason(probe.error)));
    }
}

}  // namespace ports
