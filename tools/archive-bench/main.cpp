// SPDX-License-Identifier: GPL-3.0-or-later
// The archive's times against their goals, on this machine, in one run:
// storing one large download, opening the list of a large archive, the
// statistics of a million readings and their CSV and workbook exports.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/CsvExport.h"
#include "archive/DownloadListModel.h"
#include "archive/Statistics.h"
#include "archive/WorkbookExport.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace {

using Clock = std::chrono::steady_clock;
using archive::Download;

// Times the archive's operations one by one and prints each against its goal. main works in one
// temporary folder: a small store takes the same large download repeatedly, then Fill builds a
// second file, and a single connection to it, listed, serves the list timings. The readings for
// the statistics and the exports are made in memory, apart from both stores. An error reported by
// an operation ends the process with status 1 through Fail, while a missed goal shows only as OVER
// in its row and leaves the status at 0.
double Milliseconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of runs, so one stall of a shared machine does not decide.
double Median(int runs, const std::function<void()>& work) {
    // runs must be at least 1, or the index below reads from an empty vector. An odd count gives
    // the true middle, as 21 runs give times[10]; an even one would give the upper of the two
    // middle times.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(Milliseconds(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The ratio to the goal: under 1 meets it.
void Row(const char* what, double measured, double goal) {
    // The verdict compares the unrounded times: 300.04 ms against a goal of 300 prints as 300.0
    // with a ratio of 1.000, and still OVER.
    std::printf("%-58s %10.1f ms %8.0f ms %7.3f   %s\n", what, measured, goal, measured / goal,
                measured <= goal ? "ok" : "OVER");
}

// Does not return, so the code after a check may rely on the call having succeeded.
void Fail(const archive::ArchiveError& error) {
    std::fprintf(stderr, "%s\n", error.Message().toUtf8().constData());
    std::exit(1);
}

// A fixed offset of three hours, so the machine's own time zone does not matter and a day added is
// always 24 hours.
const QDateTime Start(QDate(2026, 1, 1), QTime(8, 0), QTimeZone(3 * 3600));

// The lab's objects: "Вал-0" ... "Вал-199", Windows-1251.
constexpr int Objects = 200;
// The hyphen also ends the last hex escape: a letter from a to f or a digit there would be read as
// part of it.
std::string ObjectDesignation(int number) {
    return "\xc2\xe0\xeb-" + std::to_string(number);
}

// downloads downloads of perDownload readings each, a minute apart; two in
// three of one of the objects, judged by the object's limits, the rest by
// the scales' limits, so that each verdict is common.
void Fill(archive::ArchiveStore& store, int downloads, int perDownload) {
    const archive::Tolerance hrc{44.0, 47.0};
    const archive::Tolerance hb{200.0, 220.0};
    for (const auto& [scale, limits] : {std::pair{"HRC", hrc}, std::pair{"HB", hb}}) {
        if (auto set = store.setTolerance(scale, limits); !set.ok()) Fail(set.error());
        for (int k = 0; k < Objects; ++k) {
            const archive::TestObject object{ObjectDesignation(k), "bench"};
            // The outer loop runs once for each scale, so every object is added twice; adding one
            // already there must succeed, or the fill ends here.
            if (auto added = store.addObject(object); !added.ok()) Fail(added.error());
            if (auto set = store.setObjectTolerance(object.designation, scale, limits); !set.ok())
                Fail(set.error());
        }
    }
    // Bounds how many downloads are held in memory: 100,000 of them take 20 calls of storeAll.
    // std::min shortens the last batch when the count is not a multiple of 5000.
    constexpr int Batch = 5000;
    for (int first = 0; first < downloads; first += Batch) {
        std::vector<Download> batch;
        for (int i = first; i < std::min(first + Batch, downloads); ++i) {
            batch.push_back(archive::samples::MakeDownload(
                archive::samples::VariedReadings(perDownload, static_cast<unsigned>(i)),
                Start.addSecs(60LL * i), "\xc4\xe5\xf2\xe0\xeb\xfc " + std::to_string(i),
                i % 50 == 0 ? "\xc8\xe2\xe0\xed\xee\xe2" : "\xcf\xe5\xf2\xf0\xee\xe2"));
            // 3 and 200 share no factor, so leaving out every third download still reaches all the
            // objects: 7 goes to object 7, 207 to none, 407 to object 7 again.
            if (i % 3 != 0)
                batch.back().object = archive::TestObject{ObjectDesignation(i % Objects), "bench"};
        }
        if (auto ids = store.storeAll(batch); !ids.ok()) Fail(ids.error());
    }
}

archive::ListFilter OfObject(int number, std::optional<archive::Verdict> verdict = {}) {
    archive::ListFilter filter;
    filter.object = ObjectDesignation(number);
    filter.verdict = verdict;
    return filter;
}

archive::ListFilter WithVerdict(archive::Verdict verdict) {
    archive::ListFilter filter;
    filter.verdict = verdict;
    return filter;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Declared before the stores, so it is destroyed after them and the folder is removed last.
    QTemporaryDir dir;
    std::printf("%-58s %13s %11s %7s\n", "", "measured", "goal", "ratio");

    {
        archive::ArchiveStore store(dir.filePath(QStringLiteral("store.sqlite")));
        if (auto opened = store.open(); !opened.ok()) Fail(opened.error());
        // Made once, outside the timed work, so that only storing it is measured.
        const Download large = archive::samples::MakeDownload(
            archive::samples::VariedReadings(1000, 1), Start, "large", "bench");
        Row("store a download of 1000 results (median of 21)",
            Median(21,
                   [&] {
                       if (auto id = store.store(large); !id.ok()) Fail(id.error());
                   }),
            20);
    }

    const QString large = dir.filePath(QStringLiteral("large.sqlite"));
    {
        // The block ends this store's life before listed opens the same file.
        archive::ArchiveStore store(large);
        const double fill = Milliseconds([&] { Fill(store, 100000, 10); });
        std::printf("(filled 100,000 downloads / 1,000,000 results in %.1f s)\n", fill / 1000);
    }
    // Every connection to the archive file checks every page when it opens
    // (each worker's, the uploader's, one opened again after a failure);
    // the lists below reuse this one.
    archive::ArchiveStore listed(large);
    // Measured once and without a goal, since the connection is opened a single time and then kept
    // for all the lists.
    const double check = Milliseconds([&] {
        if (auto opened = listed.open(); !opened.ok()) Fail(opened.error());
    });
    std::printf("(opened and checked for damage (quick_check) in %.0f ms, on each connection)\n",
                check);
    // Each run builds a new model, so no rows fetched by one run help the next; only the
    // connection is shared. found tells whether the filter should match: a mismatch prints a
    // warning and the timing goes on, so that a list that is quick because it is wrongly empty
    // gets noticed.
    auto openList = [&](const archive::ListFilter& filter, bool found = true) {
        return Median(5, [&] {
            archive::DownloadListModel model(listed);
            model.setFilter(filter);
            model.fetchMore({});
            if ((model.rowCount() > 0) != found) std::fprintf(stderr, "unexpected rows\n");
            if (model.lastError()) Fail(*model.lastError());
        });
    };
    Row("open the list of 100,000 downloads to its first rows", openList({}), 300);
    Row("  the same, searching for an operator's name",
        openList({QStringLiteral("иванов"), {}, {}}), 300);
    Row("  the same, searching for a text found nowhere",
        openList({QStringLiteral("нигде"), {}, {}}, false), 300);
    // The downloads, a minute apart, span a little over 69 days, so this day lies well inside them
    // and holds about 1,440.
    Row("  the same, one day's downloads", openList({{}, Start.addDays(30), Start.addDays(31)}),
        300);
    // 500 numbers below 100,000 leave 7 when divided by 200; 167 of them are multiples of 3 and
    // get no object, which leaves 333 downloads.
    Row("  the same, one object's downloads (of 200)", openList(OfObject(7)), 300);
    Row("  the same, the downloads outside their limits",
        openList(WithVerdict(archive::Verdict::Outside)), 300);
    Row("  the same, the downloads within their limits",
        openList(WithVerdict(archive::Verdict::Within)), 300);
    Row("  the same, one object's downloads within their limits",
        openList(OfObject(7, archive::Verdict::Within)), 300);
    Row("  the same, the downloads without an object", openList([] {
            archive::ListFilter filter;
            filter.object = std::string();
            return filter;
        }()),
        300);
    {
        // Here the runs share one model, unlike in openList. The first page is fetched untimed,
        // and each run then goes one page further down the list.
        archive::DownloadListModel model(listed);
        model.fetchMore({});
        Row("  one more page while scrolling (median of 21)",
            Median(21, [&] { model.fetchMore({}); }), 300);
    }

    std::vector<archive::StoredResult> readings;
    int32_t number = 0;
    for (const auto& reading : archive::samples::VariedReadings(1000000, 5))
        readings.push_back({++number, reading.scale, reading.raw, reading.decimals, ""});
    // Sums the result sizes over all 22 runs below, so it is not the number of scales. Printing it
    // later keeps the computed results in use, so the work cannot be dropped as having no effect.
    size_t scales = 0;
    Row("statistics of 1,000,000 readings (median of 11)",
        Median(11, [&] { scales += archive::ComputeStatistics(readings).size(); }), 50);
    // The same limits as Fill sets, but handed to Judge directly, so the store has no part in this
    // timing.
    const archive::ToleranceTable tolerances = {{"HRC", {44.0, 47.0}}, {"HB", {200.0, 220.0}}};
    Row("  tolerance verdicts of the same (median of 11)",
        Median(11, [&] { scales += archive::Judge(readings, tolerances, archive::AcceptanceRule::EveryReading).perScale.size(); }), 50);

    std::vector<Download> downloads;
    // 1000 downloads of 1000 readings make the million results. The quotation marks and the
    // semicolon in the text are characters a CSV field may need quoting for.
    for (int i = 0; i < 1000; ++i) {
        downloads.push_back(archive::samples::MakeDownload(
            archive::samples::VariedReadings(1000, static_cast<unsigned>(i)),
            Start.addSecs(600LL * i), "\xc4\xe5\xf2\xe0\xeb\xfc \"\xc0\"; " + std::to_string(i),
            "\xcf\xe5\xf2\xf0\xee\xe2"));
    }
    const QString csv = dir.filePath(QStringLiteral("export.csv"));
    Row("CSV export of 1,000,000 results to a file (median of 5)",
        Median(5,
               [&] {
                   // The export returns an error or nothing, so a true value means failure, the
                   // reverse of the ok() checks above. Choosing the format is part of the measured
                   // time.
                   if (auto error = archive::WriteCsv(
                           csv, downloads, archive::CsvFormatFor(QLocale(QLocale::Russian))))
                       Fail(*error);
               }),
        1000);
    // Megabytes are decimal here, 1,000,000 bytes each.
    std::printf("(CSV file: %.1f MB; %zu scale entries computed)\n",
                static_cast<double>(QFileInfo(csv).size()) / 1e6, scales);
    const QString workbook = dir.filePath(QStringLiteral("export.xlsx"));
    Row("workbook (.xlsx) export of the same (median of 3)",
        Median(3,
               [&] {
                   if (auto error = archive::WriteWorkbook(workbook, downloads)) Fail(*error);
               }),
        5000);
    std::printf("(workbook file: %.1f MB)\n",
                static_cast<double>(QFileInfo(workbook).size()) / 1e6);
    return 0;
}
