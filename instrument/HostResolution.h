// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looking up a serial device server's addresses without being held by the
// resolver: getaddrinfo(3) cannot be interrupted, and a name server that
// never answers holds it for as long as resolv.conf allows. The lookup runs
// on a thread of its own; the caller waits for it at most a limit and no
// longer than a cancel, and a lookup given up on is left to end by itself
// (it frees its own result then).
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace instrument {

using AddressList = std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>;

struct Resolution {
    AddressList addresses{nullptr, ::freeaddrinfo};
    // 0 with addresses; EHOSTUNREACH for a name not found, ETIMEDOUT when the
    // resolver did not answer within the limit, ECANCELED when cancelled.
    int error = 0;
};

// The stream addresses of host:port (port numeric); cancel may be null.
Resolution ResolveWithin(const std::string& host, const std::string& port,
                         std::chrono::milliseconds limit, const std::atomic<bool>* cancel);

}  // namespace instrument
