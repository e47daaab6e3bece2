// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: the time to write the inspection protocol of 1,000 readings
// as a PDF file, against its goal of one second.
//   viran3k-protocol-bench [PDF]   (the PDF is kept when named)
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <string>

#include "documents/ProtocolDocument.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"

// Times writing the protocol of one sample download as a PDF, first with an ordinary description
// and then with a single very long word in its place. Both measurements go through the lambda best
// and write to the same path, so a PDF that is kept is the long word's, written last. A failed
// write prints its error and ends the program with status 1; a missed goal shows only as a ratio
// above 1.
int main(int argc, char* argv[]) {
    // Must come before QGuiApplication, which picks its platform when it is constructed. Without a
    // choice in the environment, offscreen lets the program run with no display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : folder.filePath(QStringLiteral("protocol.pdf"));

    archive::Download download = archive::samples::MakeDownload(
        archive::samples::VariedReadings(1000, 7), QDateTime(QDate(2026, 12, 15), QTime(10, 42, 5)),
        text::ToCp1251(QStringLiteral("Вал №7, плавка 1234")),
        text::ToCp1251(QStringLiteral("Петров П. П.")));
    download.inspectionDate = "15.12.2026";
    download.station = QStringLiteral("bench-1");
    download.portName = "COM1";
    download.devicePath = "/dev/ttyUSB0";
    // Filled by position, so the values must keep the order of the fields in ProtocolInputs;
    // longWordInputs below repeats that order.
    const archive::ProtocolInputs inputs{download,
                                         {QStringLiteral("ООО «Испытательная лаборатория»"),
                                          QStringLiteral("Отдел неразрушающего контроля"),
                                          QStringLiteral("г. Москва, ул. Заводская, д. 1"),
                                          QStringLiteral("RA.RU.21АБ01"), QString()},
                                         QStringLiteral("ГОСТ 22761-77, датчик D"),
                                         {.number = {QStringLiteral("ЛНК2"), 12},
                                          .issued = QDateTime(QDate(2026, 12, 15), QTime(11, 0))},
                                         QDateTime(QDate(2026, 12, 15), QTime(11, 0)),
                                         {{"HB", {180.0, 260.0}}, {"HRC", {40.0, 50.0}}},
                                         documents::ProgramText(),
                                         archive::DefaultPlausibleRanges()};

    constexpr double GoalSeconds = 1.0;
    // The best of three runs writing the protocol of `what`.
    auto best = [&path](const archive::ProtocolInputs& what) -> std::optional<double> {
        // Larger than any real run, so the first run always replaces it.
        double fastest = 1e9;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            // A value here is the error text. One failed run gives up the whole measurement, so no
            // time of an incomplete write is reported.
            if (const auto error = documents::WriteProtocolPdf(path, what)) {
                std::fprintf(stderr, "%s\n", qPrintable(*error));
                return std::nullopt;
            }
            // Nanoseconds to seconds: 250,000,000 become 0.25.
            fastest = std::min(fastest, static_cast<double>(timer.nsecsElapsed()) / 1e9);
        }
        return fastest;
    };
    const std::optional<double> readings = best(inputs);
    if (!readings) return 1;
    std::printf("protocol of 1000 readings to PDF: %.3f s, goal %.1f s, ratio %.2f\n", *readings,
                GoalSeconds, *readings / GoalSeconds);

    // A description typed as one unbroken run of 3,000 characters, cut into
    // lines where it must be: the time grows with its length, no faster.
    archive::Download longWord = download;
    // Without a space there is no word boundary to break a line at.
    longWord.description = std::string(3000, 'W');
    // Everything but the download is taken over from inputs, so a difference between the two times
    // comes from the description alone.
    const archive::ProtocolInputs longWordInputs{longWord,       inputs.lab,      inputs.method,
                                                 inputs.issue,   inputs.issuedAt, inputs.tolerances,
                                                 inputs.program, inputs.plausible};
    const std::optional<double> word = best(longWordInputs);
    if (!word) return 1;
    std::printf("protocol with a 3000-character word to PDF: %.3f s, goal %.1f s, ratio %.2f\n",
                *word, GoalSeconds, *word / GoalSeconds);
    return 0;
}
