// SPDX-License-Identifier: GPL-3.0-or-later
// How the program starts, against a bare Qt 6 window started the same way:
// the time from starting the process to the first paint of its window, the
// memory it then holds (resident set, after a moment of idling), and the
// shared libraries it has mapped by then. The two are started in turn, a
// warm-up each and then RUNS times each (9 unless given), and the medians
// are compared as ratios to the goals. The bare window is this program run
// with --bare. Both learn of the first paint the same way (a line on the
// descriptor VIRAN3K_FIRST_PAINT_FD names). The program keeps its archive
// and settings in a folder of the benchmark's own.
//
//   viran3k-start-bench [PROGRAM [RUNS]]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/start-bench/StartedProgram.h"
#include "ui/FirstPaintReport.h"

namespace {

using startbench::Run;
using startbench::Start;

constexpr double TimeGoal = 1.2;
constexpr double MemoryGoal = 1.3;
// Libraries the first window needs none of: they belong to the charts, the
// printing and the lab's server, which load them when first used.
const char* const LoadedOnDemand[] = {
    "libQt6Charts", "libQt6PrintSupport",   "libQt6OpenGL", "libOpenGL", "libGLX", "libEGL",
    "libpq",        "libcupsprintersupport"};

int Bare(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("bare")));
    ui::ReportFirstPaint(window);
    window.show();
    return QApplication::exec();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Row(const char* what, double program, double bare, const char* unit, double goal) {
    const double ratio = program / bare;
    std::printf("%-22s %8.1f %-3s %8.1f %-3s %6.2f %6.2f   %s\n", what, program, unit, bare, unit,
                ratio, goal, ratio <= goal ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == "--bare") return Bare(argc, argv);
    const std::string program = argc > 1 ? argv[1] : VIRAN3K_APP_PATH;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 1;
    const std::string bench(self, static_cast<size_t>(length));

    QTemporaryDir folder;
    ::setenv("VIRAN3K_ARCHIVE", (folder.path() + "/archive.sqlite").toLocal8Bit().constData(), 1);
    ::setenv("VIRAN3K_SETTINGS", (folder.path() + "/settings.ini").toLocal8Bit().constData(), 1);

    std::vector<Start> programStarts, bareStarts;
    for (int run = -1; run < runs; ++run) {  // run -1 warms up both
        const auto ofProgram = Run({program});
        const auto ofBare = Run({bench, "--bare"});
        if (!ofProgram || !ofBare) {
            std::fprintf(stderr, "%s never painted its window\n",
                         ofProgram ? "the bare window" : program.c_str());
            return 1;
        }
        if (run < 0) continue;
        programStarts.push_back(*ofProgram);
        bareStarts.push_back(*ofBare);
    }
    auto median = [](const std::vector<Start>& starts, auto figure) {
        std::vector<double> values;
        for (const Start& start : starts) values.push_back(figure(start));
        return Median(values);
    };
    auto ms = [](const Start& s) { return s.ms; };
    auto mb = [](const Start& s) { return s.residentMb; };
    auto count = [](const Start& s) { return static_cast<double>(s.libraries.size()); };

    std::printf("%s against a bare Qt window, median of %d starts each\n", program.c_str(), runs);
    std::printf("%-22s %12s %12s %6s %6s\n", "", "program", "bare", "ratio", "goal");
    Row("start to first paint", median(programStarts, ms), median(bareStarts, ms), "ms", TimeGoal);
    Row("resident memory", median(programStarts, mb), median(bareStarts, mb), "MB", MemoryGoal);
    std::printf("%-22s %8.0f     %8.0f\n", "shared libraries", median(programStarts, count),
                median(bareStarts, count));
    // Qt Gui itself needs the GL dispatch libraries, so the bare window maps
    // them too: those are named apart.
    std::set<std::string> early, alsoBare;
    for (const std::string& library : programStarts.back().libraries)
        for (const char* onDemand : LoadedOnDemand)
            if (library.find(std::string("/") + onDemand) != std::string::npos)
                (bareStarts.back().libraries.contains(library) ? alsoBare : early).insert(library);
    std::printf("mapped before first use: %s\n", early.empty() ? "none" : "");
    for (const std::string& library : early) std::printf("  %s\n", library.c_str());
    std::printf("mapped by the bare window too: %s\n", alsoBare.empty() ? "none" : "");
    for (const std::string& library : alsoBare) std::printf("  %s\n", library.c_str());
    return 0;
}
