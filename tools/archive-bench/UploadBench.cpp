// The shared archive's times against their goals, on this machine, in one
// run, against a PostgreSQL 15 server of its own on a Unix socket (made with
// scripts/test-postgres.sh and removed at the end): uploading 1,000 queued
// downloads of 200 results, how soon a new download reaches the server, and
// what storing costs while the server cannot be reached.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/Uploader.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using archive::Download;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Row(const char* what, double measured, double goal) {
    std::printf("%-62s %10.1f ms %8.0f ms   %s\n", what, measured, goal,
                measured <= goal ? "ok" : "OVER");
}

[[noreturn]] void Fail(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    std::exit(1);
}

void Check(const archive::Outcome<archive::Done>& outcome) {
    if (!outcome.ok()) Fail(outcome.error().Message());
}

bool Server(const char* action, const QString& folder) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(VIRAN3K_TEST_POSTGRES_SCRIPT), QLatin1String(action), folder});
    return script.waitForFinished(120000) && script.exitCode() == 0;
}

// A server for the run; removed however the run ends.
class OwnServer {
public:
    OwnServer()
        : folder_(
              QStringLiteral("/tmp/viran3k-bench-pg-%1").arg(QCoreApplication::applicationPid())) {
        if (!Server("start", folder_)) Fail(QStringLiteral("could not start a PostgreSQL server"));
        QFile conninfo(folder_ + QStringLiteral("/conninfo"));
        if (!conninfo.open(QIODevice::ReadOnly)) Fail(QStringLiteral("no connection string"));
        auto address = archive::ServerAddress::Parse(QString::fromUtf8(conninfo.readAll()));
        if (!address.ok()) Fail(address.error().Message());
        address_ = address.value();
    }
    ~OwnServer() { Server("destroy", folder_); }
    const archive::ServerAddress& address() const { return address_; }

private:
    QString folder_;
    archive::ServerAddress address_;
};

const QDateTime Start(QDate(2026, 1, 1), QTime(8, 0), QTimeZone(3 * 3600));

Download Sample(int i, int results) {
    return archive::samples::MakeDownload(
        archive::samples::VariedReadings(results, static_cast<unsigned>(i)),
        Start.addSecs(60LL * i), "\xc4\xe5\xf2\xe0\xeb\xfc " + std::to_string(i),
        "\xcf\xe5\xf2\xf0\xee\xe2");
}

void WaitFor(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + 600s;
    while (!done()) {
        if (Clock::now() > deadline) Fail(QStringLiteral("the upload did not finish"));
        QThread::usleep(200);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const OwnServer server;
    std::printf("%-62s %13s %11s\n", "", "measured", "goal");

    // 1,000 downloads waiting when the uploader starts.
    const QString path = dir.filePath(QStringLiteral("station.sqlite"));
    archive::ArchiveStore local(path, {.station = QStringLiteral("bench")});
    {
        std::vector<Download> downloads;
        for (int i = 0; i < 1000; ++i) downloads.push_back(Sample(i, 200));
        if (auto ids = local.storeAll(downloads); !ids.ok()) Fail(ids.error().Message());
    }
    // The server's layout is made first, so the time is the upload's alone.
    Check(archive::ArchiveStore(server.address()).open());
    {
        const auto start = Clock::now();
        archive::Uploader uploader(path, server.address());
        uploader.start();
        WaitFor([&] {
            const auto status = uploader.status();
            return status.lastSuccess.has_value() && status.pending == 0;
        });
        const double took = MillisecondsSince(start);
        Row("upload 1,000 queued downloads of 200 results", took, 5000);
        std::printf("(%.2f ms a download, %.0f results a second)\n", took / 1000,
                    200000 / (took / 1000));

        // A new download with the uploader idle: from store() to the
        // server's commit (noted as the uploaded signal, right after it).
        std::atomic<bool> arrived{false};
        QObject::connect(
            &uploader, &archive::Uploader::uploaded, &uploader, [&] { arrived = true; },
            Qt::DirectConnection);
        std::vector<double> delays;
        for (int i = 0; i < 21; ++i) {
            arrived = false;
            const auto stored = Clock::now();
            if (auto id = local.store(Sample(2000 + i, 200)); !id.ok()) Fail(id.error().Message());
            uploader.nudge();
            WaitFor([&] { return arrived.load(); });
            delays.push_back(MillisecondsSince(stored));
            QThread::msleep(20);
        }
        Row("a stored download of 200 results is on the server (median of 21)", Median(delays),
            1000);
        Row("  the slowest of the 21", *std::max_element(delays.begin(), delays.end()), 1000);
    }

    // Storing while the server cannot be reached, against storing with no
    // server set at all: the same, since the uploader never holds a store up.
    auto storeTimes = [&](const QString& file) {
        archive::ArchiveStore station(dir.filePath(file));
        Check(station.open());
        std::vector<double> times;
        for (int i = 0; i < 21; ++i) {
            const auto start = Clock::now();
            if (auto id = station.store(Sample(i, 200)); !id.ok()) Fail(id.error().Message());
            times.push_back(MillisecondsSince(start));
        }
        return Median(times);
    };
    const double alone = storeTimes(QStringLiteral("alone.sqlite"));
    QTemporaryDir nothingThere;
    const auto away = archive::ServerAddress::Parse(
        QStringLiteral("host=%1 dbname=viran3k").arg(nothingThere.path()));
    archive::Uploader waiting(dir.filePath(QStringLiteral("away.sqlite")), away.value());
    WaitFor([&] { return !waiting.status().lastError.isEmpty(); });
    const double unreachable = storeTimes(QStringLiteral("away.sqlite"));
    std::printf(
        "store a download of 200 results (median of 21): no server set %.1f ms, "
        "server unreachable %.1f ms\n",
        alone, unreachable);
    return 0;
}
