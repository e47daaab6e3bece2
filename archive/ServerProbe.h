#pragma once
// Reaching the archive's server in a way another thread can break off.
// Qt's driver connects in one blocking call that nothing wakes, so a
// server that never answers would hold its thread for the whole connect
// timeout; this first attempt waits in poll() beside a wake-up descriptor
// instead, and the driver connects only once the server has answered.
#include <QString>
#include <optional>

#include "archive/ServerAddress.h"

namespace archive {

// Connects and disconnects once. None when the server let the station in;
// otherwise libpq's words, or that the wait was broken off. wakeFd becomes
// readable to break it off (an eventfd written once).
std::optional<QString> ReachServer(const ServerAddress& address, int wakeFd);

}  // namespace archive
