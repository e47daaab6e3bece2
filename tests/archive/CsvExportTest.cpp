// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV file read back by Python's csv module, a reader of its own, and
// its numbers parsed in the locale the file was written for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include "archive/CsvExport.h"
#include "tests/archive/ArchiveFiles.h"
#include "tests/archive/ExportTesting.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

using Rows = std::vector<std::vector<QString>>;

// Python's csv module in strict mode: a stray quote is an error there.
Rows ReadWithPython(const QString& path, char separator) {
    // Without python3 on the path the result is empty, and each test calling this takes empty rows
    // as its cue to skip. A file that was read has at least its header row, so the two cases
    // cannot be mixed up.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return {};
    QProcess process;
    // newline='' hands line ends to the csv module untouched, so the "\r\n" inside a quoted
    // description comes back as it was written. utf-8-sig drops the byte order mark, which would
    // otherwise stick to the first header cell. The separator goes in as an argument, so one
    // script serves both locales.
    process.start(
        python,
        {QStringLiteral("-c"),
         QStringLiteral(
             "import csv, json, sys\n"
             "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
             "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], strict=True))))\n"),
         path, QString(QLatin1Char(separator))});
    EXPECT_TRUE(process.waitForFinished(30000));
    // A run that fails also ends in empty rows and so in a skip further on, but this expectation
    // has failed the test by then, and a later skip does not hide it.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    Rows rows;
    for (const auto row : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
        rows.emplace_back();
        for (const auto field : row.toArray()) rows.back().push_back(field.toString());
    }
    return rows;
}

std::vector<Download> Downloads() {
    return testing::ExportSamples();
}

// One text with each thing that forces quoting: quotes to be doubled, the semicolon that separates
// Russian cells, and a line break inside the cell. The comma does the same for the English file.
const QString FirstDescription = QStringLiteral("Вал \"Б\", партия; 7\r\nвторая");

TEST(CsvExportTest, FileReadsBackFieldForFieldInEitherLocale) {
    QTemporaryDir dir;
    // Both files go to one folder, so each is named after its locale and the second does not
    // overwrite the first.
    for (const QLocale& locale : {QLocale(QLocale::Russian), QLocale(QLocale::English)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const CsvFormat format = CsvFormatFor(locale);
        const QString path = dir.filePath(locale.name() + QStringLiteral(".csv"));
        // WriteCsv answers with an optional error, so no value means the file was written.
        ASSERT_FALSE(WriteCsv(path, Downloads(), format).has_value());
        const Rows rows = ReadWithPython(path, format.separator);
        if (rows.empty()) GTEST_SKIP() << "no python3 to read the file back";

        // A row for each result and not for each download: the header, three rows of the first
        // download and one of the second.
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0], (std::vector<QString>{QStringLiteral("Номер"),
                                                 QStringLiteral("Шкала"),
                                                 QStringLiteral("Значение"),
                                                 QStringLiteral("Отсчёт"),
                                                 QStringLiteral("Знаков после запятой"),
                                                 QStringLiteral("Время"),
                                                 QStringLiteral("Описание"),
                                                 QStringLiteral("Оператор"),
                                                 QStringLiteral("Дата контроля"),
                                                 QStringLiteral("Объект"),
                                                 QStringLiteral("Нижняя граница"),
                                                 QStringLiteral("Верхняя граница"),
                                                 QStringLiteral("Заключение по показанию"),
                                                 QStringLiteral("Заключение по партии"),
                                                 QStringLiteral("Идентификатор"),
                                                 QStringLiteral("Номер протокола"),
                                                 QStringLiteral("Материал"),
                                                 QStringLiteral("Тип ударного устройства"),
                                                 QStringLiteral("Направление удара"),
                                                 QStringLiteral("Нормативный документ"),
                                                 QStringLiteral("Состояние поверхности"),
                                                 QStringLiteral("Прибор"),
                                                 QStringLiteral("Температура, °C")}));
        // The value is the raw reading shifted by its decimals: 455 at one is 45.5, -5 at two is
        // -0.05, 212 at none is 212. The number starts again at 1 with each download, and the time
        // is the download's own local time without its offset: 14:05:09 was taken at UTC+3,
        // 08:00:00 at UTC.
        const struct {
            QString number, scale;
            double value;
            QString raw, decimals, time, description, operatorName, date;
        } expected[] = {
            {"1", "H;\"Р", 45.5, "455", "1", "2026-06-02 14:05:09", FirstDescription,
             QStringLiteral("Петров, И."), "02.06.2026"},
            {"2", "ТВ", -0.05, "-5", "2", "2026-06-02 14:05:09", FirstDescription,
             QStringLiteral("Петров, И."), "02.06.2026"},
            {"3", "HB", 212, "212", "0", "2026-06-02 14:05:09", FirstDescription,
             QStringLiteral("Петров, И."), "02.06.2026"},
            {"1", "A,B", 0.07, "7", "2", "2026-06-03 08:00:00", "plain", "", "03.06.2026"},
        };
        for (size_t i = 0; i < std::size(expected); ++i) {
            const auto& row = rows[i + 1];
            ASSERT_EQ(row.size(), 23u);
            EXPECT_EQ(row[0], expected[i].number);
            EXPECT_EQ(row[1], expected[i].scale);
            bool number = false;
            EXPECT_EQ(locale.toDouble(row[2], &number), expected[i].value) << row[2].toStdString();
            EXPECT_TRUE(number) << row[2].toStdString();
            EXPECT_EQ(row[3], expected[i].raw);
            EXPECT_EQ(row[4], expected[i].decimals);
            EXPECT_EQ(row[5], expected[i].time);
            EXPECT_EQ(row[6], expected[i].description);
            EXPECT_EQ(row[7], expected[i].operatorName);
            EXPECT_EQ(row[8], expected[i].date);
            // No limits came with these downloads, so the mark of the single reading stays empty
            // while the batch's verdict still says in words that it was not judged.
            EXPECT_EQ(row[12], QString());
            EXPECT_EQ(row[13], QStringLiteral("не оценено"));
        }
    }
}

TEST(CsvExportTest, BytesAreUtf8WithMarkQuotedOnlyWhereNeeded) {
    // Only the second sample, whose scale "A,B" holds a comma: bare between the Russian
    // semicolons, quoted between the English commas. The tail counts the columns too: five
    // separators lead from the date to the verdict and nine more to the last cell, 23 in all.
    const QByteArray text = CsvText({Downloads()[1]}, CsvFormatFor(QLocale(QLocale::Russian)));
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(text.endsWith(
        "\r\n1;A,B;0,07;7;2;2026-06-03 08:00:00;plain;;03.06.2026;;;;;"
        "\xd0\xbd\xd0\xb5 \xd0\xbe\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb5\xd0\xbd\xd0\xbe;;;;;;;;;\r\n"))
        << text.toStdString();
    const QByteArray english = CsvText({Downloads()[1]}, CsvFormatFor(QLocale(QLocale::English)));
    EXPECT_TRUE(english.endsWith(
        "\r\n1,\"A,B\",0.07,7,2,2026-06-03 08:00:00,plain,,03.06.2026,,,,,"
        "\xd0\xbd\xd0\xb5 \xd0\xbe\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb5\xd0\xbd\xd0\xbe,,,,,,,,,\r\n"))
        << english.toStdString();
}

TEST(CsvExportTest, ABatchsObjectOwnLimitsVerdictIdentityAndProtocolAreInEveryRow) {
    Download batch = Downloads()[0];
    batch.description = "plain";  // one line a row
    batch.object = TestObject{"12-34/\xc2", "shaft"};
    // Limits are keyed by the scale's Windows-1251 bytes; "\xd2\xc2" is "ТВ". HB has a lower limit
    // and no upper one, and the first scale is left out on purpose to keep the whole batch
    // unjudged.
    batch.limits = {{"HB", {200.5, std::nullopt}}, {"\xd2\xc2", {-1.0, 0.5}}};
    batch.uuid = QStringLiteral("0f8c2a4e-0000-4000-8000-000000000001");
    batch.protocolNumber = ProtocolNumber{QStringLiteral("ЛНК2"), 17};
    batch.conditions = {.material = text::ToCp1251(QStringLiteral("сталь 40Х; отожжена")),
                        .impactDevice = "D",
                        .direction = ImpactDirection::Down,
                        .standard = "ISO 16859-1",
                        .surface = {},
                        .temperature = 20.5,
                        .instrument = {"", "1234", "D", ""}};
    // Splitting at line feeds works only because the description was made a single line above.
    // Rows end in "\r\n", so every piece but the last keeps its "\r", and the last piece is empty:
    // header, three results and that remainder make five.
    const QList<QByteArray> rows =
        CsvText({batch}, CsvFormatFor(QLocale(QLocale::Russian))).split('\n');
    ASSERT_EQ(rows.size(), 5);
    // The number 17 is padded to four digits after its prefix. The material is quoted for its
    // semicolon, while the instrument's comma needs no quotes here. The literal breaks off before
    // "2-0017" because a hex escape takes in every hex digit after it, and the 2 would be read as
    // part of the letter.
    const QByteArray tail =
        ";0f8c2a4e-0000-4000-8000-000000000001;\xd0\x9b\xd0\x9d\xd0\x9a"
        "2-0017;" +
        QStringLiteral(
            "\"сталь 40Х; отожжена\";D;вертикально вниз;ISO 16859-1;;№ 1234, датчик "
            "D;20,5\r")
            .toUtf8();
    // No limits for the first scale; both for ТВ; a lower one only for HB.
    // The first scale has no limits, so the batch is not judged.
    EXPECT_TRUE(
        rows[1].endsWith(";12-34/\xd0\x92;;;;" + QStringLiteral("не оценено").toUtf8() + tail))
        << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(";12-34/\xd0\x92;-1;0,5;")) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].contains(";12-34/\xd0\x92;200,5;;")) << rows[3].toStdString();
    // HB was read as 212, so raising the lower limit to 213 puts that reading outside. The empty
    // cell between the limit and the mark is the upper limit that is still not set.
    batch.limits["HB"] = {213.0, std::nullopt};
    EXPECT_TRUE(CsvText({batch}, CsvFormatFor(QLocale(QLocale::English)))
                    .contains(",213,,\xd0\xb2\xd0\xbd\xd0\xb5 "
                              "\xd0\xb4\xd0\xbe\xd0\xbf\xd1\x83\xd1\x81\xd0\xba\xd0\xb0,"));
}

// Each row judges its own reading; the batch's verdict, in its own column,
// is the same on every row. Limits 190-250 HB.
TEST(CsvExportTest, EachReadingIsMarkedByItsOwnLimitsBesideTheBatchsVerdict) {
    // Both limits belong to the allowed range: 190 and 250 pass, 189 and 251 do not.
    const struct {
        int16_t reading;
        const char* mark;
    } readings[] = {
        {189, "вне допуска"}, {190, "в допуске"},   {203, "в допуске"},
        {250, "в допуске"},   {251, "вне допуска"},
    };
    std::vector<samples::Reading> sent;
    for (const auto& reading : readings) sent.push_back({"HB", reading.reading, 0});
    sent.push_back({"HV", 300, 0});  // a scale without limits: no mark
    Download batch = samples::MakeDownload(
        sent, QDateTime(QDate(2026, 6, 3), QTime(8, 0), QTimeZone(0)), "plain", "");
    batch.limits = {{"HB", {190.0, 250.0}}};
    QTemporaryDir dir;
    const CsvFormat format = CsvFormatFor(QLocale(QLocale::Russian));
    const QString path = dir.filePath(QStringLiteral("batch.csv"));
    ASSERT_FALSE(WriteCsv(path, {batch}, format).has_value());
    const Rows rows = ReadWithPython(path, format.separator);
    if (rows.empty()) GTEST_SKIP() << "no python3 to read the file back";
    // The five HB readings, the HV one and the header.
    ASSERT_EQ(rows.size(), std::size(readings) + 2);
    for (size_t i = 0; i < std::size(readings); ++i) {
        SCOPED_TRACE(readings[i].reading);
        EXPECT_EQ(rows[i + 1][2], QString::number(readings[i].reading));
        EXPECT_EQ(rows[i + 1][12], QString::fromUtf8(readings[i].mark));
        EXPECT_EQ(rows[i + 1][13], QStringLiteral("вне допуска"));
    }
    // HV has no limits and so no mark of its own, but its row still carries the batch's verdict:
    // one reading outside is enough, whatever else could not be judged.
    EXPECT_EQ(rows.back()[1], QStringLiteral("HV"));
    EXPECT_EQ(rows.back()[12], QString());
    EXPECT_EQ(rows.back()[13], QStringLiteral("вне допуска"));
}

TEST(CsvExportTest, TextsASpreadsheetWouldRunAreWrittenAsTextAndNumbersStayNumbers) {
    // It is the first character that counts: '=', '@', '+', '-', a tab or a carriage return gets
    // an apostrophe before it. "5-7 =1" begins with a digit and stays as typed, and an empty text
    // stays empty.
    const struct {
        std::string typed;  // description, operator and inspection date alike
        QString cell;
    } texts[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"+1+1", "'+1+1"},
        {"-A1+1", "'-A1+1"},
        {"-5", "'-5"},
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "'\r=1+1"},
        {"5-7 =1", "5-7 =1"},
        {"", ""},
    };
    // Six scale names are dealt out over nine texts by remainder, so the seventh text gets the
    // first name again. The checks below must pick the name by the same rule.
    const struct {
        std::string sent;
        QString cell;
    } scales[] = {{"=1+1", "'=1+1"}, {"@A1", "'@A1"},   {"+1", "'+1"},
                  {"-A", "'-A"},     {"\t=1", "'\t=1"}, {"HRC", "HRC"}};
    std::vector<Download> downloads;
    for (size_t i = 0; i < std::size(texts); ++i) {
        // A reading of -5 at one decimal gives the value -0.5. Its minus sign must not earn an
        // apostrophe, although the same "-5" typed as a text does.
        Download download =
            samples::MakeDownload({{scales[i % std::size(scales)].sent, -5, 1}},
                                  QDateTime(QDate(2026, 6, 3), QTime(8, 0), QTimeZone(0)),
                                  texts[i].typed, texts[i].typed);
        download.inspectionDate = texts[i].typed;
        downloads.push_back(download);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.csv"));
    const CsvFormat format = CsvFormatFor(QLocale(QLocale::Russian));
    ASSERT_FALSE(WriteCsv(path, downloads, format).has_value());

    const Rows rows = ReadWithPython(path, format.separator);
    if (rows.empty()) GTEST_SKIP() << "no python3 to read the file back";
    ASSERT_EQ(rows.size(), std::size(texts) + 1);
    for (size_t i = 0; i < std::size(texts); ++i) {
        const auto& row = rows[i + 1];
        SCOPED_TRACE(texts[i].cell.toStdString());
        ASSERT_EQ(row.size(), 23u);
        EXPECT_EQ(row[1], scales[i % std::size(scales)].cell);
        // Value and reading are written bare, so the spreadsheet can still calculate with them.
        EXPECT_EQ(row[2], QStringLiteral("-0,5"));
        EXPECT_EQ(row[3], QStringLiteral("-5"));
        for (const int column : {6, 7, 8}) EXPECT_EQ(row[column], texts[i].cell);
    }

    // ';', '"', UTF-8, from the first line, Russian numbers
    const QByteArray sheet =
        testing::ReadWithLibreOffice(path, {QStringLiteral("--infilter=CSV:59,34,76,1,,1049")});
    if (sheet.isEmpty()) GTEST_SKIP() << "no LibreOffice (libreoffice-calc-nogui) to open the file";
    // In flat OpenDocument a cell that holds a formula carries the table:formula attribute, so
    // finding none means that LibreOffice took every typed text as text. The count after it shows
    // that the -0.5 of each row was read as a number.
    EXPECT_FALSE(sheet.contains("table:formula=")) << sheet.toStdString();
    EXPECT_EQ(sheet.count("office:value=\"-0.5\""), qsizetype(std::size(texts)));
}

TEST(CsvExportTest, SeparatorFollowsTheLocaleDecimalMark) {
    const struct {
        QLocale locale;
        char separator, mark;
    } cases[] = {{QLocale(QLocale::Russian), ';', ','},
                 {QLocale(QLocale::English), ',', '.'},
                 {QLocale(QLocale::German), ';', ','},
                 {QLocale(QLocale::Japanese), ',', '.'}};
    // A comma as the decimal mark rules out the comma as separator, since "0,07" would then need
    // quotes in every row. Such locales get the semicolon.
    for (const auto& each : cases) {
        const CsvFormat format = CsvFormatFor(each.locale);
        EXPECT_EQ(format.separator, each.separator) << each.locale.name().toStdString();
        EXPECT_EQ(format.decimalMark, each.mark) << each.locale.name().toStdString();
    }
}

TEST(CsvExportTest, StoppedWriteLeavesNoNewOrPartialFile) {
    // Stopped after the first download, after the last one, or never.
    const struct {
        size_t stopAfter;
        bool written;
    } cases[] = {{1, false}, {2, false}, {3, true}};
    // carryOn is asked after each download, so with two downloads a stop at the third call does
    // not happen and the file is written. A stop at the second call comes when all four results
    // are out, and must still leave no file behind.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.stopAfter);
        // Results written so far: the first download has three, the second one.
        const QByteArray bytes = testing::ExpectStoppedWrite(
            [](const QString& path, const auto& carryOn) {
                return WriteCsv(path, Downloads(), {}, carryOn);
            },
            QStringLiteral(".csv"), each.stopAfter, {3, 4}, each.written);
        if (each.written) {
            // ExpectStoppedWrite gives back bytes only for a finished write. They must match the
            // text made in memory with the same default format.
            EXPECT_EQ(bytes, CsvText(Downloads(), {}));
        }
    }
}

TEST(CsvExportTest, FailedWriteNamesTheFileAndKeepsTheOldOne) {
    QTemporaryDir dir;
    // The export does not create missing folders; it answers with an error whose message begins
    // with the path.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/out.csv"));
    const auto error = WriteCsv(missing, Downloads(), {});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problem, Problem::CannotWrite);
    EXPECT_TRUE(error->Message().startsWith(missing)) << error->Message().toStdString();

    // A folder nobody may change: the new file cannot be made beside the
    // old one, so the old one stays as it was.
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = folder + QStringLiteral("/out.csv");
    // The old file has to be there before its folder is locked, as nothing can be created in it
    // afterwards.
    testing::WriteFile(existing, "old contents");
    // Declared after dir and therefore destroyed before it, so the lock object is gone by the time
    // the temporary folder is removed.
    testing::Immutable locked(folder);
    if (!locked.applied()) GTEST_SKIP() << "chattr +i does not work here";
    EXPECT_TRUE(WriteCsv(existing, Downloads(), {}).has_value());
    EXPECT_EQ(testing::FileBytes(existing), QByteArray("old contents"));
}

}  // namespace
}  // namespace archive
