/*
 * Turns a libpq connection setting into a uniform conninfo string, a display name and a connect
 * timeout. Parsing is left to libpq itself; the options that have a value go into a map, which is
 * then filled up with default waits. Both the conninfo string and the display name are built from
 * that map, so they describe the same settings. The remaining functions read the environment and
 * treat blank text as unset.
 */
#include "archive/ServerAddress.h"

#include <QSysInfo>
#include <map>
#include <memory>

#include "archive/LibPq.h"

namespace archive {

namespace {

// libpq reads a quoted value with backslash escapes.
QString Quoted(QString value) {
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would itself be doubled and the quote would end the value early. The text a'b
    // becomes 'a\'b'.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Picks out single keys, so the password never gets into the text. A host name is preferred to a
// numeric hostaddr, and a missing user or port is left out together with its separator.
QString DisplayName(const std::map<QString, QString>& settings) {
    auto value = [&](const char* key) {
        const auto found = settings.find(QLatin1String(key));
        return found == settings.end() ? QString() : found->second;
    };
    QString display;
    if (!value("user").isEmpty()) display += value("user") + QLatin1Char('@');
    display += value("host").isEmpty() ? value("hostaddr") : value("host");
    if (!value("port").isEmpty()) display += QLatin1Char(':') + value("port");
    display += QLatin1Char('/') + value("dbname");
    return display;
}

}  // namespace

Outcome<ServerAddress> ServerAddress::Parse(const QString& setting) {
    const QString name = QStringLiteral("VIRAN3K_ARCHIVE_SERVER");
    QString unloaded;
    const LibPq* pq = LoadLibPq(&unloaded);
    if (!pq) return ArchiveError{Problem::Other, name, unloaded};
    char* message = nullptr;
    // The option array belongs to libpq and must go back through its own free function, which the
    // unique_ptr does on every return.
    const std::unique_ptr<PQconninfoOption, decltype(pq->conninfoFree)> options(
        pq->conninfoParse(setting.trimmed().toUtf8().constData(), &message), pq->conninfoFree);
    if (!options) {
        // libpq leaves the message null when it ran out of memory. The text is copied into detail
        // before the buffer is freed below.
        const QString detail =
            message ? QString::fromUtf8(message).trimmed() : QStringLiteral("out of memory");
        pq->freemem(message);
        return ArchiveError{Problem::Other, name, detail};
    }
    std::map<QString, QString> settings;
    // The array ends with an entry whose keyword is null. Options the setting did not give have a
    // null val and are skipped.
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (option->val)
            settings[QString::fromUtf8(option->keyword)] = QString::fromUtf8(option->val);
    }
    // Keep-alive probes from 10 s of silence on, 5 s apart, 3 unanswered:
    // a server that vanished is noticed within 25 s.
    const std::pair<const char*, int> waits[] = {
        {"connect_timeout", DefaultConnectTimeoutSeconds},
        {"keepalives_idle", 10},
        {"keepalives_interval", 5},
        {"keepalives_count", 3},
    };
    // try_emplace leaves an existing entry alone, so a wait given in the setting wins over the
    // default.
    for (const auto& [key, value] : waits)
        settings.try_emplace(QLatin1String(key), QString::number(value));

    ServerAddress address;
    for (const auto& [key, value] : settings) {
        // Qt's driver turns every ';' of its options into a space.
        if (value.contains(QLatin1Char(';')))
            return ArchiveError{
                // The message names only the key, since the value could be a password.
                Problem::Other, name,
                QStringLiteral("the value of %1 holds ';', which cannot be passed on").arg(key)};
        if (!address.conninfo.isEmpty()) address.conninfo += QLatin1Char(' ');
        address.conninfo += key + QLatin1Char('=') + Quoted(value);
    }
    address.display = DisplayName(settings);
    // The key is sure to be in the map here, from the setting or from the defaults above.
    address.connectTimeoutSeconds = settings[QStringLiteral("connect_timeout")].toInt();
    return address;
}

std::optional<QString> ServerSettingFromEnvironment() {
    const QString setting = qEnvironmentVariable("VIRAN3K_ARCHIVE_SERVER").trimmed();
    if (setting.isEmpty()) return std::nullopt;
    return setting;
}

QString StationName(const QString& environmentValue) {
    const QString name = environmentValue.trimmed();
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

QString StationNameFromEnvironment() {
    return StationName(qEnvironmentVariable("VIRAN3K_STATION"));
}

}  // namespace archive
