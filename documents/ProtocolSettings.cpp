// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ProtocolSettings.h"

namespace documents {

namespace {

const QString Organisation = QStringLiteral("lab/organisation");
const QString Department = QStringLiteral("lab/department");
const QString Address = QStringLiteral("lab/address");
const QString Accreditation = QStringLiteral("lab/accreditation");
const QString Logo = QStringLiteral("lab/logo");
const QString Method = QStringLiteral("protocol/method");

}  // namespace

std::unique_ptr<QSettings> UserSettings() {
    const QString file = qEnvironmentVariable("VIRAN3K_SETTINGS");
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    // Without the variable, the file the port choices are kept in
    // (ports/PortSettings.cpp): one settings file for the program. The
    // variable moves only what is read through here, not the port choices.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("viran3k"), QStringLiteral("viran3k"));
}

ProtocolDetails LoadProtocolDetails(QSettings& settings) {
    return {{settings.value(Organisation).toString(), settings.value(Department).toString(),
             settings.value(Address).toString(), settings.value(Accreditation).toString(),
             settings.value(Logo).toString()},
            settings.value(Method).toString()};
}

void SaveProtocolDetails(QSettings& settings, const ProtocolDetails& details) {
    settings.setValue(Organisation, details.lab.organisation);
    settings.setValue(Department, details.lab.department);
    settings.setValue(Address, details.lab.address);
    settings.setValue(Accreditation, details.lab.accreditation);
    settings.setValue(Logo, details.lab.logoPath);
    settings.setValue(Method, details.method);
    settings.sync();
}

}  // namespace documents
