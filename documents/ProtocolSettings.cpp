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
