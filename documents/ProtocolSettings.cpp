// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ProtocolSettings.h"

#include "archive/ServerAddress.h"
#include "text/Cp1251.h"

namespace documents {

namespace {

const QString Organisation = QStringLiteral("lab/organisation");
const QString Department = QStringLiteral("lab/department");
const QString Address = QStringLiteral("lab/address");
const QString Accreditation = QStringLiteral("lab/accreditation");
const QString Logo = QStringLiteral("lab/logo");
const QString Method = QStringLiteral("protocol/method");
const QString Prefix = QStringLiteral("protocol/prefix");
const QString PrefixFixed = QStringLiteral("protocol/prefix-fixed");

}  // namespace

ProtocolDetails LoadProtocolDetails(QSettings& settings) {
    QString prefix = settings.value(Prefix).toString();
    if (!archive::IsProtocolPrefix(prefix))
        prefix = archive::DefaultProtocolPrefix(archive::StationNameFromEnvironment());
    return {{settings.value(Organisation).toString(), settings.value(Department).toString(),
             settings.value(Address).toString(), settings.value(Accreditation).toString(),
             settings.value(Logo).toString(), prefix, settings.value(PrefixFixed).toBool()},
            settings.value(Method).toString()};
}

ProtocolDetails DetailsFor(ProtocolDetails details, const archive::Download& download) {
    if (!download.conditions.standard.empty())
        details.method = text::FromCp1251(download.conditions.standard);
    return details;
}

void SaveProtocolDetails(QSettings& settings, const ProtocolDetails& details) {
    settings.setValue(Organisation, details.lab.organisation);
    settings.setValue(Department, details.lab.department);
    settings.setValue(Address, details.lab.address);
    settings.setValue(Accreditation, details.lab.accreditation);
    settings.setValue(Logo, details.lab.logoPath);
    settings.setValue(Method, details.method);
    settings.setValue(Prefix, details.lab.protocolPrefix);
    settings.setValue(PrefixFixed, details.lab.prefixFixed);
    settings.sync();
}

void KeepIssuedPrefix(QSettings& settings, const archive::ProtocolNumber& number) {
    // A protocol from before prefixes fixes none.
    if (number.prefix.isEmpty()) return;
    settings.setValue(Prefix, number.prefix);
    settings.setValue(PrefixFixed, true);
    settings.sync();
}

}  // namespace documents
