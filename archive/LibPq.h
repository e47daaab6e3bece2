// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libpq, loaded the first time the lab's server is named or reached, never
// at start: a station without a server never maps it (nor the TLS,
// Kerberos and LDAP libraries it pulls in). Qt's PostgreSQL driver, itself
// a plugin loaded on demand, shares the same loaded library.
#include <libpq-fe.h>

#include <QString>

namespace archive {

struct LibPq {
    decltype(&::PQconninfoParse) conninfoParse;
    decltype(&::PQconninfoFree) conninfoFree;
    decltype(&::PQfreemem) freemem;
    decltype(&::PQconnectStart) connectStart;
    decltype(&::PQconnectPoll) connectPoll;
    decltype(&::PQstatus) status;
    decltype(&::PQerrorMessage) errorMessage;
    decltype(&::PQsocket) socket;
    decltype(&::PQfinish) finish;
};

// The library's functions, loaded once for the process; none when it cannot
// be loaded, with the loader's reason in *why.
const LibPq* LoadLibPq(QString* why = nullptr);

}  // namespace archive
