// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/LibPq.h"

#include <QLibrary>
#include <optional>

namespace archive {

namespace {

// Loads libpq on the first request and keeps the outcome for the life of the process. Load fills
// in either the function table or the reason for failure, and LoadLibPq hands out a pointer into
// that static result, so callers do not free it.
struct Loaded {
    std::optional<LibPq> functions;
    QString why;
};

// The pointer type comes from the table's field, so the cast follows the signature in libpq's own
// header.
template <typename Function>
bool Resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

Loaded Load() {
    // Kept loaded for the process: the driver and the probes share it.
    QLibrary library(QStringLiteral("pq"), 5);
    // The hint has to be set before load() to take effect.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) return {std::nullopt, library.errorString()};
    LibPq pq{};
    // Stops at the first missing function; a partly filled table is not handed out.
    const bool all = Resolve(library, "PQconninfoParse", pq.conninfoParse) &&
                     Resolve(library, "PQconninfoFree", pq.conninfoFree) &&
                     Resolve(library, "PQfreemem", pq.freemem) &&
                     Resolve(library, "PQconnectStart", pq.connectStart) &&
                     Resolve(library, "PQconnectPoll", pq.connectPoll) &&
                     Resolve(library, "PQstatus", pq.status) &&
                     Resolve(library, "PQerrorMessage", pq.errorMessage) &&
                     Resolve(library, "PQsocket", pq.socket) &&
                     Resolve(library, "PQfinish", pq.finish);
    if (!all) return {std::nullopt, library.errorString()};
    return {pq, {}};
}

}  // namespace

const LibPq* LoadLibPq(QString* why) {
    // Initialised once, even with several threads calling. A failure is kept as well, so later
    // calls do not try again.
    static const Loaded loaded = Load();
    if (!loaded.functions && why) *why = loaded.why;
    return loaded.functions ? &*loaded.functions : nullptr;
}

}  // namespace archive
