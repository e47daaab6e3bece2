#pragma once
// The lab's archive server, as the environment's VIRAN3K_ARCHIVE_SERVER
// names it: a libpq connection string, either "host=lab-db dbname=viran3k"
// or "postgresql://inspector@lab-db/viran3k?sslmode=require". The program
// keeps no password: libpq finds one in ~/.pgpass (or PGPASSFILE), or the
// server trusts the station's certificate or Unix user.
#include <QString>
#include <optional>

#include "archive/ArchiveError.h"

namespace archive {

struct ServerAddress {
    // key='value' pairs as libpq reads them, with the waits below added
    // where the setting left them out.
    QString conninfo;
    // "inspector@lab-db:5432/viran3k", for messages; never the password.
    QString display;
    // How long one attempt to reach the server may take.
    int connectTimeoutSeconds = 0;

    // A setting that libpq cannot read, or one that Qt's driver would
    // garble, is refused with the reason.
    static Outcome<ServerAddress> Parse(const QString& setting);
};

// Added to a setting that does not say otherwise: an attempt to reach a
// server that does not answer gives up after this many seconds, and a
// server that goes silent during a call is noticed within half a minute.
inline constexpr int DefaultConnectTimeoutSeconds = 5;

// VIRAN3K_ARCHIVE_SERVER; none when it is unset or blank.
std::optional<QString> ServerSettingFromEnvironment();

// The name this station's downloads carry: VIRAN3K_STATION when it is set
// and not blank, otherwise the machine's host name.
QString StationName(const QString& environmentValue);
QString StationNameFromEnvironment();

}  // namespace archive
