/*
 * Opens one libpq connection without blocking and closes it again, to learn whether the server
 * lets the station in. The loop alternates between poll(), which waits on the connection's socket
 * and on wakeFd together, and connectPoll, which takes the handshake one step further and says
 * which direction to wait for next. It ends on success, on libpq's failure, at the deadline or
 * when wakeFd becomes ready.
 */
#include "archive/ServerProbe.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <memory>

#include "archive/LibPq.h"

namespace archive {

std::optional<QString> ReachServer(const ServerAddress& address, int wakeFd) {
    using Clock = std::chrono::steady_clock;
    QString unloaded;
    const LibPq* pq = LoadLibPq(&unloaded);
    if (!pq) return unloaded;
    // finish must also be called on a connection that failed, so the unique_ptr covers every
    // return below.
    const std::unique_ptr<PGconn, decltype(pq->finish)> connection(
        pq->connectStart(address.conninfo.toUtf8().constData()), pq->finish);
    if (!connection) return QStringLiteral("out of memory");
    auto failure = [&] { return QString::fromUtf8(pq->errorMessage(connection.get())).trimmed(); };
    if (pq->status(connection.get()) == CONNECTION_BAD) return failure();

    // libpq wants its first poll as if the socket had become writable.
    const auto deadline = Clock::now() + std::chrono::seconds(address.connectTimeoutSeconds);
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK) {
        if (state == PGRES_POLLING_FAILED) return failure();
        int waitMs = -1;  // a timeout of 0 or less waits as long as libpq would: for ever
        if (address.connectTimeoutSeconds > 0) {
            // The time left is worked out anew each round against one fixed deadline, so the steps
            // of the handshake share a single timeout.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return QStringLiteral("timeout expired");
            waitMs = static_cast<int>(left.count());
        }
        // The socket is asked for again each round, because libpq may change it between calls to
        // connectPoll.
        pollfd waits[2] = {
            {pq->socket(connection.get()),
             static_cast<short>(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0},
            {wakeFd, POLLIN, 0}};
        // A signal that interrupts the wait is no failure: revents are still zero, so the loop
        // simply waits again for the time left.
        if (::poll(waits, 2, waitMs) < 0 && errno != EINTR) return QStringLiteral("poll failed");
        // The wake-up is checked before the socket, so a stop wins when both are ready at once.
        if (waits[1].revents != 0) return QStringLiteral("stopped");
        if (waits[0].revents != 0) state = pq->connectPoll(connection.get());
    }
    return std::nullopt;
}

}  // namespace archive
