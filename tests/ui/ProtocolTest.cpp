// SPDX-License-Identifier: GPL-3.0-or-later
// The inspection protocol as a real PDF file, read back with poppler's
// tools: every reading once, the statistics window's figures, the verdict,
// the pages numbered as there are, everything inside the margins, fonts
// embedded, title and author set.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QCheckBox>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "archive/ArchiveStore.h"
#include "archive/FrozenProtocol.h"
#include "documents/Language.h"
#include "documents/ProtocolDocument.h"
#include "documents/ProtocolFileName.h"
#include "documents/ProtocolSettings.h"
#include "tests/ui/ShownText.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/LabDetailsDialog.h"
#include "ui/PlausibleRangesDialog.h"
#include "ui/PrintJob.h"
#include "ui/ProtocolDialog.h"
#include "ui/archive/StatisticsWindow.h"
#include "ui/modules/LoadModule.h"

namespace {

using archive::samples::Reading;

// A start that fails, a run longer than 60 seconds and an exit code other than 0 give the same
// answer, an empty string. A test that looks for a phrase then fails at that phrase, so a missing
// poppler tool shows up as missing text rather than as an error of its own.
QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The 12 readings of a day's work: six HB, six HRC at one decimal.
std::vector<Reading> DemoBatch() {
    // The second number is the value without its decimal point and the third the count of
    // decimals: {"HRC", 412, 1} is 41.2 HRC, {"HB", 187, 0} is 187 HB. The HRC readings run from
    // 41.2 to 52.9 and the HB ones from 187 to 256; the limits used in the tests below are chosen
    // around these ends.
    return {{"HB", 187, 0},  {"HB", 203, 0},  {"HB", 198, 0},  {"HB", 224, 0},
            {"HB", 241, 0},  {"HB", 256, 0},  {"HRC", 412, 1}, {"HRC", 438, 1},
            {"HRC", 457, 1}, {"HRC", 471, 1}, {"HRC", 503, 1}, {"HRC", 529, 1}};
}

// A test makes a Download, hands it to Write and reads the PDF back through Text, Pages or Output.
// Write takes lab, plausible and checks as they stand at the moment of the call, so a test changes
// them before it writes. GoogleTest builds a new fixture for each test, so such a change does not
// reach the next one.
class ProtocolTest : public ::testing::Test {
protected:
    // The source holds UTF-8 while a download keeps the tester's texts in Windows-1251, hence the
    // conversion of the description and the operator. The time is fixed because the header test
    // expects it in print as 15.12.2026 10:42:05.
    archive::Download Download(const std::vector<Reading>& readings) const {
        archive::Download download = archive::samples::MakeDownload(
            readings, QDateTime(QDate(2026, 12, 15), QTime(10, 42, 5)),
            text::ToCp1251(QStringLiteral("Вал №7")), text::ToCp1251(QStringLiteral("Петров")));
        // These come from the computer and not from the readings, so they are filled in by hand.
        // The header test finds them as "Станция: bench-1" and "Порт: COM1 (/dev/ttyUSB0)".
        download.station = QStringLiteral("bench-1");
        download.portName = "COM1";
        download.devicePath = "/dev/ttyUSB0";
        return download;
    }

    // Writes the protocol; its path, or an empty one after a failure.
    QString Write(const archive::Download& download, const archive::ToleranceTable& tolerances = {},
                  archive::ProtocolIssue issue = {.number = {QStringLiteral("ЛНК2"), 7}}) {
        // The counter rises with each call, so a test that writes several protocols gets
        // protocol-1.pdf, protocol-2.pdf and so on, and a later one does not overwrite an earlier
        // one that is still to be read.
        const QString path = folder.filePath(QStringLiteral("protocol-%1.pdf").arg(++written));
        // The values are given by position, so their order must follow the fields of
        // ProtocolInputs. The date here is the day of issue, 16.12.2026, one day after the
        // download; the two must differ for the tests to tell them apart in print.
        archive::ProtocolInputs inputs{download,
                                             lab,
                                             QStringLiteral("ISO 16859-1, датчик D"),
                                             issue,
                                             QDateTime(QDate(2026, 12, 16), QTime(9, 0)),
                                             tolerances,
                                             documents::ProgramText(),
                                             plausible};
        // Left unset, checks makes the protocol say nothing of instrument checks, which keeps
        // their warnings out of the tests that count or look for "Внимание".
        inputs.checks = checks;
        // The result holds a text only when writing failed. EXPECT is used because ASSERT returns
        // without a value and cannot stand in a function that returns a string; the empty path
        // handed back makes the reading tools fail afterwards too.
        const auto error = documents::WriteProtocolPdf(path, inputs);
        EXPECT_FALSE(error) << error->toStdString();
        return error ? QString() : path;
    }

    // The "-" sends the text to standard output. Line breaks stay as pdftotext found them, so a
    // test looking for a phrase that may wrap on the page calls simplified() first, which turns
    // each run of blanks and breaks into one space.
    static QString Text(const QString& pdf) {
        return Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    }

    // When pdfinfo fails or prints no page count, nothing is captured and toInt() gives 0. No real
    // protocol has 0 pages, so both a test for one page and a test for more than one fail then.
    static int Pages(const QString& pdf) {
        const QString info = Output(QStringLiteral("pdfinfo"), {pdf});
        return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(info)
            .captured(1)
            .toInt();
    }

    QTemporaryDir folder;
    int written = 0;
    // The last value is the path of the logo. It is empty here, so protocols carry no picture
    // unless a test sets lab.logoPath first.
    archive::LabDetails lab{QStringLiteral("ООО «Лаборатория»"), QStringLiteral("Отдел НК"),
                            QStringLiteral("г. Тула, ул. Заводская, 1"),
                            QStringLiteral("RA.RU.21АБ01"), QString()};
    archive::PlausibleRanges plausible = archive::DefaultPlausibleRanges();
    // Unset and empty are different: unset stands for a revision from before checks were kept,
    // while a list holds one entry for a scale with its check or the reason there is none.
    std::optional<std::vector<archive::ScaleCheck>> checks;
};

// "12) 45,5" (or "12) 45.5") for every reading found, in the order found.
std::vector<std::pair<int, QString>> ReadingsIn(const QString& text) {
    // The look-behind keeps a match from starting inside a longer number or word: in "12) 45,5" it
    // cannot start at the 2 and report reading 2. A bracket must be followed by one space and a
    // number, so "(50,0 %)" or a date in brackets is not taken for a reading.
    static const QRegularExpression cell(
        QStringLiteral("(?<![\\w/])(\\d+)\\) (-?\\d+(?:[.,]\\d+)?)"));
    std::vector<std::pair<int, QString>> found;
    for (auto match = cell.globalMatch(text); match.hasNext();) {
        const auto each = match.next();
        found.emplace_back(each.captured(1).toInt(), each.captured(2));
    }
    return found;
}

TEST_F(ProtocolTest, EveryReadingStandsExactlyOnceWithItsValue) {
    // One reading, a day's work and a thousand: the smallest table, one with two scales, and one
    // that runs over several pages, where a row could be lost or repeated at a page's end.
    for (const auto& readings : {std::vector<Reading>{{"HRC", 455, 1}}, DemoBatch(),
                                 archive::samples::VariedReadings(1000, 7)}) {
        const archive::Download download = Download(readings);
        const auto found = ReadingsIn(Text(Write(download)));
        SCOPED_TRACE(readings.size());
        ASSERT_EQ(found.size(), readings.size());
        // The map keeps one entry per number, so a repeated number makes it smaller than the list:
        // 12 readings found with number 5 printed twice leave 11 entries. The list's size was
        // compared first, so together the two checks show that each number is there once.
        std::map<int, QString> byNumber(found.begin(), found.end());
        ASSERT_EQ(byNumber.size(), readings.size());  // no number twice
        // The tester's own digits are compared, not a number worked out again, so "45.0" must not
        // become "45". They are stored with a point and printed with the comma of the source
        // language. A number absent from the print gives an empty string here and fails.
        for (const archive::StoredResult& result : download.results)
            EXPECT_EQ(byNumber[result.number], text::FromCp1251(result.valueText).replace('.', ','))
                << result.number;
    }
}

// Readings outside their limits carry a sign a black-and-white print keeps:
// ▲ above the upper limit, ▼ below the lower, none on the limits or inside.
TEST_F(ProtocolTest, ReadingsOutsideTheLimitsAreMarkedBySigns) {
    // With limits of 45.0 to 46.0 the readings stand just below, on the lower limit, inside, on
    // the upper limit and just above: 44.9, 45.0, 45.5, 46.0 and 46.1. The HB reading has no
    // limits of its own and shows that those of HRC are not applied to it.
    const archive::Download download = Download({{"HRC", 449, 1},
                                                 {"HRC", 450, 1},
                                                 {"HRC", 455, 1},
                                                 {"HRC", 460, 1},
                                                 {"HRC", 461, 1},
                                                 {"HB", 300, 0}});
    const QString text = Text(Write(download, {{"HRC", {45.0, 46.0}}}));
    const struct {
        const char* cell;
        bool present;
    } cells[] = {
        {"1) 44,9 ▼", true},
        {"2) 45,0 ▲", false},
        {"2) 45,0 ▼", false},
        {"3) 45,5 ▲", false},
        {"3) 45,5 ▼", false},
        {"4) 46,0 ▲", false},
        {"5) 46,1 ▲", true},
        {"6) 300 ▲", false},
        {"▲ — выше верхней границы допуска, ▼ — ниже нижней.", true},
    };
    for (const auto& each : cells)
        EXPECT_EQ(text.contains(QString::fromUtf8(each.cell)), each.present) << each.cell;
    // The signs stand after the value, so ReadingsIn still finds the six readings; a sign put
    // between number and value would lose some.
    EXPECT_EQ(ReadingsIn(text).size(), 6u);
    // Nothing outside: no sign and no legend.
    EXPECT_FALSE(Text(Write(download)).contains(QStringLiteral("▲")));
}

// A reading no HRC can be stays in the figures, since the tester gave it,
// and is marked "?" beside itself, besides any limit's sign, with one line
// on the scale naming how many there are.
TEST_F(ProtocolTest, ReadingsOutsideTheScalesPlausibleRangeAreMarkedNotDropped) {
    // With one decimal the values are -3276.8, -0.5, 0.0 and 45.5. The first is the least a signed
    // 16-bit number can hold. Three of the four lie outside 20 to 70, which is the 3 in the
    // warning, and the HB reading lies inside its own range.
    const archive::Download download = Download(
        {{"HRC", -32768, 1}, {"HRC", -5, 1}, {"HRC", 0, 1}, {"HRC", 455, 1}, {"HB", 200, 0}});
    const QString warning = QStringLiteral(
        "Внимание: показаний вне правдоподобного диапазона шкалы HRC (20–70): 3; они отмечены "
        "«?» и учтены в статистике. Проверьте прибор и выбранную на нём шкалу.");
    const QString text = Text(Write(download)).simplified();
    const struct {
        const char* cell;
        bool present;
    } cells[] = {
        {"1) -3276,8 ?", true},
        {"2) -0,5 ?", true},
        {"3) 0,0 ?", true},
        {"4) 45,5 ?", false},
        {"4) 45,5", true},
        {"5) 200 ?", false},
        {"Число показаний: 4", true},  // every reading is in the figures
        {"Минимум: -3276,8", true},
        {"вне правдоподобного диапазона шкалы HB", false},
    };
    for (const auto& each : cells)
        EXPECT_EQ(text.contains(QString::fromUtf8(each.cell)), each.present) << each.cell << "\n"
                                                                             << text.toStdString();
    // One line speaks for the whole scale: three marked readings must not bring three warnings.
    EXPECT_EQ(text.count(warning), 1) << text.toStdString();
    EXPECT_EQ(ReadingsIn(text).size(), 5u);

    // Below the lower limit and implausible: both marks, each its own.
    const QString judged = Text(Write(download, {{"HRC", {40.0, 50.0}}})).simplified();
    EXPECT_TRUE(judged.contains(QStringLiteral("1) -3276,8 ▼ ?"))) << judged.toStdString();
    EXPECT_TRUE(judged.contains(QStringLiteral("4) 45,5 ")));
    EXPECT_FALSE(judged.contains(QStringLiteral("4) 45,5 ▼")));
    // Ranges of the lab's own; none at all marks nothing.
    plausible = {{QStringLiteral("hr"), -1, 50}};
    // The prefix "hr" covers the scale HRC, so case does not matter and the start of the name is
    // enough. Within -1 to 50 lie -0.5, 0.0 and 45.5; just -3276.8 is left outside, hence the
    // count of 1.
    const QString own = Text(Write(download)).simplified();
    EXPECT_TRUE(own.contains(QStringLiteral("шкалы HRC (-1–50): 1;"))) << own.toStdString();
    // An empty table is a choice of its own and does not fall back to the default ranges: neither
    // the mark nor the warning may appear.
    plausible = {};
    const QString none = Text(Write(download)).simplified();
    EXPECT_FALSE(none.contains(QStringLiteral("?"))) << none.toStdString();
    EXPECT_FALSE(none.contains(QStringLiteral("правдоподобного")));
}

// Readings whose decimals say nothing of their value are in no figure; the
// protocol says how many were left out, and nothing when none was.
TEST_F(ProtocolTest, ReadingsOfUndefinedDecimalsAreCountedAsLeftOut) {
    // The text stays a pattern with its %1 open, so the same wording serves for looking up a count
    // and, with an empty argument, for showing that the line is absent.
    const QString leftOut =
        QStringLiteral("Не учтены показания с неопределённым числом знаков: %1");
    // The readings with 3 and 4 decimals are the ones whose value is undefined. Four results
    // arrived, two are left out, and the two HRC readings at one decimal make up the figures.
    const QString text =
        Text(Write(Download({{"HRC", 455, 1}, {"HRC", 5, 3}, {"HRC", 460, 1}, {"HB", 7, 4}})))
            .simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Получено результатов: 4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(leftOut.arg(2))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Число показаний: 2")));
    EXPECT_EQ(ReadingsIn(text).size(), 2u);
    EXPECT_FALSE(Text(Write(Download(DemoBatch()))).contains(leftOut.arg(QString())));
}

// The expected figures are taken from the statistics window instead of being written out, so the
// test holds the two to one another: a changed rounding or formula in just one of them fails here,
// whatever the right number is.
TEST_F(ProtocolTest, TheFiguresAreTheStatisticsWindows) {
    const archive::Download download = Download(DemoBatch());
    const archive::ToleranceTable tolerances{{"HRC", {42.0, 50.0}}};
    const QString text = Text(Write(download, tolerances)).simplified();

    // The download judged by the limits the protocol shows, as its own; the
    // window's figures, with the protocol's decimal mark.
    archive::Download judged = download;
    judged.limits = tolerances;
    archive::ui::StatisticsWindow window({judged}, nullptr, {});
    using Column = archive::ui::StatisticsWindow::ScaleColumn;
    const std::pair<Column, const char*> labels[] = {{Column::Count, "Число показаний: "},
                                                     {Column::Mean, "Среднее: "},
                                                     {Column::Deviation, "СКО: "},
                                                     {Column::Minimum, "Минимум: "},
                                                     {Column::Maximum, "Максимум: "},
                                                     {Column::Range, "Размах: "},
                                                     {Column::Variation, "Коэф. вариации, %: "}};
    // The rows are expected as HB first and HRC second. The check of the readings outside the
    // limits further down relies on this when it reads row 1 as HRC.
    ASSERT_EQ(window.scaleTable()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QString scale = window.scaleTable()->item(row, Column::Scale)->text();
        // The search for a figure starts at the heading of its scale, so an equal figure printed
        // earlier on the page does not count. A figure not found gives -1, which is not greater
        // than the heading's position and fails.
        const auto section = text.indexOf(QStringLiteral("Шкала ") + scale);
        ASSERT_GE(section, 0) << scale.toStdString();
        for (const auto& [column, label] : labels) {
            const QString figure = QString::fromUtf8(label) +
                                   window.scaleTable()->item(row, column)->text().replace('.', ',');
            EXPECT_GT(text.indexOf(figure, section), section) << figure.toStdString();
        }
    }
    // 41.2 lies below 42, 50.3 and 52.9 above 50: three of six HRC readings outside.
    EXPECT_TRUE(text.contains(QStringLiteral("Допуск: от 42 до 50"))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Вне допуска: ") +
                      window.scaleTable()->item(1, Column::Outside)->text().replace('.', ',')));
    // Written out as well as compared with the window, so that the two agreeing on a wrong count
    // would still fail.
    EXPECT_TRUE(text.contains(QStringLiteral("Вне допуска: 3 (50,0 %)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Заключение: не соответствует")));
    // HB has no limits here, so it must not be given a conclusion of its own that it conforms.
    EXPECT_FALSE(text.contains(QStringLiteral("Заключение: соответствует")));
    // One conclusion over the whole batch, naming the scale nobody judged.
    const QString overall = QStringLiteral("Общее заключение: ");
    EXPECT_TRUE(text.contains(
        overall + QStringLiteral("не соответствует; без допусков не оценены шкалы: HB")))
        << text.toStdString();

    // Both ranges hold their batch whole: HRC runs from 41.2 to 52.9 within 40 to 55, and HB from
    // 187 to 256 within 180 to 260.
    const QString within =
        Text(Write(download, {{"HRC", {40.0, 55.0}}, {"HB", {180.0, 260.0}}})).simplified();
    // The capital letter matters: each scale's line begins with "Заключение", while the one over
    // the batch reads "Общее заключение" and is not counted. Two scales give two.
    EXPECT_EQ(within.count(QStringLiteral("Заключение: соответствует")), 2);
    // "Оператор" is the first word of the signatures. Finding it right after the verdict shows
    // that no list of scales left unjudged stands between them.
    EXPECT_TRUE(within.contains(overall + QStringLiteral("соответствует Оператор")))
        << within.toStdString();
    // Within on the scale judged is no conclusion on the batch.
    const QString partly = Text(Write(download, {{"HRC", {40.0, 55.0}}})).simplified();
    EXPECT_TRUE(
        partly.contains(overall + QStringLiteral("не оценено; без допусков не оценены шкалы: HB")))
        << partly.toStdString();
    // Without any limits both scales are named as unjudged, in this order, and the batch gets no
    // verdict.
    EXPECT_TRUE(Text(Write(download))
                    .simplified()
                    .contains(overall + QStringLiteral(
                                            "не оценено; без допусков не оценены шкалы: HB, HRC")));
}

// A scale with fewer impacts than the usual minimum says so beside its
// figures; one with enough says nothing.
TEST_F(ProtocolTest, TooFewImpactsOnAScaleAreToldBesideItsFigures) {
    // The counts stand on both sides of the usual minimum of 5: one and four are too few, five is
    // just enough, six is more.
    for (const int count : {1, 4, 5, 6}) {
        SCOPED_TRACE(count);
        std::vector<Reading> readings;
        // The values rise from 45.0 by 0.1 to 45.5 at most, well within the limits of 40 to 50, so
        // no warning but the one on the count comes up for them.
        for (int i = 0; i < count; ++i)
            readings.push_back({"HRC", static_cast<int16_t>(450 + i), 1});
        readings.push_back({"HB", 200, 0});  // one reading of another scale
        const QString text =
            Text(Write(Download(readings), {{"HRC", {40.0, 50.0}}, {"HB", {150.0, 250.0}}}))
                .simplified();
        const QString warning =
            QStringLiteral("Внимание: показаний %1, меньше принятого минимума 5 на шкалу.");
        EXPECT_EQ(text.contains(warning.arg(count)), count < 5) << text.toStdString();
        EXPECT_TRUE(text.contains(warning.arg(1)));  // HB's single reading
        // The HB scale has a single reading and brings one warning in each round. HRC adds a
        // second for 1 and 4 readings and none for 5 and 6, so this also shows that no other
        // warning slipped in.
        EXPECT_EQ(text.count(QStringLiteral("Внимание")), count < 5 ? 2 : 1);
    }
}

// The rule and the minimum the batch is judged by are stated, whether the
// object set them or not; by the mean, a reading outside does not fail a
// batch whose mean is within; the object's minimum replaces the usual one.
TEST_F(ProtocolTest, TheAcceptanceRuleAndTheMinimumAreStatedAndJudgeTheBatch) {
    // The first case leaves both the rule and the minimum unset and expects the defaults in print:
    // each reading within the limits, and at least 5 readings. The other two state them and expect
    // their own words and number back.
    const struct {
        archive::AcceptanceRule rule;
        std::optional<int> minimum;
        QString ruleStated;
        int minimumStated;
        QString conclusion;
    } cases[] = {
        {archive::AcceptanceRule::NotStated, std::nullopt,
         QStringLiteral("каждое показание в допуске"), 5, QStringLiteral("не соответствует")},
        {archive::AcceptanceRule::Mean, 3, QStringLiteral("среднее в допуске"), 3,
         QStringLiteral("соответствует")},
        {archive::AcceptanceRule::EveryReading, 4, QStringLiteral("каждое показание в допуске"), 4,
         QStringLiteral("не соответствует")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ruleStated.toStdString());
        // 45.4 is below 45.5; the mean, 45.8, is within.
        archive::Download download = Download({{"HRC", 454, 1}, {"HRC", 460, 1}, {"HRC", 460, 1}});
        // The rule and the minimum travel with the download's conditions; the limits are passed to
        // Write apart from them.
        download.conditions.acceptance = c.rule;
        download.conditions.minimumImpacts = c.minimum;
        const QString text = Text(Write(download, {{"HRC", {45.5, 46.0}}})).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Правило приёмки: ") + c.ruleStated))
            << text.toStdString();
        // The space after the number ends it, so a minimum of 3 is not found in a printed 30.
        EXPECT_TRUE(text.contains(
            QStringLiteral("Минимум показаний на шкалу: %1 ").arg(c.minimumStated)));
        EXPECT_TRUE(text.contains(QStringLiteral("Вне допуска: 1")));
        // The text searched for runs from the label to the space after the verdict, so
        // "соответствует" is not found in "не соответствует", and a verdict followed by a list of
        // unjudged scales would not match either.
        EXPECT_TRUE(text.contains(QStringLiteral("Общее заключение: ") + c.conclusion + " "))
            << text.toStdString();
        // There are three readings. Minimums of 5 and 4 are not reached and bring the warning; a
        // minimum of 3 is met exactly and brings none.
        EXPECT_EQ(text.contains(QStringLiteral("Внимание: показаний 3, меньше принятого минимума")),
                  c.minimum.value_or(5) > 3);
    }
}

// Each scale states the check its tester was last checked by, says
// prominently why it does not back the results when it does not, and
// states its mean with its uncertainty or why there is none; a revision
// from before checks were kept says nothing of them.
TEST_F(ProtocolTest, EachScaleStatesItsCheckAndTheUncertaintyOfItsMean) {
    // The block's value is 45.5, with an error of up to 0.5 and a spread of up to 1.0 allowed; its
    // certificate runs to 31.12.2026. The check below has a mean of 45.6, so its error is 45.6 -
    // 45.5 = +0.1 and its spread 0.4, both within what is allowed. These are the numbers the
    // printed line repeats.
    const archive::ReferenceBlock block{text::ToCp1251(QStringLiteral("МТ-45")), "HRC", 45.5, 0.4,
                                        0.5, 1.0, "C-1", QDate(2026, 12, 31)};
    const QDateTime checked(QDate(2026, 12, 15), QTime(8, 5));
    const archive::CheckOutcome passed{3, 1, 45.6, 0.1, 0.4, 0.2, true};
    // The standing is handed over ready and the protocol only puts it into words. The "expired"
    // row shows it: the certificate ends after the day of the measurement, and still the protocol
    // says it has expired. The flag for a failed check changes the outcome alone, so such a row
    // passes the matching standing too.
    const auto check = [&](archive::CheckStanding standing, bool failed = false) {
        archive::CheckOutcome outcome = passed;
        outcome.passed = !failed;
        return archive::ScaleCheck{"HRC", block, checked, outcome, standing, 1};
    };
    const QString made = QStringLiteral(
        "Проверка прибора: Мера МТ-45 (HRC 45,5), проверка 15.12.2026 08:05: среднее 45,60, "
        "смещение +0,10 (допускается ±0,5), размах 0,4 (допускается 1): проверка ");
    const QString warning = QStringLiteral("Внимание: ");
    const struct {
        const char* what;
        // An unset value is a revision from before checks were kept. A list whose entry has no
        // block and no outcome is one made since, whose instrument was not named or not checked.
        std::optional<std::vector<archive::ScaleCheck>> checks;
        std::vector<QString> said;
        // Whether a warning of any kind stands in the protocol. It is compared for equality, so a
        // valid check must leave the page free of them.
        bool warned;
    } table[] = {
        {"valid", std::vector{check(archive::CheckStanding::Valid)},
         {made + QStringLiteral("пройдена."),
          QStringLiteral("Среднее с неопределённостью: 46,06 ± ")},
         false},
        {"no instrument",
         std::vector{archive::ScaleCheck{"HRC", std::nullopt, {}, std::nullopt,
                                         archive::CheckStanding::NoInstrument, 1}},
         {warning + QStringLiteral("прибор не указан, поэтому его проверка по мере не "
                                   "подтверждена."),
          QStringLiteral("Среднее с неопределённостью: не определена: нет проверки прибора по "
                         "мере этой шкалы")},
         true},
        {"no check",
         std::vector{archive::ScaleCheck{"HRC", std::nullopt, {}, std::nullopt,
                                         archive::CheckStanding::NoCheck, 1}},
         {warning + QStringLiteral("нет проверки прибора по мере шкалы HRC до этого измерения.")},
         true},
        {"failed", std::vector{check(archive::CheckStanding::Failed, true)},
         {made + QStringLiteral("не пройдена."),
          warning + QStringLiteral("последняя проверка прибора по мере МТ-45 (15.12.2026) не "
                                   "пройдена.")},
         true},
        {"expired", std::vector{check(archive::CheckStanding::Expired)},
         {warning + QStringLiteral("срок действия свидетельства меры МТ-45 истёк 31.12.2026.")},
         true},
        {"outdated", std::vector{check(archive::CheckStanding::Outdated)},
         {warning + QStringLiteral("последняя проверка прибора по мере МТ-45 была 15.12.2026, не "
                                   "в день измерения.")},
         true},
        {"from before checks were kept", std::nullopt, {}, false},
    };
    // The five readings are 45.5, 46.8, 46.0, 46.2 and 45.8; their sum is 230.3 and their mean
    // 46.06, the number expected before the uncertainty in the first row. Five is also the usual
    // minimum, so no warning on the count appears.
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        checks = row.checks;
        // Five readings: no other warning.
        const QString text = Text(Write(Download({{"HRC", 455, 1},
                                                  {"HRC", 468, 1},
                                                  {"HRC", 460, 1},
                                                  {"HRC", 462, 1},
                                                  {"HRC", 458, 1}})))
                                 .simplified();
        for (const QString& said : row.said)
            EXPECT_TRUE(text.contains(said)) << said.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(warning), row.warned) << text.toStdString();
        // With checks kept, the line on the uncertainty is there in each case, either with a
        // number or with the reason why there is none. A revision without them has no such line.
        EXPECT_EQ(text.contains(QStringLiteral("неопределённостью")), row.checks.has_value());
    }
    checks.reset();
}

TEST_F(ProtocolTest, PagesAreNumberedAsThereAreAndEachNamesTheProtocol) {
    for (const int count : {1, 12, 1000}) {
        const QString pdf = Write(Download(archive::samples::VariedReadings(count, 3)));
        const QString info = Output(QStringLiteral("pdfinfo"), {pdf});
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
        const int total = pages.captured(1).toInt();
        EXPECT_TRUE(info.contains(QStringLiteral("A4"))) << info.toStdString();
        // Only the longest batch must run over one page; how many pages the shorter ones take is
        // left open here.
        if (count == 1000) {
            EXPECT_GT(total, 1);
        }
        // Giving the same page as first and last makes pdftotext read that page alone, so the
        // number, the title and the program's name must be on each page and not just somewhere in
        // the document.
        for (int page = 1; page <= total; ++page) {
            const QString text =
                Output(QStringLiteral("pdftotext"),
                       {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                        QString::number(page), pdf, QStringLiteral("-")});
            EXPECT_TRUE(text.contains(QStringLiteral("Лист %1 из %2").arg(page).arg(total)))
                << count << " readings, page " << page;
            // A number issued under a prefix is filled up to four digits: 7 becomes ЛНК2-0007.
            EXPECT_TRUE(text.contains(QStringLiteral("Протокол контроля твёрдости № ЛНК2-0007")));
            EXPECT_TRUE(text.contains(documents::ProgramText()));
        }
    }
}

// A batch of one scale of up to 20 readings is one page with everything a
// protocol says: the lab with its logo, a revision's reason, the object
// and every condition, the figures, the chart, the readings, the
// conclusion and the signatures. A long batch runs on over pages numbered
// as there are, a scale's heading, figures and chart on one of them.
TEST_F(ProtocolTest, AShortBatchOfOneScaleIsOnePage) {
    // The logo, the revision's reason and the full conditions each take room on the page. They are
    // all present so that the promise of one page is tried with the header at its fullest.
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    lab.logoPath = folder.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(lab.logoPath));
    const archive::ProtocolIssue revision{
        .number = {QStringLiteral("ЛНК2"), 7},
        .revision = 2,
        .issued = QDateTime(QDate(2026, 12, 16), QTime(9, 0)),
        .replacedIssued = QDateTime(QDate(2026, 12, 1), QTime(12, 0)),
        .reason = QStringLiteral("допуск по чертежу изм. Б")};
    for (const int count : {8, 20, 400}) {
        // The number of decimals changes the width of the cells, so the layout is tried with both
        // whole numbers and tenths.
        for (const uint8_t decimals : {uint8_t{0}, uint8_t{1}}) {
            SCOPED_TRACE(testing::Message() << count << " readings, " << int{decimals});
            std::vector<Reading> readings;
            // Stepping by 37 spreads the values without chance. With one decimal they lie between
            // 52.0 and 61.9: reading 1 is 52.0, reading 2 is 55.7. Without decimals they lie
            // between 52 and 61. Against limits of 52.5 to 60 even the eight readings of the
            // shortest batch include one outside, so the legend of the triangles is printed.
            for (int i = 0; i < count; ++i)
                readings.push_back(
                    {"HRC",
                     static_cast<int16_t>((decimals ? 520 : 52) + (i * 37) % (decimals ? 100 : 10)),
                     decimals});
            archive::Download download = Download(readings);
            download.object =
                archive::TestObject{"\xca\xc2-101", "\xca\xee\xeb\xe5\xed\xe2\xe0\xeb"};
            download.conditions = {
                .material = text::ToCp1251(QStringLiteral("сталь 40Х")),
                .impactDevice = "DC",
                .direction = archive::ImpactDirection::UpSlant,
                .standard = "ASTM A956",
                .surface = text::ToCp1251(QStringLiteral("шлифована")),
                .temperature = -5.5,
                .instrument = {text::ToCp1251(QStringLiteral("ВИРАН-3К")), "1234", "DC", "567"}};
            const QString pdf = Write(download, {{"HRC", {52.5, 60.0}}}, revision);
            const int total = Pages(pdf);
            // The short batches must fit on one page with their readings complete; 400 readings
            // skip this branch and are checked page by page below.
            if (count <= 20) {
                EXPECT_EQ(total, 1);
                const QString text = Text(pdf).simplified();
                EXPECT_EQ(ReadingsIn(text).size(), static_cast<size_t>(count));
                for (const char* expected :
                     {"Причина изменения", "Температура: -5,5 °C", "Шкала HRC",
                      "Допуск: ", "треугольники — показания вне допуска",
                      "Общее заключение: ", "Проверил ", "Лист 1 из 1"})
                    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
                continue;
            }
            EXPECT_GT(total, 1);
            for (int page = 1; page <= total; ++page) {
                const QString text =
                    Output(QStringLiteral("pdftotext"),
                           {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                            QString::number(page), pdf, QStringLiteral("-")})
                        .simplified();
                EXPECT_TRUE(text.contains(QStringLiteral("Лист %1 из %2").arg(page).arg(total)))
                    << page;
                // The scale's heading, its figures and its chart together.
                EXPECT_EQ(text.contains(QStringLiteral("Шкала HRC")),
                          text.contains(QStringLiteral("Показания по порядку измерения")))
                    << page;
                // Comparing two answers asks that a page has both or neither: a heading at the
                // foot of one page with its limits on the next fails on each of the two.
                EXPECT_EQ(text.contains(QStringLiteral("Шкала HRC")),
                          text.contains(QStringLiteral("Допуск: ")))
                    << page;
            }
        }
    }
}

// "123456789101112…" up to `length` characters: one unbroken word whose
// every piece is where it belongs.
QString CountingWord(qsizetype length) {
    QString word;
    // Whole numbers are added until the length is reached or passed, and the rest is cut off. For
    // a length of 12 the word grows to "1234567891011", 13 characters, and becomes "123456789101".
    // A length of 0 gives an empty word.
    for (int n = 1; word.size() < length; ++n) word += QString::number(n);
    return word.left(length);
}

TEST_F(ProtocolTest, NothingLiesOutsideTheMargins) {
    archive::Download longWord = Download(DemoBatch());
    // A word of 3000 characters without a blank cannot be wrapped between words. It must be cut
    // inside to stay on the page, and this is where text would most easily run past the margin.
    longWord.description = text::ToCp1251(CountingWord(3000));
    // The least number of words guards against a hollow pass: were no boxes read, the loop would
    // check nothing and find no fault. The long word is cut into few but long pieces, so its limit
    // is far lower than that of a thousand readings.
    struct MarginCase {
        archive::Download download;
        int atLeastWords;
    };
    for (const MarginCase& each :
         {MarginCase{Download(archive::samples::VariedReadings(1000, 5)), 2000},
          MarginCase{longWord, 30}}) {
        const QString pdf = Write(each.download);
        const QString boxes = Output(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // 15 mm is 42.5 points; A4 is 595 × 842 points.
        constexpr double Margin = 15 / 25.4 * 72;
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                           "yMax=\"([\\d.]+)\">"));
        // The count rises with each box, so after the loop it tells how many were really checked.
        int words = 0;
        for (auto match = word.globalMatch(boxes); match.hasNext(); ++words) {
            const auto box = match.next();
            // The margin is 15 / 25.4 × 72, about 42.5 points. A word must start at 42.5 or more
            // from the left and the top, and end at 552.5 or less across and 799.5 or less down.
            EXPECT_GE(box.captured(1).toDouble(), Margin);
            EXPECT_GE(box.captured(2).toDouble(), Margin);
            EXPECT_LE(box.captured(3).toDouble(), 595 - Margin);
            EXPECT_LE(box.captured(4).toDouble(), 842 - Margin);
        }
        EXPECT_GT(words, each.atLeastWords);
        // Cut into lines, the description is all there, in its order.
        static const QRegularExpression blanks(QStringLiteral("\\s"));
        // Cutting the description into lines puts breaks where the stored text has none. Blanks
        // are taken out of both sides, so only the characters and their order are compared; a
        // piece lost, repeated or moved breaks the run of numbers.
        const QString description = text::FromCp1251(each.download.description).remove(blanks);
        EXPECT_TRUE(Text(pdf).remove(blanks).contains(description)) << description.size();
    }
}

TEST_F(ProtocolTest, FontsAreEmbeddedAndTitleAndAuthorSet) {
    const QString pdf = Write(Download(DemoBatch()));
    const QStringList fonts =
        Output(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2);  // two header lines, then a line per font
    // The columns are counted from the end because the font type may itself be two words, such as
    // "CID TrueType". A line ends with emb, sub, uni and the two numbers of the object, so the
    // fifth from the end says whether the font is embedded: of 9 columns it is index 4.
    for (qsizetype i = 2; i < fonts.size(); ++i) {
        const QStringList columns = fonts[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7);
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << fonts[i].toStdString();
    }
    EXPECT_TRUE(Output(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QStringLiteral("Протокол контроля твёрдости № ЛНК2-0007")));
    // The title shows in the plain output of pdfinfo, while the author is looked for in the XMP
    // metadata, which -meta prints. The organisation of the lab stands there as the creator.
    EXPECT_TRUE(Output(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf})
                    .contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>ООО «Лаборатория»")));
}

TEST_F(ProtocolTest, TheHeaderTheInspectionAndTheSignaturesAreThere) {
    archive::Download cut = Download({{"HRC", 455, 1}});
    cut.rawBytes[0] = 10;  // ten announced, one arrived, then the line broke off
    // How the download ended is stated apart from the counts: this value gives the words on the
    // broken connection after "объявлено прибором: 10, получено: 1".
    cut.end = archive::DownloadEnd::HangUp;
    // The designation and the name are kept in Windows-1251 like the tester's texts, so they are
    // written as bytes; the protocol must show them as "КВ-101 — Коленвал".
    cut.object = archive::TestObject{"\xca\xc2-101", "\xca\xee\xeb\xe5\xed\xe2\xe0\xeb"};
    // The revision number adds "изм. 2" to the title, and the date of the replaced issue and the
    // reason each give a line. The number itself stays ЛНК2-0007, as a revision replaces an issue
    // under the same number.
    const QString text = Text(Write(cut, {},
                                    {.number = {QStringLiteral("ЛНК2"), 7},
                                     .revision = 2,
                                     .issued = QDateTime(QDate(2026, 12, 16), QTime(9, 0)),
                                     .replacedIssued = QDateTime(QDate(2026, 12, 1), QTime(12, 0)),
                                     .reason = QStringLiteral("допуск по чертежу изм. Б")}))
                             .simplified();
    // The operator's name comes from the download, while nobody is named as the one who checked,
    // so that signature ends in a blank line to be filled in by hand.
    for (const QString& expected :
         {QStringLiteral("ООО «Лаборатория»"), QStringLiteral("Отдел НК"),
          QStringLiteral("г. Тула, ул. Заводская, 1"),
          QStringLiteral("Аттестат аккредитации № RA.RU.21АБ01"),
          QStringLiteral("Протокол контроля твёрдости № ЛНК2-0007, изм. 2"),
          QStringLiteral("Дата выдачи: 16.12.2026"),
          QStringLiteral("Заменяет ЛНК2-0007 от 01.12.2026."),
          QStringLiteral("Причина изменения: допуск по чертежу изм. Б"),
          QStringLiteral("Описание: Вал №7"), QStringLiteral("Объект: КВ-101 — Коленвал"),
          QStringLiteral("Загрузка из прибора: 15.12.2026 10:42:05"),
          QStringLiteral("Станция: bench-1"), QStringLiteral("Порт: COM1 (/dev/ttyUSB0)"),
          QStringLiteral("Метод контроля: ISO 16859-1, датчик D"),
          QStringLiteral("объявлено прибором: 10, получено: 1; связь с прибором оборвалась"),
          QStringLiteral("Оператор ________________________ / Петров"),
          QStringLiteral("Проверил ________________________ / ________________________")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
}

// Each case lists what must be printed and what must not. The second list matters as much as the
// first: a condition that was not stated may not appear even as an empty label.
TEST_F(ProtocolTest, TheConditionsTheInstrumentAndEveryConversionAreStated) {
    struct Case {
        const char* name;
        std::vector<Reading> readings;
        archive::TestConditions conditions;
        std::vector<QString> present;
        std::vector<QString> absent;
    };
    const archive::TestConditions full{
        .material = text::ToCp1251(QStringLiteral("сталь 40Х")),
        .impactDevice = "DC",
        .direction = archive::ImpactDirection::UpSlant,
        .standard = "ASTM A956",
        .surface = text::ToCp1251(QStringLiteral("шлифована")),
        .temperature = -5.5,
        .instrument = {text::ToCp1251(QStringLiteral("ВИРАН-3К")), "1234", "DC", "567"}};
    // The first place takes the name of the scale on the tester, the second the method in words,
    // so HB gives «HB» and "по Бринеллю". A scale the program has no method for gets "по этой
    // шкале" instead, as ABC does below.
    const QString converted = QStringLiteral(
        "Пересчёт: значения пересчитаны прибором из твёрдости по Либу по шкале прибора «%1»; "
        "это не прямые измерения %2.");
    // An instrument stated in the conditions replaces the name the download brings: "ВИРАН-3К №
    // 1234" is printed and "ВИРАН-3К v1.02" is not. In the second case nothing is stated and the
    // download's name is used. HL is the Leeb scale itself, so no line on conversion may name it.
    const std::vector<Case> cases = {
        {"every condition stated, converted scales",
         {{"HB", 200, 0}, {"HRC", 455, 1}, {"HV", 310, 0}},
         full,
         {QStringLiteral("Материал: сталь 40Х"), QStringLiteral("Тип ударного устройства: DC"),
          QStringLiteral("Направление удара: под 45° вверх"),
          QStringLiteral("Нормативный документ: ASTM A956"),
          QStringLiteral("Состояние поверхности: шлифована"),
          QStringLiteral("Температура: -5,5 °C"),
          QStringLiteral("Прибор: ВИРАН-3К № 1234, датчик DC № 567"),
          converted.arg(QStringLiteral("HB"), QStringLiteral("по Бринеллю")),
          converted.arg(QStringLiteral("HRC"), QStringLiteral("по Роквеллу")),
          converted.arg(QStringLiteral("HV"), QStringLiteral("по Виккерсу"))},
         {QStringLiteral("ВИРАН-3К v1.02")}},
        {"nothing stated, Leeb and a scale of the lab's own",
         {{"HL", 620, 0}, {"ABC", 45, 0}},
         {},
         {QStringLiteral("Прибор: ВИРАН-3К v1.02"),
          QStringLiteral("по шкале прибора «ABC»; это не прямые измерения по этой шкале.")},
         {QStringLiteral("Материал"), QStringLiteral("Направление удара"),
          QStringLiteral("Температура"), QStringLiteral("«HL»")}},
    };
    for (const Case& c : cases) {
        archive::Download download = Download(c.readings);
        download.conditions = c.conditions;
        const QString text = Text(Write(download)).simplified();
        for (const QString& expected : c.present)
            EXPECT_TRUE(text.contains(expected)) << c.name << ": " << expected.toStdString() << "\n"
                                                 << text.toStdString();
        for (const QString& unexpected : c.absent)
            EXPECT_FALSE(text.contains(unexpected)) << c.name << ": " << unexpected.toStdString();
    }
}

// Every number with decimals takes the decimal mark of the protocol's
// language: the readings (the tester's digits), the figures, the limits,
// the temperature and the chart's labels, which show a limit exactly also
// on a scale without decimals ("52,5", never "53").
TEST_F(ProtocolTest, EveryNumberWithDecimalsTakesTheMarkOfTheLanguage) {
    struct Scale {
        std::vector<Reading> readings;
        std::vector<std::pair<const char*, const char*>> figures;  // label, value with a point
        std::vector<const char*> cells;
        std::vector<const char*> labels;  // on the chart's left
    };
    // First scale: 55, 56, 58, 61 and 57 sum to 287, so the mean is 57.4. The squared deviations
    // sum to 21.2; divided by 4, one less than the count, that is 5.3, with a root of 2.3, and 2.3
    // is 4.0 % of the mean. Only 61 lies above 60, one of five or 20.0 %. The second scale has one
    // decimal, and its mean is given with two.
    const Scale scales[] = {
        {{{"HB", 55, 0}, {"HB", 56, 0}, {"HB", 58, 0}, {"HB", 61, 0}, {"HB", 57, 0}},
         {{"Среднее", "57.4"},
          {"СКО", "2.3"},
          {"Размах", "6"},
          {"Коэф. вариации, %", "4.0"},
          {"Вне допуска", "1 (20.0 %)"}},
         {"1) 55", "4) 61 ▲"},
         {"52.5", "60.0", "61.0"}},
        {{{"HB", 551, 1}, {"HB", 563, 1}, {"HB", 587, 1}, {"HB", 612, 1}, {"HB", 575, 1}},
         {{"Среднее", "57.76"},
          {"СКО", "2.34"},
          {"Минимум", "55.1"},
          {"Размах", "6.1"},
          {"Коэф. вариации, %", "4.1"},
          {"Вне допуска", "1 (20.0 %)"}},
         {"1) 55.1", "3) 58.7", "4) 61.2 ▲"},
         {"52.5", "60.0", "61.2"}},
    };
    // The language is installed on the application, which all tests in this program share. The
    // source language is put back at the end, since the other tests look for its words and its
    // comma.
    for (const QString& language : {documents::SourceLanguage, QStringLiteral("en")}) {
        ASSERT_TRUE(documents::InstallLanguage(*QCoreApplication::instance(), language));
        const QChar mark =
            language == documents::SourceLanguage ? QLatin1Char(',') : QLatin1Char('.');
        const QChar other = mark == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        // The expected numbers are written once, with a point, and turned to the mark of the
        // language: "57.4" becomes "57,4" in the source language and stays as it is in English.
        auto marked = [&](const char* text) { return QString::fromUtf8(text).replace('.', mark); };
        // The texts in the source language serve as keys. In that language the lookup gives the
        // key back, and in English the translation, so the labels need not be written twice.
        auto tr = [](const char* context, const char* text) {
            return QCoreApplication::translate(context, text);
        };
        for (const Scale& scale : scales) {
            SCOPED_TRACE(testing::Message() << language.toStdString() << ", "
                                            << int{scale.readings[0].decimals} << " decimals");
            archive::Download download = Download(scale.readings);
            download.conditions.temperature = -5.5;
            download.conditions.instrument.model = "VIRAN";
            const QString pdf = Write(download, {{"HB", {52.5, 60.0}}});
            const QString text = Text(pdf).simplified();
            for (const auto& [label, value] : scale.figures) {
                const QString figure = tr("Protocol", label) + QStringLiteral(": ") + marked(value);
                EXPECT_TRUE(text.contains(figure)) << figure.toStdString() << "\n"
                                                   << text.toStdString();
            }
            // The same limit reads differently in two places: the line on the limits gives a whole
            // number as "60", while the chart's label carries a decimal, "60.0".
            for (const QString& expected :
                 {tr("Protocol", "Допуск") + QStringLiteral(": ") +
                      tr("Protocol", "от %1 до %2").arg(marked("52.5"), QStringLiteral("60")),
                  tr("ConditionsText", "Температура") + QStringLiteral(": ") +
                      tr("ConditionsText", "%1 °C").arg(marked("-5.5"))})
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
            for (const char* cell : scale.cells) EXPECT_TRUE(text.contains(marked(cell))) << cell;
            // Past the days and the program's version, no number has the other mark.
            QString numbers = text;
            // Dates and the name of the program hold points in either language. Left in, a day
            // such as 16.12.2026 would look like a number with a point where a comma is due.
            numbers.remove(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}")))
                .remove(documents::ProgramText());
            // The backslash before the place keeps the point from standing for any character: the
            // pattern becomes a digit, the mark as such, and a digit.
            const QRegularExpression otherMark(QStringLiteral("\\d\\%1\\d").arg(other));
            EXPECT_FALSE(numbers.contains(otherMark))
                << otherMark.match(numbers).captured().toStdString() << "\n"
                << numbers.toStdString();
            // The chart's labels, left of its frame.
            const QString boxes = Output(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
            static const QRegularExpression word(
                QStringLiteral("<word xMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
            // Words are sorted out by where they begin. With a left margin of 56.7 points, those
            // starting before 71.7 belong to the first 15 points of the printed area, where the
            // chart's labels stand.
            QStringList left;
            for (auto match = word.globalMatch(boxes); match.hasNext();) {
                const auto box = match.next();
                // The page's left margin is 20 mm: 56.7 points.
                if (box.captured(1).toDouble() < 56.7 + 15) left << box.captured(2);
            }
            for (const char* label : scale.labels)
                EXPECT_TRUE(left.contains(marked(label)))
                    << label << ": " << left.join(' ').toStdString();
            EXPECT_FALSE(left.contains(QStringLiteral("53")));
        }
    }
    ASSERT_TRUE(
        documents::InstallLanguage(*QCoreApplication::instance(), documents::SourceLanguage));
}

// A revision prints with the decimal mark it was issued with: one issued
// before the mark was kept printed a point and still does; one frozen now
// keeps its language's mark, whatever language the program speaks later.
TEST_F(ProtocolTest, ARevisionReprintsWithTheMarkItWasIssuedWith) {
    const archive::Download download = Download({{"HRC", 455, 1}, {"HRC", 462, 1}});
    // Freezing takes down what the protocol needs to be printed again, including the decimal mark
    // of the language in force, a comma here.
    const archive::FrozenProtocol frozen =
        archive::FreezeFor(download, lab, QStringLiteral("ISO 16859-1"),
                           QDateTime(QDate(2026, 12, 16), QTime(9, 0)), documents::ProgramText(),
                           {}, {});
    EXPECT_EQ(frozen.decimalMark, ',');
    QString before = archive::FrozenText(frozen);
    // The key must be found in just this spelling. Otherwise the removal below would change
    // nothing, and the text meant to stand for an older issue would be the same as the new one.
    ASSERT_TRUE(before.contains(QStringLiteral(",\"decimalMark\":\",\"")));
    before.remove(QStringLiteral(",\"decimalMark\":\",\""));
    for (const auto& [text, reads] :
         {std::pair{archive::FrozenText(frozen), QStringLiteral("2) 46,2")},
          std::pair{before, QStringLiteral("2) 46.2")}}) {
        // The frozen text goes into the issue. The reprint takes its mark from there, so the older
        // text without the key reads "46.2" and the newer one "46,2".
        archive::ProtocolIssue issue{.number = {QStringLiteral("ЛНК2"), 7},
                                     .issued = QDateTime(QDate(2026, 12, 16), QTime(9, 0)),
                                     .frozen = text};
        // Each text is printed under both languages and must read the same both times; a mark
        // taken from the language in force would fail in one of the two.
        for (const QString& language : {documents::SourceLanguage, QStringLiteral("en")}) {
            ASSERT_TRUE(documents::InstallLanguage(*QCoreApplication::instance(), language));
            const QString pdf = folder.filePath(QStringLiteral("reprint-%1.pdf").arg(++written));
            ASSERT_FALSE(documents::WriteIssuedProtocolPdf(pdf, download, issue));
            EXPECT_TRUE(Text(pdf).contains(reads))
                << reads.toStdString() << " in " << language.toStdString();
        }
    }
    ASSERT_TRUE(
        documents::InstallLanguage(*QCoreApplication::instance(), documents::SourceLanguage));
    // A frozen text with a semicolon as its mark is refused as a whole, rather than printed with
    // numbers nobody could read.
    EXPECT_FALSE(archive::ThawedProtocol(archive::FrozenText(frozen).replace(
        QStringLiteral("\"decimalMark\":\",\""), QStringLiteral("\"decimalMark\":\";\""))));
}

// Direction controls in the lab's details change nothing of how the
// protocol reads: each text reads in the order it is stored, and a word
// stored reversed is never printed as another.
TEST_F(ProtocolTest, DirectionControlsInTheLabsDetailsNeverChangeHowTheyRead) {
    // U+202E turns the text after it from right to left until U+202C, so "DETIDERCCA TON" would be
    // seen as "NOT ACCREDITED". The other fields hold direction marks and nested isolates. The
    // protocol is expected to print the stored letters in their order with these controls gone.
    lab = {QString::fromUtf16(u"Lab \u202EDETIDERCCA TON\u202C"),
           QString::fromUtf16(u"\u202EКН ледтО\u202C"),
           QString::fromUtf16(u"г. \u200Fул\u200E. \u061CЗаводская, \u2067\u202E1\u202C\u2069"),
           QString::fromUtf16(u"RA.RU.\u2066\u202E10БА12\u202C\u2069"), QString()};
    const QString text = Text(Write(Download(DemoBatch()))).simplified();
    for (const QString& stored :
         {QStringLiteral("Lab DETIDERCCA TON"), QStringLiteral("КН ледтО"),
          QStringLiteral("г. ул. Заводская, 1"), QStringLiteral("RA.RU.10БА12")})
        EXPECT_TRUE(text.contains(stored)) << stored.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("NOT ACCREDITED")));
}

TEST_F(ProtocolTest, TheLabsLogoStandsInTheHeaderAndANonPictureIsLeftOut) {
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    lab.logoPath = folder.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(lab.logoPath));
    const QString withLogo = Write(Download(DemoBatch()));
    // pdfimages lists a picture per row with "image" as its type, so the number of times the word
    // occurs is the number of pictures in the document.
    const QString images = Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), withLogo});
    EXPECT_EQ(images.count(QStringLiteral("image")), 1) << images.toStdString();
    EXPECT_TRUE(Text(withLogo).contains(QStringLiteral("ООО «Лаборатория»")));

    // The name ends in .png but the content is plain text. Write must still succeed, which it
    // checks itself: a bad logo costs the protocol its picture and not its issue.
    lab.logoPath = folder.filePath(QStringLiteral("not-a-picture.png"));
    QFile text(lab.logoPath);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("text");
    text.close();
    const QString without = Write(Download(DemoBatch()));
    EXPECT_EQ(Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), without})
                  .count(QStringLiteral("image")),
              0);
}

// The protocol goes through the printing module here and not through the PDF writer. The printer
// is directed into a file so that the same tools can read what would have gone to paper.
TEST_F(ProtocolTest, PrintsOnAPrinterAsItWrites) {
    const archive::Download download = Download(DemoBatch());
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    modules::PrintingModule* printing = modules::LoadPrintingModule(nullptr);
    // The module is loaded at run time and may be absent. The test stops here then, since the next
    // line uses the pointer.
    ASSERT_NE(printing, nullptr);
    const std::unique_ptr<modules::Printer> printer = printing->makePrinter();
    printer->printIntoPdf(pdf);
    // The number has no prefix, so it is printed as a plain 3, without the filling zeros of
    // ЛНК2-0007. The method and the limits are empty, which must not keep the protocol from being
    // printed.
    const archive::ProtocolInputs inputs{download,
                                         lab,
                                         {},
                                         {.number = {{}, 3}},
                                         QDateTime::currentDateTime(),
                                         {},
                                         documents::ProgramText()};
    ASSERT_TRUE(ui::PrintProtocol(*printer, inputs));
    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Протокол контроля твёрдости № 3")));
    EXPECT_EQ(ReadingsIn(text).size(), 12u);
    EXPECT_TRUE(text.contains(QStringLiteral("Лист 1 из ")));
}

// The name a protocol is offered under tells which protocol of which object
// it is; what a file name cannot hold is replaced.
TEST(ProtocolFileNameTest, SaysTheNumberTheObjectAndTheDay) {
    // Blanks at the ends are dropped, and slashes, backslashes and control characters each become
    // a hyphen: " a/b\c", a control character and "d " give "a-b-c-d". A designation of one slash
    // leaves a hyphen. That literal is split in two because a "d" right after \x01 would be read
    // as one more hexadecimal digit.
    const struct {
        std::optional<archive::ProtocolNumber> number;
        std::optional<std::string> designation;
        QString name;
    } cases[] = {
        {std::nullopt, std::nullopt, QStringLiteral("Протокол 2026-03-14.pdf")},
        {archive::ProtocolNumber{QStringLiteral("ЛНК2"), 12}, "\xca\xc2-101",
         QStringLiteral("Протокол № ЛНК2-0012 КВ-101 2026-03-14.pdf")},
        {archive::ProtocolNumber{{}, 3}, std::nullopt,
         QStringLiteral("Протокол № 3 2026-03-14.pdf")},
        {std::nullopt,
         " a/b\\c\x01"
         "d ",
         QStringLiteral("Протокол a-b-c-d 2026-03-14.pdf")},
        {std::nullopt, "/", QStringLiteral("Протокол - 2026-03-14.pdf")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        // The day is that of the download. At ten minutes to midnight a shift to a time zone
        // further east would already give the 15th.
        archive::Download download = archive::samples::MakeDownload(
            {{"HB", 200, 0}}, QDateTime(QDate(2026, 3, 14), QTime(23, 50)));
        download.protocolNumber = each.number;
        // Only the designation belongs in the file name; the object's name, "shaft", is there to
        // show that it stays out.
        if (each.designation) download.object = archive::TestObject{*each.designation, "shaft"};
        EXPECT_EQ(documents::ProtocolFileName(download), each.name);
    }
}

TEST(ProtocolSettingsTest, DetailsAndMethodAreKeptAndTheDialogEditsThem) {
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("viran3k.conf")), QSettings::IniFormat);
    // Before a prefix is chosen, the station's name offers one.
    documents::ProtocolDetails offered;
    // The station's name depends on the computer the test runs on, so the expected prefix is
    // worked out from the environment instead of being written down.
    offered.lab.protocolPrefix =
        archive::DefaultProtocolPrefix(archive::StationNameFromEnvironment());
    EXPECT_EQ(documents::LoadProtocolDetails(settings), offered);
    const documents::ProtocolDetails details{
        {QStringLiteral("ООО «Лаборатория»"), QStringLiteral("Отдел НК"), QStringLiteral("г. Тула"),
         QStringLiteral("RA.RU.21АБ01"), QStringLiteral("/tmp/logo.png"), QStringLiteral("ЛНК2")},
        QStringLiteral("ГОСТ 22761-77")};
    documents::SaveProtocolDetails(settings, details);
    // A second object on the same file reads what the first one stored. Qt lets settings objects
    // of one process on one file see each other's changes at once, so no sync is needed in
    // between.
    QSettings reread(folder.filePath(QStringLiteral("viran3k.conf")), QSettings::IniFormat);
    EXPECT_EQ(documents::LoadProtocolDetails(reread), details);

    // The dialog is never shown here: its fields are filled by the constructor, and details()
    // reads them back. Opening and accepting it without a change must therefore give the same
    // details.
    ui::LabDetailsDialog lab(details.lab);
    EXPECT_EQ(lab.details(), details.lab);
    lab.organisationEdit()->setText(QStringLiteral("  АО «Завод»  "));
    archive::LabDetails edited = details.lab;
    // The blanks around the typed name are dropped, those inside it are kept.
    edited.organisation = QStringLiteral("АО «Завод»");
    EXPECT_EQ(lab.details(), edited);
    // A prefix is kept in capitals; one left unfinished keeps the one given.
    EXPECT_FALSE(lab.prefixEdit()->isReadOnly());
    lab.prefixEdit()->setText(QStringLiteral(" лнк3 "));
    edited.protocolPrefix = QStringLiteral("ЛНК3");
    EXPECT_EQ(lab.details(), edited);
    lab.prefixEdit()->setText(QStringLiteral("ЛНК-"));
    // The value that returns is ЛНК2, the prefix the dialog was opened with, and not the ЛНК3
    // typed just before: an unfinished text falls back to what was given, not to the last good
    // entry.
    edited.protocolPrefix = QStringLiteral("ЛНК2");
    EXPECT_EQ(lab.details(), edited);
    // The first protocol issued fixes the prefix it was numbered under.
    documents::KeepIssuedPrefix(settings, {QStringLiteral("ЛНК5"), 1});
    // The settings still held ЛНК2 from the save above. The prefix of the protocol issued replaces
    // it and is marked as fixed, which makes the field in the next dialog read-only.
    const archive::LabDetails fixed = documents::LoadProtocolDetails(settings).lab;
    EXPECT_EQ(fixed.protocolPrefix, QStringLiteral("ЛНК5"));
    EXPECT_TRUE(fixed.prefixFixed);
    ui::LabDetailsDialog fixedLab(fixed);
    EXPECT_TRUE(fixedLab.prefixEdit()->isReadOnly());
    EXPECT_EQ(fixedLab.details(), fixed);

    ui::ProtocolDialog dialog(details);
    EXPECT_EQ(dialog.details(), details);
    dialog.methodEdit()->setText(QStringLiteral(" ISO 16859-1 "));
    dialog.checkPeriodBox()->setValue(7);
    dialog.onlyWithValidCheckBox()->setChecked(true);
    // The lab and the ranges are carried over unchanged, since this dialog edits only the method,
    // the days a check holds and whether a valid check is required.
    const documents::ProtocolDetails chosen{details.lab, QStringLiteral("ISO 16859-1"),
                                            details.plausible, 7, true};
    EXPECT_EQ(dialog.details(), chosen);
    // The days a check holds are kept with the lab's details, the default not at all.
    documents::SaveProtocolDetails(settings, chosen);
    EXPECT_EQ(documents::LoadProtocolDetails(settings).checkPeriodDays, 7);
    EXPECT_TRUE(documents::LoadProtocolDetails(settings).onlyWithValidCheck);
    // A period of 0 days, written past the dialog, is not taken as it is: loading gives the
    // default number of days instead.
    settings.setValue(QStringLiteral("protocol/check-period-days"), 0);
    EXPECT_EQ(documents::LoadProtocolDetails(settings).checkPeriodDays,
              archive::DefaultCheckPeriodDays);
    dialog.show();
    // The dialog is shown without exec(), so no event loop is waiting. A click made in code runs
    // the connected handlers before it returns, and the result can be read on the next line.
    dialog.printButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.output(), ui::ProtocolOutput::Printer);
}

// The lab's ranges are the defaults until it keeps its own, an empty table
// too; a table edited by hand into one the dialog would refuse is not used.
TEST(ProtocolSettingsTest, PlausibleRangesAreKeptAsTheLabEditsThem) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("viran3k.conf"));
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(documents::LoadPlausibleRanges(settings), archive::DefaultPlausibleRanges());
    const archive::PlausibleRanges own = {{QStringLiteral("HRB"), 10.5, 100},
                                          {QStringLiteral("нв"), 30, 650}};
    // The empty table is among them because it must come back empty: a lab that wants no marks may
    // not be given the defaults again. The defaults themselves, once saved, must also replace the
    // empty table stored in the round before.
    for (const archive::PlausibleRanges& kept :
         {own, archive::PlausibleRanges{}, archive::DefaultPlausibleRanges()}) {
        documents::SavePlausibleRanges(settings, kept);
        settings.sync();
        QSettings reread(file, QSettings::IniFormat);
        EXPECT_EQ(documents::LoadPlausibleRanges(reread), kept);
    }
    documents::SavePlausibleRanges(settings, own);
    // Rows are numbered from 1 in the settings, so this spoils the upper bound of the second one.
    // The table is refused whole: the good first row is not kept either, and the defaults come
    // back.
    settings.setValue(QStringLiteral("plausible-ranges/2/upper"), QStringLiteral("много"));
    EXPECT_EQ(documents::LoadPlausibleRanges(settings), archive::DefaultPlausibleRanges());
    // Here the bounds are numbers but stand the wrong way round, 70 below and 20 above, which is
    // refused in the same way.
    documents::SavePlausibleRanges(settings, {{QStringLiteral("HRC"), 70, 20}});
    EXPECT_EQ(documents::LoadPlausibleRanges(settings), archive::DefaultPlausibleRanges());
}

TEST(ProtocolSettingsTest, TheRangesDialogTakesOnlyATableItCanUse) {
    documents::ProtocolDetails details;
    ui::ProtocolDialog protocol(details);
    ASSERT_NE(protocol.plausibleButton(), nullptr);
    EXPECT_EQ(protocol.details().plausible, archive::DefaultPlausibleRanges());

    ui::PlausibleRangesDialog dialog(archive::DefaultPlausibleRanges());
    QTableWidget* table = dialog.table();
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(0, ui::PlausibleRangesDialog::Prefix)->text(), QStringLiteral("HRC"));
    EXPECT_EQ(table->item(3, ui::PlausibleRangesDialog::Upper)->text(), QStringLiteral("1000"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // A decimal comma is accepted when typed; the range is read back as 20.5 at the end of the
    // test.
    table->item(0, ui::PlausibleRangesDialog::Lower)->setText(QStringLiteral("20,5"));
    dialog.addButton()->click();
    ASSERT_EQ(table->rowCount(), 5);
    // A row begun is refused until it is whole.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // While the table cannot be used, ranges() gives nothing at all, so a caller cannot take a
    // table with half a row in it.
    EXPECT_FALSE(dialog.ranges());
    EXPECT_EQ(dialog.problemLabel()->text(),
              QStringLiteral("Строка 5: укажите начало названия шкалы, например HRC."));
    // Each entry is typed over the same fifth row, and messages count rows from 1. The duplicate
    // is found although "hrc" is in small letters and the first row says HRC. The last entry is
    // good once its blanks are dropped, and it stays in the table for the checks that follow.
    const struct {
        const char* prefix;
        const char* lower;
        const char* upper;
        const char* problem;  // nullptr: the table is taken
    } rows[] = {
        {"HRB", "", "100", "Строка 5: границы должны быть числами, например 20 и 70."},
        {"HRB", "сорок", "100", "Строка 5: границы должны быть числами, например 20 и 70."},
        {"HRB", "100", "10", "Строка 5: нижняя граница больше верхней."},
        {"hrc", "10", "100", "Строка 5: шкала hrc уже есть в таблице выше."},
        {" HRB ", "10", "100", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lower);
        // The table takes ownership of a new item and deletes the one it replaces. The checks come
        // after the third cell is set, because the row passes through unfinished states on the
        // way.
        for (const auto& [column, text] : {std::pair{ui::PlausibleRangesDialog::Prefix, row.prefix},
                                           std::pair{ui::PlausibleRangesDialog::Lower, row.lower},
                                           std::pair{ui::PlausibleRangesDialog::Upper, row.upper}})
            table->setItem(4, column, new QTableWidgetItem(QString::fromUtf8(text)));
        // The button and the message go together: either there is a problem and OK is disabled, or
        // the message is empty and OK is enabled.
        EXPECT_EQ(dialog.okButton()->isEnabled(), row.problem == nullptr);
        EXPECT_EQ(dialog.problemLabel()->text(),
                  row.problem ? QString::fromUtf8(row.problem) : QString());
    }
    archive::PlausibleRanges expected = archive::DefaultPlausibleRanges();
    expected[0].lower = 20.5;
    expected.push_back({QStringLiteral("HRB"), 10, 100});
    EXPECT_EQ(dialog.ranges(), expected);
    // Removing works on the row of the current cell, so one is chosen first. Row 1 is the second
    // default range, the one taken out of the expected table below.
    table->setCurrentCell(1, 0);
    dialog.removeButton()->click();
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(dialog.ranges(), expected);
    // The defaults replace the whole table: the edited 20.5, the added HRB and the removed row are
    // all undone at once.
    dialog.defaultsButton()->click();
    EXPECT_EQ(dialog.ranges(), archive::DefaultPlausibleRanges());
}

// The organisation is the user's text: the protocol dialog shows it as
// typed, never as markup that loads a picture.
TEST(ProtocolSettingsTest, TheDialogShowsTheOrganisationAsTyped) {
    QTemporaryDir folder;
    for (const QString& organisation :
         MarkupTexts(folder.filePath(QStringLiteral("picture.png")))) {
        documents::ProtocolDetails details;
        details.lab.organisation = organisation;
        const ui::ProtocolDialog dialog(details);
        QStringList shown;
        // A label's stored text alone does not tell what the user sees, as a QLabel may take it
        // for rich text by itself. Text and format are therefore judged together, and the
        // organisation must be among the results letter for letter.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            shown << ShownText(label->text(), label->textFormat());
        EXPECT_TRUE(shown.contains(organisation)) << shown.join('|').toStdString();
    }
}

}  // namespace
