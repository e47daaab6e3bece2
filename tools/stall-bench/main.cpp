// SPDX-License-Identifier: GPL-3.0-or-later
// The longest time the window thread is held, against its goal, while the
// archive works: storing 1,000 downloads through the windows' storing path,
// listing 100,000 downloads from the lab's server in the archive window, and
// exporting 1,000,000 results to CSV through the archive window's command;
// and the main window reading 100,000 records of garbage from a simulated
// instrument, from the click to its report on screen and the download stored.
// A probe timer on the window thread ticks every 10 ms; the longest gap
// between its ticks is the stall. The server case needs the address of a
// PostgreSQL server to fill (VIRAN3K_BENCH_SERVER, as VIRAN3K_ARCHIVE_SERVER
// takes it); without one it is skipped.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/ServerAddress.h"
#include "archive/Uploader.h"
#include "sim/Garbage.h"
#include "sim/Instrument.h"
#include "tests/support/StallProbe.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/InspectionArchive.h"
#include "ui/MainWindow.h"
#include "ui/SerialConnection.h"
#include "ui/UserDialogs.h"
#include "ui/archive/ArchiveWindow.h"
#include "ui/archive/CsvExportCommand.h"

namespace {

using archive::Download;

// The longest stall the windows may show while the archive works.
constexpr double GoalMs = 50;

void Row(const char* what, double measured) {
    std::printf("%-62s %8.0f ms %6.0f ms %7.2f   %s\n", what, measured, GoalMs, measured / GoalMs,
                measured <= GoalMs ? "ok" : "OVER");
}

[[noreturn]] void Fail(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    std::exit(1);
}

void WaitFor(const std::function<bool()>& done, const char* what) {
    if (!QTest::qWaitFor(done, 30 * 60 * 1000)) Fail(QStringLiteral("%1 never ended").arg(what));
}

// Nothing is asked of anyone during a run; a box would be a failure.
class NoOne : public ui::UserDialogs {
public:
    ui::Answer ShowBox(const ui::Box& box) override { Fail(box.text); }
    std::optional<QString> ChooseFile(const ui::FileDialog&) override { return std::nullopt; }
    bool ChoosePrinter(modules::Printer&) override { return false; }
};

// The one box a download of the instrument's whole capacity ends with (the
// line is let go at the cap), answered.
class CapMessageOnly : public NoOne {
public:
    ui::Answer ShowBox(const ui::Box& box) override {
        if (++boxes > 1) Fail(box.text);
        return ui::Answer::Ok;
    }
    int boxes = 0;
};

archive::ui::ArchiveUiSeam Seam(std::optional<QString> file) {
    return {[](const QString&) { return false; },
            [file](const QString&, const QString&, const QString&) { return file; },
            [](const QString& message) { Fail(message); },
            [](archive::ui::ReasonFor, const QString&) { return std::optional<QString>(); }};
}

const QDateTime Start(QDate(2026, 1, 1), QTime(8, 0), QTimeZone(3 * 3600));

std::vector<Download> Downloads(int count, int results) {
    std::vector<Download> downloads;
    for (int i = 0; i < count; ++i)
        downloads.push_back(archive::samples::MakeDownload(
            archive::samples::VariedReadings(results, static_cast<unsigned>(i)),
            Start.addSecs(60LL * i), "\xc4\xe5\xf2\xe0\xeb\xfc " + std::to_string(i),
            "\xcf\xe5\xf2\xf0\xee\xe2"));
    return downloads;
}

// (a) Each download handed to the storing path as the main window hands
// it, one after another as fast as they come.
double Storing(const QString& folder) {
    NoOne dialogs;
    ui::SharedPrinter printer;
    ui::InspectionArchive archive(dialogs, printer, folder + QStringLiteral("/stored.sqlite"),
                                  std::nullopt);
    const std::vector<Download> downloads = Downloads(1000, 20);
    int stored = 0;
    const StallProbe probe;
    for (const Download& download : downloads)
        archive.Store(download, [&stored](bool ok) { stored += ok ? 1 : 0; });
    WaitFor([&] { return !archive.Storing(); }, "storing");
    if (stored != 1000) Fail(QStringLiteral("stored %1 of 1000").arg(stored));
    return static_cast<double>(probe.longestMs());
}

// (b) The archive window over the lab's server, from its first page to the
// last of 100,000 rows fetched as a scrolling operator fetches them.
std::optional<double> ServerList(const QString& folder) {
    const QByteArray given = qgetenv("VIRAN3K_BENCH_SERVER");
    if (given.isEmpty()) return std::nullopt;
    const auto address = archive::ServerAddress::Parse(QString::fromUtf8(given));
    if (!address.ok()) Fail(address.error().Message());
    {
        archive::ArchiveStore server(address.value());
        // Filled once: a server that holds the last of them is used as it is.
        const auto last = server.list({.text = QStringLiteral("Деталь 99999")}, std::nullopt, 1);
        if (!last.ok() || last.value().empty()) {
            const std::vector<Download> downloads = Downloads(100000, 1);
            if (auto ids = server.storeAll(downloads); !ids.ok()) Fail(ids.error().Message());
        }
    }
    const QString path = folder + QStringLiteral("/station.sqlite");
    archive::ArchiveStore local(path, {.station = QStringLiteral("bench")});
    archive::Uploader uploader(path, address.value());
    uploader.start();
    archive::ui::ArchiveWindow window(local, {}, Seam(std::nullopt));
    window.show();
    const StallProbe probe;
    window.shareThrough(uploader);
    WaitFor([&] { return window.settled() && window.showsServer(); }, "the server's first page");
    while (window.model().canFetchMore({})) {
        window.model().fetchMore({});
        WaitFor([&] { return window.settled(); }, "a page of the server");
    }
    if (window.model().rowCount() < 100000)
        Fail(QStringLiteral("listed %1 rows").arg(window.model().rowCount()));
    return static_cast<double>(probe.longestMs());
}

// (c) "Экспорт CSV" of 1,000 downloads of 1,000 results from this
// station's archive, through the command the archive window gives.
double Export(const QString& folder) {
    const QString path = folder + QStringLiteral("/exported.sqlite");
    {
        archive::ArchiveStore store(path);
        if (auto ids = store.storeAll(Downloads(1000, 1000)); !ids.ok())
            Fail(ids.error().Message());
    }
    archive::ArchiveWorker worker([path] { return std::make_unique<archive::ArchiveStore>(path); });
    std::vector<archive::DownloadId> ids;
    for (archive::DownloadId id = 1; id <= 1000; ++id) ids.push_back(id);
    QWidget window;
    window.show();
    std::optional<bool> written;
    const StallProbe probe;
    archive::ui::ExportDownloadsCsv(worker, ids, Seam(folder + QStringLiteral("/all.csv")),
                                    QLocale(QLocale::Russian), &window,
                                    [&written](bool ok) { written = ok; });
    WaitFor([&] { return written.has_value(); }, "the export");
    if (!*written) Fail(QStringLiteral("the export was not written"));
    return static_cast<double>(probe.longestMs());
}

// (d) "Чтение результатов" in the main window, COM1 wired to a simulated
// instrument over a pseudo-terminal that sends 100,000 records of garbage
// at once, until the report is shown and the download stored.
double GarbageDownload(const QString& folder) {
    sim::Instrument instrument;
    instrument.SetRate(0);
    instrument.SetResults(sim::GarbageMeasurements(100000, 20260101));
    instrument.Start();
    ::setenv("VIRAN3K_COM1", instrument.SlavePath().c_str(), 1);
    // The window's archive and the user's settings in the bench's folder.
    ::setenv("VIRAN3K_ARCHIVE", qPrintable(folder + QStringLiteral("/station.sqlite")), 1);
    ::setenv("XDG_CONFIG_HOME", qPrintable(folder), 1);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> diagnostics(std::fopen("/dev/null", "w"),
                                                                      &std::fclose);
    CapMessageOnly dialogs;
    ui::SerialConnection line(diagnostics.get());
    ui::MainWindow form(dialogs, line.conversations);
    form.show();
    QTest::qWait(200);
    const StallProbe probe;
    form.readResultsButton->click();
    WaitFor([&] { return !form.inspectionArchive().Storing(); }, "storing the download");
    if (form.lastResults.ResultCount != 100000)
        Fail(QStringLiteral("reported %1 of 100000").arg(form.lastResults.ResultCount));
    return static_cast<double>(probe.longestMs());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir folder;
    std::printf("%-62s %11s %9s %7s\n", "the window thread's longest stall while", "measured",
                "goal", "ratio");
    Row("storing 1,000 downloads of 20 results", Storing(folder.path()));
    if (const auto listed = ServerList(folder.path()))
        Row("listing 100,000 downloads from the lab's server", *listed);
    else
        std::printf("%-62s skipped: no server (set VIRAN3K_BENCH_SERVER)\n",
                    "listing 100,000 downloads from the lab's server");
    Row("exporting 1,000,000 results to CSV", Export(folder.path()));
    Row("reading 100,000 records of garbage in the main window", GarbageDownload(folder.path()));
    return 0;
}
