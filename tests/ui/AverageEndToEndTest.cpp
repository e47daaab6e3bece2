// SPDX-License-Identifier: GPL-3.0-or-later
// The average line of a download from the simulated instrument, case by
// case, wherever it stands: the memo, the saved results file, the printout
// and the report reopened from the archive; and always the statistics' mean.
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "archive/ArchiveStore.h"
#include "archive/FromInstrument.h"
#include "archive/Statistics.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WithInstrument.h"
#include "text/VisibleText.h"
#include "ui/ArchivedReportWindow.h"

namespace {

// Each case sends a list of readings through the program once and compares one expected text with
// every place where the average appears. The fixture points VIRAN3K_ARCHIVE at a database in its
// temporary folder, which also takes the saved file and the printout. The read button must come
// first, since the memo, the file, the printout and the archive entry all come from that one
// download. At the end the text is built again from ComputeStatistics on the archived results.
struct AverageCase {
    const char* name;
    std::vector<sim::Measurement> readings;
    const char* average;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping the struct's bytes.
void PrintTo(const AverageCase& c, std::ostream* out) {
    *out << c.name;
}

class AverageEverywhere : public WithInstrument, public ::testing::WithParamInterface<AverageCase> {
protected:
    void SetUp() override {
        previousArchive = std::getenv("VIRAN3K_ARCHIVE");
        ::setenv("VIRAN3K_ARCHIVE", folder.filePath("archive.sqlite").toLocal8Bit().constData(), 1);
        // The variable is in place before the base set-up, so that anything started there already
        // sees the temporary archive.
        WithInstrument::SetUp();
    }
    void TearDown() override {
        WithInstrument::TearDown();
        ::setenv("VIRAN3K_ARCHIVE", previousArchive.c_str(), 1);
    }

    std::string previousArchive;
    // GoogleTest builds a new fixture for each case, so each starts with an empty folder; the
    // check for exactly one archived download relies on that.
    QTemporaryDir folder;
};

TEST_P(AverageEverywhere, OnTheMemoTheFileThePrintoutAndFromTheArchive) {
    const AverageCase& c = GetParam();
    const QString average = QString::fromUtf8(c.average);
    instrument.SetResults(c.readings);
    form->readResultsButton->click();
    // The archive is opened again further down, so the case must not go on before storing has
    // ended.
    ASSERT_TRUE(StoringEnded());
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();

    const QStringList memo = MemoLines();
    // The label is matched as a whole line, leading spaces included, and the average stands on the
    // line after it.
    const auto label = memo.indexOf(QStringLiteral("    Среднее значение : "));
    ASSERT_GE(label, 0);
    EXPECT_EQ(memo.value(label + 1), average);

    ui.fileAnswers = {folder.filePath("results.txt")};
    form->saveButton->click();
    const QByteArray saved = TempFolder::Contents(folder.filePath("results.txt"));
    // The line ends on both sides make this a whole-line match: 205.5 HB would not pass inside
    // 1205.5 HB.
    EXPECT_TRUE(saved.contains("\r\n" + average.toLatin1() + "\r\n")) << saved.toStdString();

    ui.printToPdf = folder.filePath("printout.pdf");
    form->printButton->click();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {*ui.printToPdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // The runs of white space and line breaks that pdftotext puts out shrink to single spaces, so
    // label and average can be sought as one text.
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Среднее значение : ") + average))
        << printed.toStdString();

    archive::ArchiveStore store(folder.filePath("archive.sqlite"));
    const auto listed = store.list({}, std::nullopt, 10);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value().size(), 1u);
    const auto download = store.load(listed.value()[0].id);
    ASSERT_TRUE(download.ok());
    ui::ArchivedReportWindow reopened(download.value());
    const std::vector<std::string> lines = reopened.DisplayLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.average), lines.end());

    // The statistics' mean of each scale, with its name, is the same text.
    std::string means;
    // Scales are joined in the order the statistics give them. One name with two decimals settings
    // makes two scales, as in 626.0 HV; 612.00 HV.
    for (const archive::ScaleStatistics& scale : ComputeStatistics(download.value().results))
        means +=
            (means.empty() ? "" : "; ") + MeanText(scale) + " " + text::VisibleName(scale.key.name);
    EXPECT_EQ(means, c.average);
}

// The reading is the whole number before the decimal point is set: 455 with 1 decimal is 45.5.
sim::Measurement M(const char* name, int16_t reading, uint8_t decimals) {
    return {name, reading, decimals};
}

// The mean has one decimal more than its readings: 1234, 1240 and 1241 with 2 decimals average
// 12.38333, shown as 12.383.
INSTANTIATE_TEST_SUITE_P(
    Cases, AverageEverywhere,
    ::testing::Values(
        AverageCase{"noDecimals", {M("HB", 200, 0), M("HB", 211, 0)}, "205.5 HB"},
        AverageCase{"oneDecimal", {M("HRC", 455, 1), M("HRC", 468, 1)}, "46.15 HRC"},
        AverageCase{
            "twoDecimals", {M("HV", 1234, 2), M("HV", 1240, 2), M("HV", 1241, 2)}, "12.383 HV"},
        AverageCase{"negative", {M("T", -5, 1), M("T", -8, 1)}, "-0.65 T"},
        AverageCase{"demoBatchTwoScales",
                    {M("HB", 187, 0), M("HB", 203, 0), M("HB", 198, 0), M("HB", 224, 0),
                     M("HB", 241, 0), M("HB", 256, 0), M("HRC", 412, 1), M("HRC", 438, 1),
                     M("HRC", 457, 1), M("HRC", 471, 1), M("HRC", 503, 1), M("HRC", 529, 1)},
                    "218.2 HB; 46.83 HRC"},
        AverageCase{"oneNameTwoDecimals",
                    {M("HV", 612, 0), M("HV", 6120, 1), M("HV", 640, 0)},
                    "626.0 HV; 612.00 HV"},
        AverageCase{"oneReading", {M("HRC", 455, 1)}, "45.50 HRC"},
        // 0.575 exactly, which a binary double holds as 0.57499..
        AverageCase{"exactHalf",
                    {M("HRC", 1, 1), M("HRC", 2, 1), M("HRC", 3, 1), M("HRC", 17, 1)},
                    "0.58 HRC"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
