// SPDX-License-Identifier: GPL-3.0-or-later
// The inspection protocol as a real PDF file, read back with poppler's
// tools: every reading once, the statistics window's figures, the verdict,
// the pages numbered as there are, everything inside the margins, fonts
// embedded, title and author set.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "archive/ArchiveStore.h"
#include "documents/ProtocolDocument.h"
#include "documents/ProtocolFileName.h"
#include "documents/ProtocolSettings.h"
#include "tests/ui/ShownText.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/LabDetailsDialog.h"
#include "ui/PrintJob.h"
#include "ui/ProtocolDialog.h"
#include "ui/archive/StatisticsWindow.h"
#include "ui/modules/LoadModule.h"

namespace {

using archive::samples::Reading;

QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The 12 readings of a day's work: six HB, six HRC at one decimal.
std::vector<Reading> DemoBatch() {
    return {{"HB", 187, 0},  {"HB", 203, 0},  {"HB", 198, 0},  {"HB", 224, 0},
            {"HB", 241, 0},  {"HB", 256, 0},  {"HRC", 412, 1}, {"HRC", 438, 1},
            {"HRC", 457, 1}, {"HRC", 471, 1}, {"HRC", 503, 1}, {"HRC", 529, 1}};
}

class ProtocolTest : public ::testing::Test {
protected:
    archive::Download Download(const std::vector<Reading>& readings) const {
        archive::Download download = archive::samples::MakeDownload(
            readings, QDateTime(QDate(2026, 12, 15), QTime(10, 42, 5)),
            text::ToCp1251(QStringLiteral("Вал №7")), text::ToCp1251(QStringLiteral("Петров")));
        download.station = QStringLiteral("bench-1");
        download.portName = "COM1";
        download.devicePath = "/dev/ttyUSB0";
        return download;
    }

    // Writes the protocol; its path, or an empty one after a failure.
    QString Write(const archive::Download& download, const archive::ToleranceTable& tolerances = {},
                  archive::ProtocolIssue issue = {.number = {QStringLiteral("ЛНК2"), 7}}) {
        const QString path = folder.filePath(QStringLiteral("protocol-%1.pdf").arg(++written));
        const archive::ProtocolInputs inputs{download,
                                             lab,
                                             QStringLiteral("ISO 16859-1, датчик D"),
                                             issue,
                                             QDateTime(QDate(2026, 12, 16), QTime(9, 0)),
                                             tolerances,
                                             documents::ProgramText()};
        const auto error = documents::WriteProtocolPdf(path, inputs);
        EXPECT_FALSE(error) << error->toStdString();
        return error ? QString() : path;
    }

    static QString Text(const QString& pdf) {
        return Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    }

    QTemporaryDir folder;
    int written = 0;
    archive::LabDetails lab{QStringLiteral("ООО «Лаборатория»"), QStringLiteral("Отдел НК"),
                            QStringLiteral("г. Тула, ул. Заводская, 1"),
                            QStringLiteral("RA.RU.21АБ01"), QString()};
};

// "12) 45.5" for every reading found, in the order found.
std::vector<std::pair<int, QString>> ReadingsIn(const QString& text) {
    static const QRegularExpression cell(
        QStringLiteral("(?<![\\w/])(\\d+)\\) (-?\\d+(?:\\.\\d+)?)"));
    std::vector<std::pair<int, QString>> found;
    for (auto match = cell.globalMatch(text); match.hasNext();) {
        const auto each = match.next();
        found.emplace_back(each.captured(1).toInt(), each.captured(2));
    }
    return found;
}

TEST_F(ProtocolTest, EveryReadingStandsExactlyOnceWithItsValue) {
    for (const auto& readings : {std::vector<Reading>{{"HRC", 455, 1}}, DemoBatch(),
                                 archive::samples::VariedReadings(1000, 7)}) {
        const archive::Download download = Download(readings);
        const auto found = ReadingsIn(Text(Write(download)));
        SCOPED_TRACE(readings.size());
        ASSERT_EQ(found.size(), readings.size());
        std::map<int, QString> byNumber(found.begin(), found.end());
        ASSERT_EQ(byNumber.size(), readings.size());  // no number twice
        for (const archive::StoredResult& result : download.results)
            EXPECT_EQ(byNumber[result.number], text::FromCp1251(result.valueText)) << result.number;
    }
}

// Readings outside their limits carry a sign a black-and-white print keeps:
// ▲ above the upper limit, ▼ below the lower, none on the limits or inside.
TEST_F(ProtocolTest, ReadingsOutsideTheLimitsAreMarkedBySigns) {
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
        {"1) 44.9 ▼", true},
        {"2) 45.0 ▲", false},
        {"2) 45.0 ▼", false},
        {"3) 45.5 ▲", false},
        {"3) 45.5 ▼", false},
        {"4) 46.0 ▲", false},
        {"5) 46.1 ▲", true},
        {"6) 300 ▲", false},
        {"▲ — выше верхней границы допуска, ▼ — ниже нижней.", true},
    };
    for (const auto& each : cells)
        EXPECT_EQ(text.contains(QString::fromUtf8(each.cell)), each.present) << each.cell;
    EXPECT_EQ(ReadingsIn(text).size(), 6u);
    // Nothing outside: no sign and no legend.
    EXPECT_FALSE(Text(Write(download)).contains(QStringLiteral("▲")));
}

TEST_F(ProtocolTest, TheFiguresAreTheStatisticsWindows) {
    const archive::Download download = Download(DemoBatch());
    const archive::ToleranceTable tolerances{{"HRC", {42.0, 50.0}}};
    const QString text = Text(Write(download, tolerances)).simplified();

    // The download judged by the limits the protocol shows, as its own.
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
    ASSERT_EQ(window.scaleTable()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QString scale = window.scaleTable()->item(row, Column::Scale)->text();
        const auto section = text.indexOf(QStringLiteral("Шкала ") + scale);
        ASSERT_GE(section, 0) << scale.toStdString();
        for (const auto& [column, label] : labels) {
            const QString figure =
                QString::fromUtf8(label) + window.scaleTable()->item(row, column)->text();
            EXPECT_GT(text.indexOf(figure, section), section) << figure.toStdString();
        }
    }
    // 41.2 lies below 42, 50.3 and 52.9 above 50: three of six HRC readings outside.
    EXPECT_TRUE(text.contains(QStringLiteral("Допуск: от 42 до 50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Вне допуска: ") +
                              window.scaleTable()->item(1, Column::Outside)->text()));
    EXPECT_TRUE(text.contains(QStringLiteral("Вне допуска: 3 (50.0 %)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Заключение: не соответствует")));
    EXPECT_FALSE(text.contains(QStringLiteral("Заключение: соответствует")));
    // One conclusion over the whole batch, naming the scale nobody judged.
    const QString overall = QStringLiteral("Общее заключение: ");
    EXPECT_TRUE(text.contains(
        overall + QStringLiteral("не соответствует; без допусков не оценены шкалы: HB")))
        << text.toStdString();

    const QString within =
        Text(Write(download, {{"HRC", {40.0, 55.0}}, {"HB", {180.0, 260.0}}})).simplified();
    EXPECT_EQ(within.count(QStringLiteral("Заключение: соответствует")), 2);
    EXPECT_TRUE(within.contains(overall + QStringLiteral("соответствует Оператор")))
        << within.toStdString();
    // Within on the scale judged is no conclusion on the batch.
    const QString partly = Text(Write(download, {{"HRC", {40.0, 55.0}}})).simplified();
    EXPECT_TRUE(
        partly.contains(overall + QStringLiteral("не оценено; без допусков не оценены шкалы: HB")))
        << partly.toStdString();
    EXPECT_TRUE(Text(Write(download))
                    .simplified()
                    .contains(overall + QStringLiteral(
                                            "не оценено; без допусков не оценены шкалы: HB, HRC")));
}

// A scale with fewer impacts than the usual minimum says so beside its
// figures; one with enough says nothing.
TEST_F(ProtocolTest, TooFewImpactsOnAScaleAreToldBesideItsFigures) {
    for (const int count : {1, 4, 5, 6}) {
        SCOPED_TRACE(count);
        std::vector<Reading> readings;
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
        EXPECT_EQ(text.count(QStringLiteral("Внимание")), count < 5 ? 2 : 1);
    }
}

// The rule and the minimum the batch is judged by are stated, whether the
// object set them or not; by the mean, a reading outside does not fail a
// batch whose mean is within; the object's minimum replaces the usual one.
TEST_F(ProtocolTest, TheAcceptanceRuleAndTheMinimumAreStatedAndJudgeTheBatch) {
    const struct {
        archive::AcceptanceRule rule;
        std::optional<int> minimum;
        QString stated;
        QString conclusion;
    } cases[] = {
        {archive::AcceptanceRule::NotStated, std::nullopt,
         QStringLiteral("Правило приёмки: каждое показание в допуске "
                        "Минимум показаний на шкалу: 5"),
         QStringLiteral("не соответствует")},
        {archive::AcceptanceRule::Mean, 3,
         QStringLiteral("Правило приёмки: среднее в допуске Минимум показаний на шкалу: 3"),
         QStringLiteral("соответствует")},
        {archive::AcceptanceRule::EveryReading, 4,
         QStringLiteral("Правило приёмки: каждое показание в допуске "
                        "Минимум показаний на шкалу: 4"),
         QStringLiteral("не соответствует")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stated.toStdString());
        // 45.4 is below 45.5; the mean, 45.8, is within.
        archive::Download download = Download({{"HRC", 454, 1}, {"HRC", 460, 1}, {"HRC", 460, 1}});
        download.conditions.acceptance = c.rule;
        download.conditions.minimumImpacts = c.minimum;
        const QString text = Text(Write(download, {{"HRC", {45.5, 46.0}}})).simplified();
        EXPECT_TRUE(text.contains(c.stated)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Вне допуска: 1")));
        EXPECT_TRUE(text.contains(QStringLiteral("Общее заключение: ") + c.conclusion + " "))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Внимание: показаний 3, меньше принятого минимума")),
                  c.minimum.value_or(5) > 3);
    }
}

TEST_F(ProtocolTest, PagesAreNumberedAsThereAreAndEachNamesTheProtocol) {
    for (const int count : {1, 12, 1000}) {
        const QString pdf = Write(Download(archive::samples::VariedReadings(count, 3)));
        const QString info = Output(QStringLiteral("pdfinfo"), {pdf});
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
        const int total = pages.captured(1).toInt();
        EXPECT_TRUE(info.contains(QStringLiteral("A4"))) << info.toStdString();
        if (count == 1000) {
            EXPECT_GT(total, 1);
        }
        for (int page = 1; page <= total; ++page) {
            const QString text =
                Output(QStringLiteral("pdftotext"),
                       {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                        QString::number(page), pdf, QStringLiteral("-")});
            EXPECT_TRUE(text.contains(QStringLiteral("Лист %1 из %2").arg(page).arg(total)))
                << count << " readings, page " << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Протокол контроля твёрдости № ЛНК2-0007")));
            EXPECT_TRUE(text.contains(documents::ProgramText()));
        }
    }
}

// "123456789101112…" up to `length` characters: one unbroken word whose
// every piece is where it belongs.
QString CountingWord(qsizetype length) {
    QString word;
    for (int n = 1; word.size() < length; ++n) word += QString::number(n);
    return word.left(length);
}

TEST_F(ProtocolTest, NothingLiesOutsideTheMargins) {
    archive::Download longWord = Download(DemoBatch());
    longWord.description = text::ToCp1251(CountingWord(3000));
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
        int words = 0;
        for (auto match = word.globalMatch(boxes); match.hasNext(); ++words) {
            const auto box = match.next();
            EXPECT_GE(box.captured(1).toDouble(), Margin);
            EXPECT_GE(box.captured(2).toDouble(), Margin);
            EXPECT_LE(box.captured(3).toDouble(), 595 - Margin);
            EXPECT_LE(box.captured(4).toDouble(), 842 - Margin);
        }
        EXPECT_GT(words, each.atLeastWords);
        // Cut into lines, the description is all there, in its order.
        static const QRegularExpression blanks(QStringLiteral("\\s"));
        const QString description = text::FromCp1251(each.download.description).remove(blanks);
        EXPECT_TRUE(Text(pdf).remove(blanks).contains(description)) << description.size();
    }
}

TEST_F(ProtocolTest, FontsAreEmbeddedAndTitleAndAuthorSet) {
    const QString pdf = Write(Download(DemoBatch()));
    const QStringList fonts =
        Output(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2);  // two header lines, then a line per font
    for (qsizetype i = 2; i < fonts.size(); ++i) {
        const QStringList columns = fonts[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7);
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << fonts[i].toStdString();
    }
    EXPECT_TRUE(Output(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QStringLiteral("Протокол контроля твёрдости № ЛНК2-0007")));
    EXPECT_TRUE(Output(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf})
                    .contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>ООО «Лаборатория»")));
}

TEST_F(ProtocolTest, TheHeaderTheInspectionAndTheSignaturesAreThere) {
    archive::Download cut = Download({{"HRC", 455, 1}});
    cut.rawBytes[0] = 10;  // ten announced, one arrived, then the line broke off
    cut.end = archive::DownloadEnd::HangUp;
    cut.object = archive::TestObject{"\xca\xc2-101", "\xca\xee\xeb\xe5\xed\xe2\xe0\xeb"};
    const QString text = Text(Write(cut, {},
                                    {.number = {QStringLiteral("ЛНК2"), 7},
                                     .revision = 2,
                                     .issued = QDateTime(QDate(2026, 12, 16), QTime(9, 0)),
                                     .replacedIssued = QDateTime(QDate(2026, 12, 1), QTime(12, 0)),
                                     .reason = QStringLiteral("допуск по чертежу изм. Б")}))
                             .simplified();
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
    const QString converted = QStringLiteral(
        "Пересчёт: значения пересчитаны прибором из твёрдости по Либу по шкале прибора «%1»; "
        "это не прямые измерения %2.");
    const std::vector<Case> cases = {
        {"every condition stated, converted scales",
         {{"HB", 200, 0}, {"HRC", 455, 1}, {"HV", 310, 0}},
         full,
         {QStringLiteral("Материал: сталь 40Х"), QStringLiteral("Тип ударного устройства: DC"),
          QStringLiteral("Направление удара: под 45° вверх"),
          QStringLiteral("Нормативный документ: ASTM A956"),
          QStringLiteral("Состояние поверхности: шлифована"),
          QStringLiteral("Температура: -5.5 °C"),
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

// Direction controls in the lab's details change nothing of how the
// protocol reads: each text reads in the order it is stored, and a word
// stored reversed is never printed as another.
TEST_F(ProtocolTest, DirectionControlsInTheLabsDetailsNeverChangeHowTheyRead) {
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
    const QString images = Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), withLogo});
    EXPECT_EQ(images.count(QStringLiteral("image")), 1) << images.toStdString();
    EXPECT_TRUE(Text(withLogo).contains(QStringLiteral("ООО «Лаборатория»")));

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

TEST_F(ProtocolTest, PrintsOnAPrinterAsItWrites) {
    const archive::Download download = Download(DemoBatch());
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    modules::PrintingModule* printing = modules::LoadPrintingModule(nullptr);
    ASSERT_NE(printing, nullptr);
    const std::unique_ptr<modules::Printer> printer = printing->makePrinter();
    printer->printIntoPdf(pdf);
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
        archive::Download download = archive::samples::MakeDownload(
            {{"HB", 200, 0}}, QDateTime(QDate(2026, 3, 14), QTime(23, 50)));
        download.protocolNumber = each.number;
        if (each.designation) download.object = archive::TestObject{*each.designation, "shaft"};
        EXPECT_EQ(documents::ProtocolFileName(download), each.name);
    }
}

TEST(ProtocolSettingsTest, DetailsAndMethodAreKeptAndTheDialogEditsThem) {
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("viran3k.conf")), QSettings::IniFormat);
    // Before a prefix is chosen, the station's name offers one.
    documents::ProtocolDetails offered;
    offered.lab.protocolPrefix =
        archive::DefaultProtocolPrefix(archive::StationNameFromEnvironment());
    EXPECT_EQ(documents::LoadProtocolDetails(settings), offered);
    const documents::ProtocolDetails details{
        {QStringLiteral("ООО «Лаборатория»"), QStringLiteral("Отдел НК"), QStringLiteral("г. Тула"),
         QStringLiteral("RA.RU.21АБ01"), QStringLiteral("/tmp/logo.png"), QStringLiteral("ЛНК2")},
        QStringLiteral("ГОСТ 22761-77")};
    documents::SaveProtocolDetails(settings, details);
    QSettings reread(folder.filePath(QStringLiteral("viran3k.conf")), QSettings::IniFormat);
    EXPECT_EQ(documents::LoadProtocolDetails(reread), details);

    ui::LabDetailsDialog lab(details.lab);
    EXPECT_EQ(lab.details(), details.lab);
    lab.organisationEdit()->setText(QStringLiteral("  АО «Завод»  "));
    archive::LabDetails edited = details.lab;
    edited.organisation = QStringLiteral("АО «Завод»");
    EXPECT_EQ(lab.details(), edited);
    // A prefix is kept in capitals; one left unfinished keeps the one given.
    EXPECT_FALSE(lab.prefixEdit()->isReadOnly());
    lab.prefixEdit()->setText(QStringLiteral(" лнк3 "));
    edited.protocolPrefix = QStringLiteral("ЛНК3");
    EXPECT_EQ(lab.details(), edited);
    lab.prefixEdit()->setText(QStringLiteral("ЛНК-"));
    edited.protocolPrefix = QStringLiteral("ЛНК2");
    EXPECT_EQ(lab.details(), edited);
    // The first protocol issued fixes the prefix it was numbered under.
    documents::KeepIssuedPrefix(settings, {QStringLiteral("ЛНК5"), 1});
    const archive::LabDetails fixed = documents::LoadProtocolDetails(settings).lab;
    EXPECT_EQ(fixed.protocolPrefix, QStringLiteral("ЛНК5"));
    EXPECT_TRUE(fixed.prefixFixed);
    ui::LabDetailsDialog fixedLab(fixed);
    EXPECT_TRUE(fixedLab.prefixEdit()->isReadOnly());
    EXPECT_EQ(fixedLab.details(), fixed);

    ui::ProtocolDialog dialog(details);
    EXPECT_EQ(dialog.details(), details);
    dialog.methodEdit()->setText(QStringLiteral(" ISO 16859-1 "));
    EXPECT_EQ(dialog.details(),
              (documents::ProtocolDetails{details.lab, QStringLiteral("ISO 16859-1")}));
    dialog.show();
    dialog.printButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.output(), ui::ProtocolOutput::Printer);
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
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            shown << ShownText(label->text(), label->textFormat());
        EXPECT_TRUE(shown.contains(organisation)) << shown.join('|').toStdString();
    }
}

}  // namespace
