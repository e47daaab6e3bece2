// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ProtocolSettings.h"

#include "archive/ServerAddress.h"
#include "text/Cp1251.h"

namespace documents {

namespace {

// Moves the protocol details between the user's settings and ProtocolDetails, putting defaults in
// place of stored values that cannot be used. Loading only reads: a default put in is not written
// back until something saves it. The plausible ranges take two keys, an array and a flag saying
// that the lab keeps its own table, and both must change together. DetailsFor adjusts a loaded
// copy for one download without touching the settings, while KeepIssuedPrefix writes just the
// prefix and its fixed mark.
const QString Organisation = QStringLiteral("lab/organisation");
const QString Department = QStringLiteral("lab/department");
const QString Address = QStringLiteral("lab/address");
const QString Accreditation = QStringLiteral("lab/accreditation");
const QString Logo = QStringLiteral("lab/logo");
const QString Method = QStringLiteral("protocol/method");
const QString Prefix = QStringLiteral("protocol/prefix");
const QString PrefixFixed = QStringLiteral("protocol/prefix-fixed");
const QString Plausible = QStringLiteral("plausible-ranges");
const QString PlausibleKept = QStringLiteral("plausible-ranges-kept");
const QString CheckPeriod = QStringLiteral("protocol/check-period-days");
const QString OnlyWithValidCheck = QStringLiteral("protocol/only-with-valid-check");
constexpr int LongestCheckPeriodDays = 366;

}  // namespace

ProtocolDetails LoadProtocolDetails(QSettings& settings) {
    QString prefix = settings.value(Prefix).toString();
    if (!archive::IsProtocolPrefix(prefix))
        prefix = archive::DefaultProtocolPrefix(archive::StationNameFromEnvironment());
    // The values are matched to the members by position. Several neighbours are strings, so a
    // swapped pair would still compile and put one detail in another's place.
    return {{settings.value(Organisation).toString(), settings.value(Department).toString(),
             settings.value(Address).toString(), settings.value(Accreditation).toString(),
             settings.value(Logo).toString(), prefix, settings.value(PrefixFixed).toBool()},
            settings.value(Method).toString(),
            LoadPlausibleRanges(settings),
            LoadCheckPeriod(settings),
            settings.value(OnlyWithValidCheck).toBool()};
}

int LoadCheckPeriod(QSettings& settings) {
    bool number = false;
    const int days = settings.value(CheckPeriod).toInt(&number);
    // A missing key or text that is no number leaves `number` false. Both ends of the range are
    // accepted: 1 and 366 are kept, 0 and 367 give the default.
    return number && days >= 1 && days <= LongestCheckPeriodDays ? days
                                                                 : archive::DefaultCheckPeriodDays;
}

archive::PlausibleRanges LoadPlausibleRanges(QSettings& settings) {
    // The flag, not the array's size, decides, since a lab may keep an empty table on purpose.
    if (!settings.value(PlausibleKept).toBool()) return archive::DefaultPlausibleRanges();
    archive::PlausibleRanges ranges;
    bool read = true;
    const int size = settings.beginReadArray(Plausible);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        bool lower = false;
        bool upper = false;
        ranges.push_back({settings.value(QStringLiteral("prefix")).toString().trimmed(),
                          settings.value(QStringLiteral("lower")).toDouble(&lower),
                          settings.value(QStringLiteral("upper")).toDouble(&upper)});
        // One unreadable bound in any row turns the whole table down, so a partly read table is
        // never used.
        read = read && lower && upper;
    }
    // Must come before either return: an array left open would put its prefix on every key read
    // afterwards.
    settings.endArray();
    // A table edited by hand into one the dialog refuses is not the lab's.
    if (!read || archive::CheckPlausibleRanges(ranges)) return archive::DefaultPlausibleRanges();
    return ranges;
}

void SavePlausibleRanges(QSettings& settings, const archive::PlausibleRanges& ranges) {
    // Clears the old rows first. Otherwise saving three rows over five would leave the last two
    // behind in the settings.
    settings.remove(Plausible);
    // The defaults are not kept, so a lab that never changed them gets the
    // program's own as they improve.
    if (ranges == archive::DefaultPlausibleRanges()) {
        settings.remove(PlausibleKept);
        return;
    }
    settings.beginWriteArray(Plausible, static_cast<int>(ranges.size()));
    for (int i = 0; i < static_cast<int>(ranges.size()); ++i) {
        const archive::PlausibleRange& range = ranges[static_cast<size_t>(i)];
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("prefix"), range.prefix);
        settings.setValue(QStringLiteral("lower"), range.lower);
        settings.setValue(QStringLiteral("upper"), range.upper);
    }
    settings.endArray();
    // Set after endArray, so that the key lands at the top level, where LoadPlausibleRanges looks
    // for it.
    settings.setValue(PlausibleKept, true);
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
    SavePlausibleRanges(settings, details.plausible);
    // As with the ranges, the default is stored as an absent key, which LoadCheckPeriod reads back
    // as the default.
    if (details.checkPeriodDays == archive::DefaultCheckPeriodDays)
        settings.remove(CheckPeriod);
    else
        settings.setValue(CheckPeriod, details.checkPeriodDays);
    settings.setValue(OnlyWithValidCheck, details.onlyWithValidCheck);
    settings.sync();
}

void KeepIssuedPrefix(QSettings& settings, const archive::ProtocolNumber& number) {
    // A protocol from before prefixes fixes none.
    if (number.prefix.isEmpty()) return;
    // Details loaded before this call still hold the earlier prefix and mark, and passing them to
    // SaveProtocolDetails afterwards would write those back.
    settings.setValue(Prefix, number.prefix);
    settings.setValue(PrefixFixed, true);
    settings.sync();
}

}  // namespace documents
