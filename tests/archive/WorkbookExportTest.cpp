// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook read back by Python's zipfile and ElementTree, a reader that
// shares nothing with the writer: each cell's type, value and number
// format, the frozen header, the filter and the widths.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <map>

#include "archive/BatchVerdict.h"
#include "archive/ExportColumns.h"
#include "archive/Statistics.h"
#include "archive/StatisticsText.h"
#include "archive/VerdictText.h"
#include "archive/WorkbookExport.h"
#include "tests/archive/ExportTesting.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive {
namespace {

// One cell as the Python script reports it, kept as text so that a test can tell a number from a
// text that looks like one. ReadWithPython fills the fields by position, so their order here must
// match its braces. A cell left as constructed has an empty type, and that is how At says that the
// sheet holds nothing there.
struct Cell {
    QString type;  // "n" for a number, "inlineStr" or "s" for a text
    QString value;
    QString format;  // the number format's code, "General" for none
    bool formula = false;

    // Gives 0 for a value that does not parse, so a missing cell and a real zero look alike here;
    // ExpectNumbers checks the type as well for that reason.
    double number() const { return value.toDouble(); }
};

// Columns are counted in two ways: the cells are keyed by letter reference, which Ref builds from
// a column counted from 0, while the widths keep the file's own count from 1. Tests that go from a
// column constant to a width therefore add 1, and those that go back subtract 1.
struct SheetRead {
    QString name;
    std::map<QString, Cell> cells;  // by reference: "A1"
    double frozenRows = 0;
    QString filter;
    std::map<int, double> widths;  // by column, 1 for the first
};

// Run as "python3 -c", so sys.argv[1] is the workbook's path; it prints one JSON array with an
// object for each sheet. A cell's format is followed from its style index through cellXfs to a
// number format id. An id the file does not declare reads as "builtin N", so a test that expects
// "0.00" needs that code written out in styles.xml. The script quotes with single quotes because a
// closing bracket followed by a double quote would end the C++ raw string early.
const char* const Reader = R"(
import json, re, sys, zipfile
import xml.etree.ElementTree as ET
M = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
R = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'
book = zipfile.ZipFile(sys.argv[1])
styles = ET.fromstring(book.read('xl/styles.xml'))
codes = {int(f.get('numFmtId')): f.get('formatCode') for f in styles.iter(M + 'numFmt')}
xfs = [int(xf.get('numFmtId', 0)) for xf in styles.find(M + 'cellXfs')]
def code(style):
    number = xfs[int(style or 0)]
    return codes.get(number, 'General' if number == 0 else 'builtin %d' % number)
shared = []
if 'xl/sharedStrings.xml' in book.namelist():
    shared = [''.join(si.itertext()) for si in ET.fromstring(book.read('xl/sharedStrings.xml'))]
rels = {r.get('Id'): r.get('Target') for r in ET.fromstring(book.read('xl/_rels/workbook.xml.rels'))}
sheets = []
for sheet in ET.fromstring(book.read('xl/workbook.xml')).find(M + 'sheets'):
    root = ET.fromstring(book.read('xl/' + rels[sheet.get(R + 'id')]))
    cells = {}
    for c in root.iter(M + 'c'):
        kind = c.get('t', 'n')
        inline, v = c.find(M + 'is'), c.find(M + 'v')
        value = ''.join(inline.itertext()) if inline is not None else (v.text if v is not None else '')
        if kind == 's':
            value = shared[int(value)]
        # Characters XML cannot carry are written _xHHHH_, as spreadsheets read them.
        value = re.sub('_x([0-9A-F]{4})_', lambda m: chr(int(m.group(1), 16)), value)
        cells[c.get('r')] = {'type': kind, 'value': value, 'format': code(c.get('s')),
                             'formula': c.find(M + 'f') is not None}
    pane = root.find('.//' + M + 'pane')
    frozen = pane is not None and pane.get('state') == 'frozen'
    found = root.find(M + 'autoFilter')
    sheets.append({'name': sheet.get('name'), 'cells': cells,
                   'frozenRows': float(pane.get('ySplit', 0)) if frozen else 0,
                   'filter': found.get('ref') if found is not None else '',
                   'widths': [[int(c.get('min')), int(c.get('max')), float(c.get('width'))]
                              for c in root.iter(M + 'col')]})
print(json.dumps(sheets))
)";

// The sheets as Python read them; empty when there is no python3.
std::vector<SheetRead> ReadWithPython(const QString& path) {
    // Looked up first so that a machine without Python skips the test instead of failing it: the
    // callers take an empty result as the reason to skip.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return {};
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromUtf8(Reader), path});
    // The exit code means something only once the process has ended, hence the wait first. A
    // script that fails also gives no sheets, but these checks have failed the test by then, and a
    // later skip does not turn that into a pass.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<SheetRead> sheets;
    // Output that is not JSON parses to an empty array, so the loop then adds nothing. Sheets keep
    // the workbook's order, which lets the tests take the readings as sheets[0] and the statistics
    // as sheets[1].
    for (const auto sheet : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
        const QJsonObject read = sheet.toObject();
        // The reference holds for this pass alone: the next emplace_back may move the vector's
        // elements.
        SheetRead& into = sheets.emplace_back();
        into.name = read["name"].toString();
        const QJsonObject cells = read["cells"].toObject();
        for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
            const QJsonObject fields = cell.value().toObject();
            into.cells[cell.key()] = {fields["type"].toString(), fields["value"].toString(),
                                      fields["format"].toString(), fields["formula"].toBool()};
        }
        into.frozenRows = read["frozenRows"].toDouble();
        into.filter = read["filter"].toString();
        // One col element may cover several columns, so each range is spread out: [1, 3, 12.5]
        // gives columns 1, 2 and 3 a width of 12.5. The size of widths thus counts columns, not
        // elements.
        for (const auto range : read["widths"].toArray())
            for (int column = range[0].toInt(); column <= range[1].toInt(); ++column)
                into.widths[column] = range[2].toDouble();
    }
    return sheets;
}

// "A1" for the first column (0) of the first row (1).
QString Ref(int column, int row) {
    // One letter is all it can make, so column must stay within 0 to 25. The widest sheet here
    // ends at column 22, which is W: Ref(22, 5) is "W5".
    return QChar(u'A' + column) + QString::number(row);
}

// The cell, or an empty one (type "") where the file has none.
Cell At(const SheetRead& sheet, int column, int row) {
    // Absence has to stay visible: the tests expect no cell at all for a value that is not there,
    // and a blank but styled cell would read as type "n" and fail them.
    const auto found = sheet.cells.find(Ref(column, row));
    return found == sheet.cells.end() ? Cell{} : found->second;
}

// Texts are expected inline. The script can read shared strings too, but reports them as "s", so a
// writer that moved to shared strings would fail the type checks and this constant would have to
// change with it.
const QString Text = QStringLiteral("inlineStr");
const QString Number = QStringLiteral("n");
const QString TimeFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");

// A cell expected to hold a number shown in this format, or no cell at all.
struct NumberCell {
    // Counted from 0, as Ref takes it.
    int column;
    std::optional<double> number;
    // Not looked at when number is empty, since there is then no cell to carry a format.
    QString format;
};

// Checks the listed cells of one row and leaves the others alone, so a column missing from the
// list goes unchecked. Nothing here stops at a failure; the trace names the column of each one.
void ExpectNumbers(const SheetRead& sheet, int row, std::initializer_list<NumberCell> cells) {
    for (const NumberCell& expected : cells) {
        const Cell cell = At(sheet, expected.column, row);
        SCOPED_TRACE(expected.column);
        if (!expected.number) {
            EXPECT_EQ(cell.type, QString());
            continue;
        }
        EXPECT_EQ(cell.type, Number);
        // The tolerance is 1e-9 up to a magnitude of 1 and grows with the number beyond it:
        // 4.55e-8 for 45.5, and about 4.6e-5 of a day, some four seconds, for a time near 46175.
        EXPECT_NEAR(cell.number(), *expected.number,
                    1e-9 * std::max(1.0, std::abs(*expected.number)));
        EXPECT_EQ(cell.format, expected.format);
    }
}

// The CSV's samples, the first with its object, limits, identity and
// protocol, the second described with a text a spreadsheet would run and
// an operator longer than a column grows.
std::vector<Download> Downloads() {
    // The tests below count on this make-up: three results in the first download and one in the
    // second, four rows in all. Another sample would shift the expected rows, the filter's range
    // and the progress counts.
    std::vector<Download> downloads = testing::ExportSamples();
    Download& first = downloads[0];
    first.id = 5;
    first.object = TestObject{"12-34/\xc2", "shaft"};
    // Limits are found by scale name, in the same single-byte Cyrillic as the download's other
    // texts: D2 C2 is "ТВ" in Windows-1251. HB gets a lower limit alone, so its upper limit must
    // come out as no cell, and the batch's first scale gets none.
    first.limits = {{"HB", {200.5, std::nullopt}}, {"\xd2\xc2", {-1.0, 0.5}}};
    first.uuid = QStringLiteral("0f8c2a4e-0000-4000-8000-000000000001");
    // Expected in the sheet as "ЛНК2-0017", the number padded to four digits.
    first.protocolNumber = ProtocolNumber{QStringLiteral("ЛНК2"), 17};
    first.conditions = {.material = "\xf1\xf2\xe0\xeb\xfc",  // "сталь"
                        .impactDevice = "DC",
                        .direction = ImpactDirection::Horizontal,
                        .standard = "ASTM A956",
                        .surface = {},
                        .temperature = -3.5,
                        .instrument = {"", "1234", "DC", ""}};
    // Must come back as the four characters typed, not as the number 2.
    downloads[1].description = "=1+1";
    downloads[1].operatorName = std::string(80, 'x');
    return downloads;
}

TEST(WorkbookExportTest, ReadingsReadBackAsNumbersDatesAndTexts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    ASSERT_FALSE(WriteWorkbook(path, Downloads()).has_value());
    const std::vector<SheetRead> sheets = ReadWithPython(path);
    // Has to come before the size check, which would otherwise fail on a machine without Python.
    if (sheets.empty()) GTEST_SKIP() << "no python3 to read the file back";
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Показания"));
    EXPECT_EQ(sheets[1].name, QStringLiteral("Статистика"));
    const SheetRead& sheet = sheets[0];

    const auto names = ResultColumnNames();
    for (int column = 0; column < ResultColumnCount; ++column) {
        EXPECT_EQ(At(sheet, column, 1).type, Text) << column;
        EXPECT_EQ(At(sheet, column, 1).value, names[static_cast<size_t>(column)]) << column;
    }
    EXPECT_EQ(sheet.frozenRows, 1);
    // Column W is the 23rd and last; row 5 is the header plus the four results.
    EXPECT_EQ(sheet.filter, QStringLiteral("A1:W5"));

    // 2 June 2026 is day 46175 counted from 30 December 1899.
    const double firstTime = 46175 + (14 * 3600 + 5 * 60 + 9) / 86400.0;
    // 3 June at 08:00: one day after the first download and a third of a day in, 46176.3333.
    const double secondTime = 46176 + 8 / 24.0;
    // One entry for each result, in the order written. The number starts again at 1 with the
    // second download. The value is the raw reading shifted by its decimals: 455 with 1 is 45.5,
    // -5 with 2 is -0.05. The value's format follows those decimals, while a limit may need more:
    // 200.5 is shown as "0.0" beside HB readings shown as "0".
    const struct {
        int number;
        QString scale;
        double value;
        QString valueFormat;
        int raw, decimals;
        double time;
        std::optional<double> lower, upper;
        QString limitFormat;  // of the limits there are
        QString mark, verdict;
    } rows[] = {
        // The batch's first scale has no limits: the batch is not judged.
        {1, "H;\"Р", 45.5, "0.0", 455, 1, firstTime, {}, {}, "", "", "не оценено"},
        {2, "ТВ", -0.05, "0.00", -5, 2, firstTime, -1.0, 0.5, "0.00", "в допуске", "не оценено"},
        // A limit typed with more decimals than the readings keeps them.
        {3, "HB", 212, "0", 212, 0, firstTime, 200.5, {}, "0.0", "в допуске", "не оценено"},
        {1, "A,B", 0.07, "0.00", 7, 2, secondTime, {}, {}, "", "", "не оценено"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        // Row 1 is the header and rows count from 1, so entry 0 is on row 2.
        const int r = static_cast<int>(i) + 2;
        SCOPED_TRACE(r);
        ExpectNumbers(sheet, r,
                      {
                          {NumberColumn, row.number, "General"},
                          {ValueColumn, row.value, row.valueFormat},
                          {ReadingColumn, row.raw, "General"},
                          {DecimalsColumn, row.decimals, "General"},
                          {TimeColumn, row.time, TimeFormat},
                          {LowerLimitColumn, row.lower, row.limitFormat},
                          {UpperLimitColumn, row.upper, row.limitFormat},
                          {TemperatureColumn, i < 3 ? std::optional(-3.5) : std::nullopt,
                           i < 3 ? "General" : ""},
                      });
        // Entries 0 to 2 belong to the first download and entry 3 to the second; the same test on
        // i picks the expected text in the table below. The line break inside this description
        // must survive whole: an XML parser turns a bare carriage return into a newline, so the
        // writer has to escape it and the script undoes that.
        const QString description =
            i < 3 ? QStringLiteral("Вал \"Б\", партия; 7\r\nвторая") : QStringLiteral("=1+1");
        const struct {
            int column;
            QString text;
        } texts[] = {
            {ScaleColumn, row.scale},
            {DescriptionColumn, description},
            {OperatorColumn, i < 3 ? QStringLiteral("Петров, И.") : QString(80, u'x')},
            {InspectionDateColumn, i < 3 ? "02.06.2026" : "03.06.2026"},
            {ObjectColumn, i < 3 ? QStringLiteral("12-34/В") : QString()},
            {ReadingVerdictColumn, row.mark},
            {BatchVerdictColumn, row.verdict},
            {IdentityColumn, i < 3 ? "0f8c2a4e-0000-4000-8000-000000000001" : ""},
            {ProtocolColumn, i < 3 ? QStringLiteral("ЛНК2-0017") : QString()},
            {MaterialColumn, i < 3 ? QStringLiteral("сталь") : QString()},
            {ImpactDeviceColumn, i < 3 ? QStringLiteral("DC") : QString()},
            {DirectionColumn, i < 3 ? QStringLiteral("горизонтально") : QString()},
            {StandardColumn, i < 3 ? QStringLiteral("ASTM A956") : QString()},
            {SurfaceColumn, QString()},
            {InstrumentColumn, i < 3 ? QStringLiteral("№ 1234, датчик DC") : QString()},
        };
        for (const auto& expected : texts) {
            const Cell cell = At(sheet, expected.column, r);
            SCOPED_TRACE(expected.column);
            // A text that is empty must leave no cell, rather than a cell holding an empty string.
            EXPECT_EQ(cell.type, expected.text.isEmpty() ? QString() : Text);
            EXPECT_EQ(cell.value, expected.text);
            EXPECT_FALSE(cell.formula);
        }
    }

    // Each column as wide as its widest text, the 80 x's no wider than 50.
    ASSERT_EQ(sheet.widths.size(), size_t(ResultColumnCount));
    // The map counts columns from 1 and the names from 0, hence the minus 1. A header sets the
    // least width for its column, and the upper bound leaves one unit of room above the cap of 50.
    for (const auto& [column, width] : sheet.widths) {
        SCOPED_TRACE(column);
        EXPECT_GE(width, std::min<qsizetype>(names[static_cast<size_t>(column - 1)].size(), 50));
        EXPECT_LE(width, 51);
    }
    // 19 is the length of a time such as "2026-06-02 14:05:09", 36 that of a UUID, and 50 is where
    // the 80 x's are cut off.
    EXPECT_GE(sheet.widths.at(TimeColumn + 1), 19);
    EXPECT_GE(sheet.widths.at(IdentityColumn + 1), 36);
    EXPECT_GE(sheet.widths.at(OperatorColumn + 1), 50);
}

// The expected figures come from ComputeStatistics and Judge themselves, so this test covers how
// they are laid out, formatted and left out in the sheet, not whether the arithmetic is right.
TEST(WorkbookExportTest, StatisticsSheetHoldsEachDownloadsFiguresPerScale) {
    std::vector<Download> downloads;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        Download download = samples::MakeDownload(
            samples::VariedReadings(200, seed),
            QDateTime(QDate(2026, 6, 2), QTime(8, 0), QTimeZone(0)).addDays(seed), "batch");
        download.id = seed;
        // HRC is bounded on both sides and HB on one, so the limit columns are seen both filled
        // and without a cell.
        download.limits = {{"HRC", {44.0, 47.0}}, {"HB", {200.0, std::nullopt}}};
        downloads.push_back(download);
    }
    // Two readings, one a scale of the same name with other decimals.
    downloads.push_back(samples::MakeDownload({{"HV", 300, 0}, {"HV", 3005, 1}},
                                              QDateTime(QDate(2026, 6, 9), QTime(8, 0))));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stats.xlsx"));
    ASSERT_FALSE(WriteWorkbook(path, downloads).has_value());
    const std::vector<SheetRead> sheets = ReadWithPython(path);
    if (sheets.empty()) GTEST_SKIP() << "no python3 to read the file back";
    ASSERT_EQ(sheets.size(), 2u);
    const SheetRead& sheet = sheets[1];

    const QStringList header = {
        "Номер в архиве",    "Время",         "Описание",       "Шкала",       "Число",
        "Среднее",           "СКО",           "Минимум",        "Максимум",    "Размах",
        "Коэф. вариации, %", "Нижний допуск", "Верхний допуск", "Вне допуска", "Заключение"};
    for (int column = 0; column < header.size(); ++column)
        EXPECT_EQ(At(sheet, column, 1).value, header[column]) << column;
    EXPECT_EQ(sheet.frozenRows, 1);

    // Starts on the header and is raised before each use, so the first scale is on row 2. It runs
    // on across downloads, and after the loop it is the sheet's last row, which the checks at the
    // end rely on.
    int r = 1;
    for (const Download& download : downloads) {
        const std::vector<ScaleStatistics> statistics = ComputeStatistics(download.results);
        const Verdicts verdicts = Judge(download.results, download.limits, download.conditions.acceptance);
        for (size_t i = 0; i < statistics.size(); ++i) {
            const ScaleStatistics& scale = statistics[i];
            // Judge must list its scales in the order of ComputeStatistics, since one index serves
            // both.
            const ScaleVerdict& verdict = verdicts.perScale[i];
            // Looked up by name alone, without the decimals, so two scales that differ only in
            // decimals share one tolerance.
            const Tolerance limits = ToleranceOf(download.limits, scale.key.name);
            ++r;
            SCOPED_TRACE(r);
            // With 1 decimal, figure is "0.0" and finer, one digit more for the mean and the
            // deviation, is "0.00". With 0 decimals figure would be "0." with a bare point, so
            // whole falls back to "0", while finer is "0.0".
            const QString figure = QStringLiteral("0.") + QString(scale.key.decimals, u'0');
            const QString finer = QStringLiteral("0.") + QString(scale.key.decimals + 1, u'0');
            const QString whole = scale.key.decimals ? figure : QStringLiteral("0");
            // Every download here is timed at 08:00, hence the fixed 8 / 24. The first is 3 June
            // 2026, Julian day 2461195, which gives 46176. The count outside the limits has a cell
            // only when the scale was judged, so that a 0 means nothing fell outside and a gap
            // means nobody looked.
            ExpectNumbers(
                sheet, r,
                {
                    {0, download.id ? std::optional<double>(*download.id) : std::nullopt,
                     "General"},
                    // Day 1 of the spreadsheet's count, 31 December 1899, is Julian day 2415020.
                    {1,
                     static_cast<double>(download.localTime.date().toJulianDay() - 2415019) +
                         8 / 24.0,
                     TimeFormat},
                    {4, static_cast<double>(scale.count), "General"},
                    {5, scale.mean, finer},
                    {6, scale.standardDeviation, finer},
                    {7, scale.minimum, whole},
                    {8, scale.maximum, whole},
                    {9, scale.range, whole},
                    {10, scale.variationPercent, "0.0"},
                    {11, limits.lower, whole},
                    {12, limits.upper, whole},
                    {13, verdict.judged ? std::optional<double>(verdict.outside) : std::nullopt,
                     "General"},
                });
            EXPECT_EQ(At(sheet, 2, r).value, download.description.empty() ? "" : "batch");
            EXPECT_EQ(At(sheet, 3, r).value, ScaleTitle(statistics, i));
            EXPECT_EQ(At(sheet, 14, r).value, VerdictText(VerdictOf(verdict)));
        }
    }
    EXPECT_GT(r, 8);  // several scales in each batch
    EXPECT_EQ(sheet.filter, QStringLiteral("A1:O") + QString::number(r));
    // The last row is the second HV scale. Both carry the same name, so the title has to add the
    // decimals to tell them apart.
    EXPECT_EQ(At(sheet, 3, r).value, QStringLiteral("HV (знаков: 1)"));
}

// What a spreadsheet makes of the file: LibreOffice opens it with the
// values as numbers, the time as a date, and no text run as a formula.
TEST(WorkbookExportTest, ASpreadsheetOpensItWithNumbersDatesAndNoFormulas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("opened.xlsx"));
    ASSERT_FALSE(WriteWorkbook(path, Downloads()).has_value());
    // The answer is searched as OpenDocument XML, so the strings below are that format's
    // attributes and not the workbook's own.
    const QByteArray sheets = testing::ReadWithLibreOffice(path);
    if (sheets.isEmpty())
        GTEST_SKIP() << "no LibreOffice (libreoffice-calc-nogui) to open the file";
    EXPECT_FALSE(sheets.contains("table:formula=")) << sheets.toStdString();
    // Covers a reading, a negative one, a limit, a time exact to the second, the text that looks
    // like a formula, and the second sheet's Cyrillic name.
    for (const char* cell : {"office:value-type=\"float\" office:value=\"45.5\"",
                             "office:value-type=\"float\" office:value=\"-0.05\"",
                             "office:value-type=\"float\" office:value=\"200.5\"",
                             "office:value-type=\"date\" office:date-value=\"2026-06-02T14:05:09\"",
                             "<text:p>=1+1</text:p>", "<table:table table:name=\"Статистика\""})
        EXPECT_TRUE(sheets.contains(cell)) << cell;
}

// Files left in the folder, hidden ones included.
QStringList Left(const QTemporaryDir& dir) {
    // The System filter is what makes a FIFO show up in the list; without it the FIFO case below
    // would count no files.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(WorkbookExportTest, StoppedWriteLeavesNoNewOrPartialFile) {
    // Stopped after the first download, after the last, once complete, or never.
    const struct {
        // Which call of carryOn says stop. Two downloads make three calls, one after each and one
        // when all is complete, so 4 is never reached and the file gets written.
        size_t stopAt;
        bool written;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.stopAt);
        // Results so far: three in the first download, one in the second, then all.
        const QByteArray bytes = testing::ExpectStoppedWrite(
            [](const QString& path, const auto& carryOn) {
                // The same download list is built for each run, so the counts passed to carryOn
                // are always 3, 3 + 1 = 4, and 4 again.
                return WriteWorkbook(path, Downloads(), carryOn);
            },
            QStringLiteral(".xlsx"), each.stopAt, {3, 4, 4}, each.written);
        if (each.written) {
            // The signature a ZIP file's first entry starts with, and an xlsx file is a ZIP
            // archive.
            EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
        }
    }
}

// Refused whole rather than written without what a sheet cannot hold.
TEST(WorkbookExportTest, RefusedTargetsAndWhatASheetCannotHoldLeaveNothing) {
    // One result more than the limit, to test the boundary itself. The refusal is expected to name
    // 1048576, the number of rows a sheet has, and the header needs one of those.
    const Download huge =
        samples::MakeDownload(samples::VariedReadings(int(MostWorkbookResults) + 1, 1),
                              QDateTime(QDate(2026, 6, 3), QTime(8, 0)));
    std::vector<Download> longText = Downloads();
    // One character over the 32,767 that a cell can hold.
    longText[1].description = std::string(32768, 'x');
    const struct {
        const char* name;
        QString file;
        bool fifo;
        std::vector<Download> downloads;
        QString reason;
    } cases[] = {
        {"a FIFO", "fifo", true, Downloads(), "FIFO"},
        {"a missing folder", "no/such/out.xlsx", false, Downloads(), ""},
        {"more results than rows", "huge.xlsx", false, {huge}, "1048576"},
        {"a text longer than a cell holds", "long.xlsx", false, longText, "32,767"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A new folder for each case, so that the count of files left at the end belongs to this
        // case alone.
        QTemporaryDir dir;
        const QString path = dir.filePath(each.file);
        if (each.fifo) {
            // Nobody reads from this FIFO, so opening it for writing in the ordinary way would
            // block; the refusal has to come without waiting for a reader.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const auto error = WriteWorkbook(path, each.downloads);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->problem, Problem::CannotWrite);
        EXPECT_TRUE(error->Message().startsWith(path)) << error->Message().toStdString();
        EXPECT_TRUE(error->Message().contains(each.reason)) << error->Message().toStdString();
        struct stat info {};
        // stat succeeds only where something exists, so this expects the FIFO to be there still
        // and no file in the other cases.
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info) == 0, each.fifo);
        if (each.fifo) {
            // Still a FIFO: a finished file renamed over it would leave the path in place but
            // change its type.
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        }
        // Also catches a temporary file left beside the target under another name.
        EXPECT_EQ(Left(dir).size(), each.fifo ? 1 : 0) << Left(dir).join(' ').toStdString();
    }
}

// The last extension decides, in any letter case: "a.xlsx.csv" is not a workbook, and neither is a
// bare "xlsx" with no dot.
TEST(WorkbookExportTest, OnlyAnXlsxNameAsksForAWorkbook) {
    for (const char* name : {"a.xlsx", "A.XLSX", "/x/y.Xlsx"})
        EXPECT_TRUE(NamesWorkbook(QString::fromUtf8(name))) << name;
    for (const char* name : {"a.csv", "a.xlsx.csv", "xlsx", "a.xls", ""})
        EXPECT_FALSE(NamesWorkbook(QString::fromUtf8(name))) << name;
}

}  // namespace
}  // namespace archive
