// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-cli archive on an archive the windows made.
#include <sys/stat.h>

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "archive/ArchiveStore.h"
#include "tests/cli/CliFixture.h"

namespace {

// Fills a fresh archive through the window's own form, then reads it with the command-line
// program, so a test compares what two front ends make of the same downloads. SetUp makes two
// downloads holding five results: first the three of "Вал №7", then the two of "Шестерня". The
// JSON list read at its end gives the tests their ids, so Id(0) is the later download and Id(1)
// the earlier one. Fixtures that derive from this one add to those two downloads and leave the ids
// as they are.
class CliArchive : public CliFixture {
protected:
    // The base SetUp comes first, because the form, the folder and the instrument are used right
    // after it. A fatal failure in here, or in Download, makes GoogleTest skip the test's body, so
    // no test runs on a half-filled archive.
    void SetUp() override {
        CliFixture::SetUp();
        // M takes the scale, the reading's digits and the number of decimals: 455 with 1 is 45.5
        // HRC, 203 with 0 is 203 HB. The sums in the tests below rest on these five readings.
        instrument.SetResults({M("HRC", 455, 1), M("HRC", 471, 1), M("HB", 203, 0)});
        Download(QString::fromUtf8("Вал №7"), QString::fromUtf8("Петров"), "first.txt");
        instrument.SetResults({M("HB", 198, 0), M("HB", 210, 0)});
        Download(QString::fromUtf8("Шестерня"), QString::fromUtf8("Сидорова"), "second.txt");
        const CliRun list = Cli({"archive", "list", "--format", "json"});
        ASSERT_EQ(list.exitCode, 0) << list.Err().toStdString();
        listed = QJsonDocument::fromJson(list.out).array();
        // The tests index rows 0 and 1 without looking, so exactly two downloads have to be there
        // before any of them starts.
        ASSERT_EQ(listed.size(), 2);
    }

    // A download in the window, saved as the operator saves it.
    void Download(const QString& description, const QString& operatorName, const QString& file) {
        // The order is the operator's: the texts are filled in, the results read, and the file's
        // name is laid ready before the save button is clicked, since the click is what asks for
        // it. Any message box on the way counts as a failure, and its text is printed.
        form->descriptionEdit->setText(description);
        form->operatorEdit->setText(operatorName);
        form->readResultsButton->click();
        ui.fileAnswers = {folder.File(file)};
        form->saveButton->click();
        ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    }

    // Given as text, the form in which a command line takes it. The row counts in the list as it
    // was at the end of CliArchive::SetUp; downloads added later do not shift it.
    QString Id(int row) const { return QString::number(listed[row].toObject()["id"].toInteger()); }

    QJsonArray listed;  // newest first
};

TEST_F(CliArchive, ListsTheWindowsDownloadsNewestFirst) {
    EXPECT_EQ(listed[0].toObject()["description"].toString(), QString::fromUtf8("Шестерня"));
    EXPECT_EQ(listed[0].toObject()["count"].toInt(), 2);
    EXPECT_EQ(listed[1].toObject()["operator"].toString(), QString::fromUtf8("Петров"));
    // The scales are named once each, in the order of their first reading: two HRC readings and
    // one HB give "HRC, HB".
    EXPECT_EQ(listed[1].toObject()["scales"].toString(), "HRC, HB");
    const CliRun text = Cli({"archive", "list"});
    ASSERT_EQ(text.exitCode, 0);
    // Lines end in CR LF, so the split leaves an empty piece after the last one; skipping empty
    // parts keeps the count to real lines.
    const QStringList lines = QString::fromUtf8(text.out).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);  // the header and two downloads
    // The tab belongs to the check: without it an id of 1 would also match a line that starts with
    // 10.
    EXPECT_TRUE(lines[1].startsWith(Id(0) + "\t"));
    // The time as the window shows it, with its offset: the JSON's time.
    const QDateTime time =
        QDateTime::fromString(listed[0].toObject()["time"].toString(), Qt::ISODate);
    // Minutes, with the sign written apart, because a QTime cannot be negative. An offset of -210
    // minutes gives "-", then midnight plus 12600 seconds, which is "03:30".
    const int offset = time.offsetFromUtc() / 60;
    EXPECT_EQ(lines[1].split('\t')[1],
              time.toString("dd.MM.yyyy HH:mm:ss ") + (offset < 0 ? "-" : "+") +
                  QTime(0, 0).addSecs(std::abs(offset) * 60).toString("HH:mm"));
    EXPECT_TRUE(lines[2].contains(QString::fromUtf8("\tВал №7\tПетров\t")));
}

// The two words are put into the database by SQL, past the store, for the later download only. The
// other download shows that its own values still read as before, and the export shows that the
// changed one loses no rows.
TEST_F(CliArchive, AVerdictOrEndingThisProgramHasNoWordForListsAndExportsAsUnknown) {
    {
        // The inner block ends the life of the query and the database object. Both must be gone
        // before removeDatabase is called, or Qt finds the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "unknown-values");
        db.setDatabaseName(ArchivePath());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(
            "UPDATE downloads SET verdict = 'bogus', ending = 'later' WHERE id = " + Id(0)));
    }
    QSqlDatabase::removeDatabase("unknown-values");
    const CliRun list = Cli({"archive", "list", "--format", "json"});
    ASSERT_EQ(list.exitCode, 0) << list.Err().toStdString();
    const QJsonArray lines = QJsonDocument::fromJson(list.out).array();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toObject()["verdict"].toString(), "unknown");
    EXPECT_EQ(lines[1].toObject()["verdict"].toString(), "none");
    const CliRun shown = Cli({"archive", "show", Id(0), "--format", "json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.Err().toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(shown.out).object()["end"].toString(), "unknown");
    const CliRun exported = Cli({"archive", "export", "--output", folder.File("all.csv")});
    ASSERT_EQ(exported.exitCode, 0) << exported.Err().toStdString();
    // The header and all five results: the two readings of the changed download are still among
    // them.
    EXPECT_EQ(folder.Get("all.csv").count("\r\n"), 1 + 5);
}

// One set of filter options and the list it must give. Options may hold the words TODAY, TOMORROW
// and YESTERDAY, which the test turns into dates when it runs.
struct FilterCase {
    const char* what;
    QStringList options;
    QStringList descriptions;  // listed, newest first
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of FilterCase.
// A failed case is then named by its words.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.what;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one the fixture already derives from.
class CliArchiveFilter : public CliArchive, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CliArchiveFilter, ListsWhatTheFilterAdmits) {
    QStringList arguments{"archive", "list", "--format", "json"};
    // Each option is copied, because replace changes the string in place and the parameter is
    // const. None of the three words contains another, so the order of the replacements does not
    // matter.
    for (QString option : GetParam().options)
        arguments << option.replace("TODAY", QDate::currentDate().toString(Qt::ISODate))
                         .replace("TOMORROW", QDate::currentDate().addDays(1).toString(Qt::ISODate))
                         .replace("YESTERDAY",
                                  QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    const CliRun run = Cli(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    QStringList descriptions;
    for (const QJsonValue& d : QJsonDocument::fromJson(run.out).array())
        descriptions << d.toObject()["description"].toString();
    // The whole list is compared, order included. A case with no descriptions still needs exit
    // code 0: a filter that admits nothing is no error.
    EXPECT_EQ(descriptions, GetParam().descriptions);
}

// The test names are made from the index, since GoogleTest allows no spaces or commas in them and
// the descriptions of the cases have both. In the case of today's date at both ends, an upper
// bound read as the day's first moment would lose both downloads, which were made later that day.
INSTANTIATE_TEST_SUITE_P(
    Filters, CliArchiveFilter,
    ::testing::Values(FilterCase{"search in the operator, any case",
                                 {"--search", QString::fromUtf8("сидор")},
                                 {QString::fromUtf8("Шестерня")}},
                      FilterCase{"search in the description",
                                 {"--search", QString::fromUtf8("Вал")},
                                 {QString::fromUtf8("Вал №7")}},
                      FilterCase{"until today takes in the whole day",
                                 {"--since", "TODAY", "--until", "TODAY"},
                                 {QString::fromUtf8("Шестерня"), QString::fromUtf8("Вал №7")}},
                      FilterCase{"since tomorrow", {"--since", "TOMORROW"}, {}},
                      FilterCase{"until yesterday", {"--until", "YESTERDAY"}, {}}),
    [](const auto& info) { return std::to_string(info.index); });

// Exit code 2 stands for a command line that cannot be carried out as typed, and the message has
// to quote the text that was not understood.
TEST_F(CliArchive, AnUnreadableDateIsABadCommandLine) {
    const CliRun run = Cli({"archive", "list", "--since", "last tuesday"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.Err().contains("last tuesday"));
}

TEST_F(CliArchive, ShowGivesTheFileTheWindowSaved) {
    const CliRun first = Cli({"archive", "show", Id(1)});
    ASSERT_EQ(first.exitCode, 0) << first.Err().toStdString();
    // Compared byte for byte with the file the window wrote, so encoding and line ends count as
    // well as the figures.
    EXPECT_EQ(first.out, folder.Get("first.txt"));
    EXPECT_EQ(Cli({"archive", "show", Id(0)}).out, folder.Get("second.txt"));
    const QJsonObject json =
        QJsonDocument::fromJson(Cli({"archive", "show", Id(1), "--format", "json"}).out).object();
    EXPECT_EQ(json["description"].toString(), QString::fromUtf8("Вал №7"));
    EXPECT_EQ(json["results"].toArray().size(), 3);
}

TEST_F(CliArchive, ExportWritesTheArchivesCsvOfWhatTheFilterAdmits) {
    const CliRun all = Cli({"archive", "export", "--output", folder.File("all.csv")});
    ASSERT_EQ(all.exitCode, 0) << all.Err().toStdString();
    const QByteArray csv = folder.Get("all.csv");
    // The three bytes are the UTF-8 byte order mark, by which spreadsheets tell the file's
    // encoding.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    // Split at LF alone, so each row keeps its CR and the text after the last line end is an empty
    // seventh piece. A missing final line end or an extra blank line would change the count.
    const QList<QByteArray> rows = csv.split('\n');
    ASSERT_EQ(rows.size(), 1 + 5 + 1);  // header, five results, nothing after the last CR LF
    // Oldest first, as the downloads were made.
    EXPECT_TRUE(rows[1].startsWith("1,HRC,45.5,455,1,")) << rows[1].toStdString();
    // After the scale come the value, its digits and its decimals: 455 with 1 decimal is 45.5,
    // while 210 with none is written as 210 twice. This last row is the second reading of the
    // later download.
    EXPECT_TRUE(rows[5].startsWith("2,HB,210,210,0,")) << rows[5].toStdString();
    // The search in small letters finds "Шестерня", whose two results and the header make the
    // three line ends counted below.
    ASSERT_EQ(Cli({"archive", "export", "--search", QString::fromUtf8("шест"), "--output",
                   folder.File("one.csv")})
                  .exitCode,
              0);
    EXPECT_EQ(folder.Get("one.csv").count("\r\n"), 3);
    EXPECT_EQ(Cli({"archive", "export"}).exitCode, 2);  // no file named
}

// --format chooses between CSV and a workbook; without it the name does.
TEST_F(CliArchive, ExportWritesAWorkbookForXlsxByFormatOrName) {
    // An empty start marks a case that must be refused and must leave no file. The others give the
    // first bytes expected: the zip signature for a workbook, the byte order mark for CSV. The
    // cases also show that the extension is taken in any case and that --format wins over the
    // name.
    const struct {
        QString file;
        QStringList format;
        int exitCode;
        QByteArray start;  // of the file written; none for no file
    } cases[] = {
        {"by-name.XLSX", {}, 0, "PK\x03\x04"},
        {"by-format.dat", {"--format", "xlsx"}, 0, "PK\x03\x04"},
        {"csv-asked.xlsx", {"--format", "csv"}, 0, "\xEF\xBB\xBF"},
        {"by-name.csv", {}, 0, "\xEF\xBB\xBF"},
        {"json.csv", {"--format", "json"}, 2, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.file.toStdString());
        const CliRun run =
            Cli(QStringList{"archive", "export", "--output", folder.File(each.file)} + each.format);
        EXPECT_EQ(run.exitCode, each.exitCode) << run.Err().toStdString();
        // Existence is checked both ways: a file for each accepted case and none for the refused
        // one, so a refusal may not leave an empty file behind.
        EXPECT_EQ(TempFolder::Exists(folder.File(each.file)), !each.start.isEmpty());
        // The refused case has nothing to read, so only its message is checked and the loop moves
        // on. The message names the two formats that export knows.
        if (each.start.isEmpty()) {
            EXPECT_TRUE(run.Err().contains(QString::fromUtf8("нужен csv или xlsx")))
                << run.Err().toStdString();
            continue;
        }
        const QByteArray written = folder.Get(each.file);
        EXPECT_TRUE(written.startsWith(each.start));
        // A workbook's parts are named in the zip in the clear.
        if (each.start.startsWith("PK")) {
            EXPECT_TRUE(written.contains("xl/worksheets/sheet2.xml"));
        }
    }
}

TEST_F(CliArchive, StatsGivesTheStatisticsTableOverTheDownloadsNamed) {
    // The order of the ids decides the order of the rows. The later download is named first and
    // has only HB, so HB comes before HRC.
    const CliRun run = Cli({"archive", "stats", Id(0), Id(1)});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("Шкала\tЧисло\tСреднее")));
    // The scales in the order they first appear over the downloads given.
    EXPECT_TRUE(lines[1].startsWith("HB\t3\t203.7\t")) << lines[1].toStdString();
    // HB is pooled over both downloads: (198 + 210 + 203) / 3 is 203.67, shown as 203.7. HRC is
    // (45.5 + 47.1) / 2, shown as 46.30. The mean carries one decimal more than the readings.
    EXPECT_TRUE(lines[2].startsWith("HRC\t2\t46.30\t")) << lines[2].toStdString();
}

// "--format json" gives JSON with the text's figures, for the downloads named.
TEST_F(CliArchive, StatsAsJsonCarryTheTextsFigures) {
    const CliRun run = Cli({"archive", "stats", Id(0), Id(1), "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    // The parse error is kept so that output which is no JSON at all fails here with its text, and
    // does not pass on as an empty object.
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(document["downloads"].toArray().size(), 2);
    const QJsonArray scales = document["statistics"].toArray();
    ASSERT_EQ(scales.size(), 2);
    // The same downloads in the same order once more, as text: this run supplies the expected
    // values, so the test holds no figures of its own.
    const QStringList text = QString::fromUtf8(Cli({"archive", "stats", Id(0), Id(1)}).out)
                                 .split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(text.size(), 3);
    // Row i of the statistics stands in text line i + 1, after the header. Mean, minimum and
    // maximum are strings in the JSON, so they must match the text's cells to the last digit,
    // trailing zeros included.
    for (qsizetype i = 0; i < scales.size(); ++i) {
        const QJsonObject scale = scales[i].toObject();
        const QStringList cells = text[i + 1].split('\t');
        EXPECT_EQ(scale["name"].toString(), cells[0]);
        EXPECT_EQ(scale["count"].toInteger(), cells[1].toLongLong());
        EXPECT_EQ(scale["mean"].toString(), cells[2]);
        EXPECT_EQ(scale["minimum"].toString(), cells[4]);
        EXPECT_EQ(scale["maximum"].toString(), cells[5]);
        // Neither download has limits, so there is nothing to judge by: the fields are null, which
        // a reader can tell from a count of 0.
        EXPECT_TRUE(scale["lower"].isNull());
        EXPECT_TRUE(scale["outside"].isNull());
    }
}

// Texts as stored reach a terminal shown as the report shows a scale's
// name: a line end in a description forges no row, an escape never reaches
// the terminal; in the statistics a scale's name reads as text in a
// spreadsheet.
class CliArchiveOutsideTexts : public CliFixture {
protected:
    // Bytes that a terminal would act on, outside the line ends and tabs
    // that make the table.
    static qsizetype ControlBytes(QByteArray out) {
        // Works on its own copy of the output. Only CR LF as a pair is taken out, so a lone CR or
        // LF that came from a stored text is still counted.
        out.replace("\r\n", "").replace('\t', "");
        // The cast matters where char is signed: the bytes of Cyrillic letters in UTF-8 lie above
        // 0x7F, would be negative and so would count as less than 0x20.
        return std::count_if(out.begin(), out.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        });
    }
};

TEST_F(CliArchiveOutsideTexts, ListShowAndStatsShowControlBytesAndNoFormula) {
    // One scale name with an escape sequence, then four that start with the characters =, @, - and
    // +, at which a spreadsheet begins a formula.
    instrument.SetResults({M("\x1B[2J", 455, 1), M("=1+1", 203, 0), M("@C", 201, 0),
                           M("-B", 200, 0), M("+A", 199, 0)});
    const CliRun stored =
        Cli({"results", "--description", QString::fromUtf8("Вал\r\n99\tforged\x1B]0;x\x07"),
             "--operator", QString::fromUtf8("\x1B[31mИванов")});
    ASSERT_EQ(stored.exitCode, 0) << stored.Err().toStdString();

    const CliRun list = Cli({"archive", "list"});
    ASSERT_EQ(list.exitCode, 0) << list.Err().toStdString();
    const QStringList rows = QString::fromUtf8(list.out).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2);  // the header and the one download
    // Six tabs make seven columns. The tab inside the description would be a seventh if it came
    // through.
    EXPECT_EQ(rows[1].count('\t'), 6) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].contains(QString::fromUtf8("\tВал??99?forged?]0;x?\t?[31mИванов\t")))
        << rows[1].toStdString();
    EXPECT_EQ(ControlBytes(list.out), 0);

    // The id is read from the JSON list, since this fixture does not keep one as CliArchive does.
    const QString id =
        QString::number(QJsonDocument::fromJson(Cli({"archive", "list", "--format", "json"}).out)[0]
                            .toObject()["id"]
                            .toInteger());
    const CliRun show = Cli({"archive", "show", id});
    ASSERT_EQ(show.exitCode, 0) << show.Err().toStdString();
    EXPECT_EQ(ControlBytes(show.out), 0) << show.out.toStdString();

    const CliRun stats = Cli({"archive", "stats", id});
    ASSERT_EQ(stats.exitCode, 0) << stats.Err().toStdString();
    const QStringList lines = QString::fromUtf8(stats.out).split("\r\n", Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& line : lines.mid(1)) {
        EXPECT_EQ(line.count('\t'), 10) << line.toStdString();
        names << line.section('\t', 0, 0);
    }
    // The escape in the first name becomes a question mark, which needs no more. The other four
    // get a leading apostrophe, which makes a spreadsheet take the cell as text.
    EXPECT_EQ(names, (QStringList{"?[2J", "'=1+1", "'@C", "'-B", "'+A"}));
    EXPECT_EQ(ControlBytes(stats.out), 0);
}

// Three downloads from the command line beside the window's two, which
// have no object: two of "Вал-1", known with its HB limits 200…205 (one
// outside them, one within), and one of "Ось", new, so without limits.
class CliArchiveObjects : public CliArchive {
protected:
    // After this the archive holds five downloads, newest first: "Вал-1" with 201, "Ось" with 198,
    // "Вал-1" with 203, 198 and 204, then the window's two. The list in the base fixture was read
    // before the three were added, so Id(0) and Id(1) still name the window's downloads.
    void SetUp() override {
        CliArchive::SetUp();
        archive::ArchiveStore store(ArchivePath());
        // Only "Вал-1" is added by hand, with its limits. "Ось" is left for the command to add,
        // which a test below checks.
        ASSERT_TRUE(store.addObject({Designation, "shaft"}).ok());
        ASSERT_TRUE(store.setObjectTolerance(Designation, "HB", {200.0, 205.0}).ok());
        // The order of these runs is the order of the archive, and tests pick downloads by their
        // place in it. A run added or moved here changes their expected lists.
        for (const auto& [object, readings] :
             {std::pair{"Вал-1", std::vector{M("HB", 203, 0), M("HB", 198, 0), M("HB", 204, 0)}},
              std::pair{"Ось", std::vector{M("HB", 198, 0)}},
              std::pair{"Вал-1", std::vector{M("HB", 201, 0)}}}) {
            instrument.SetResults(readings);
            const CliRun run = Cli({"results", "--object", QString::fromUtf8(object)});
            ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
        }
    }
    // A field of each download listed, newest first.
    QStringList Listed(const QStringList& options, const char* field) const {
        const CliRun run = Cli(QStringList{"archive", "list", "--format", "json"} + options);
        // An EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // gives one back.
        EXPECT_EQ(run.exitCode, 0) << run.Err().toStdString();
        QStringList values;
        // Going through QVariant makes text of any simple value: a count of 3 becomes "3", a flag
        // "false", and null an empty string. One helper can so compare different fields.
        for (const QJsonValue& d : QJsonDocument::fromJson(run.out).array())
            values << d.toObject()[QLatin1String(field)].toVariant().toString();
        return values;
    }

    const std::string Designation = "\xc2\xe0\xeb-1";  // Вал-1, Windows-1251
};

TEST_F(CliArchiveObjects, ResultsStoresTheObjectAddingItWhenNew) {
    EXPECT_EQ(Listed({}, "object"),
              (QStringList{QString::fromUtf8("Вал-1"), QString::fromUtf8("Ось"),
                           QString::fromUtf8("Вал-1"), "", ""}));
    // 201 lies within 200…205. In the three readings 203 and 204 do too, but 198 does not, and one
    // reading outside makes the whole download "outside". "Ось" and the window's downloads have no
    // limits and so no verdict.
    EXPECT_EQ(Listed({}, "verdict"), (QStringList{"within", "none", "outside", "none", "none"}));
    const auto objects = archive::ArchiveStore(ArchivePath()).objects(QString(), 10);
    ASSERT_TRUE(objects.ok());
    // Three runs but two objects: the second run for "Вал-1" used the known one.
    ASSERT_EQ(objects.value().size(), 2u);
    EXPECT_EQ(objects.value()[0].designation, Designation);
    EXPECT_EQ(objects.value()[1].designation, "\xce\xf1\xfc");  // Ось
}

// "Вал 1" or Latin letters for Cyrillic ones read like "Вал-1": refused,
// naming it, before the tester is asked.
TEST_F(CliArchiveObjects, AnObjectThatReadsLikeAKnownOneIsRefusedBeforeTheTesterIsAsked) {
    const QStringList before = Listed({}, "id");
    // A reading is ready at the tester, so the refusals below come from the name and not from a
    // lack of results.
    instrument.SetResults({M("HB", 203, 0)});
    for (const char* typed : {"Вал 1", "ВАЛ1", "BAЛ-1"}) {
        SCOPED_TRACE(typed);
        const CliRun run = Cli({"results", "--object", QString::fromUtf8(typed)});
        EXPECT_EQ(run.exitCode, 9) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QString::fromUtf8("похож на объект архива «Вал-1»")))
            << run.Err().toStdString();
    }
    // The ids are the same as before the three attempts: a refused run stores no download.
    EXPECT_EQ(Listed({}, "id"), before);
    // The object's own designation, in any case, is taken as it is.
    EXPECT_EQ(Cli({"results", "--object", QString::fromUtf8("вал-1")}).exitCode, 0);
    EXPECT_EQ(Listed({}, "id").size(), before.size() + 1);
}

// What a lab system reads of a download: the archive's id, the object as
// the archive knows it (typed in another case here), the limits it was
// judged by and the verdict; every time with its offset from UTC.
TEST_F(CliArchiveObjects, ResultsJsonCarriesTheArchivesIdObjectLimitsAndVerdict) {
    {
        // The store is opened in a block of its own, so that it is closed again before the command
        // line opens the archive.
        archive::ArchiveStore store(ArchivePath());
        ASSERT_TRUE(
            store
                .setObjectConditions(Designation, {.material = "\xf1\xf2\xe0\xeb\xfc",
                                                   .impactDevice = "D",
                                                   .direction = archive::ImpactDirection::Up,
                                                   .standard = "ISO 16859-1",
                                                   .surface = {},
                                                   .temperature = 21.5,
                                                   .instrument = {}})
                .ok());
    }
    // 203 is within the object's 200…205 and 210 is above it, so the verdict must be "outside".
    instrument.SetResults({M("HB", 203, 0), M("HB", 210, 0)});
    const CliRun run =
        Cli({"results", "--format", "json", "--object", QString::fromUtf8(" вал-1 ")});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    // Hides the fixture's member of the same name on purpose of this test: that one was read
    // before this download existed and could not hold its id.
    const QJsonArray listed =
        QJsonDocument::fromJson(Cli({"archive", "list", "--format", "json"}).out).array();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(json["id"].toInteger(), listed[0].toObject()["id"].toInteger());
    EXPECT_FALSE(json["uuid"].toString().isEmpty());
    EXPECT_EQ(json["object"].toObject()["designation"].toString(), QString::fromUtf8("Вал-1"));
    EXPECT_EQ(json["object"].toObject()["name"].toString(), QStringLiteral("shaft"));
    const QJsonObject hb = json["limits"].toObject()["HB"].toObject();
    EXPECT_EQ(hb["lower"].toDouble(), 200.0);
    EXPECT_EQ(hb["upper"].toDouble(), 205.0);
    EXPECT_EQ(json["verdict"].toString(), QStringLiteral("outside"));
    // The object's default conditions, as the batch was stored with them.
    const QJsonObject conditions = json["conditions"].toObject();
    EXPECT_EQ(conditions["material"].toString(), QString::fromUtf8("сталь"));
    EXPECT_EQ(conditions["impactDevice"].toString(), QStringLiteral("D"));
    EXPECT_EQ(conditions["direction"].toString(), QStringLiteral("up"));
    EXPECT_EQ(conditions["standard"].toString(), QStringLiteral("ISO 16859-1"));
    EXPECT_TRUE(conditions["surface"].isNull());
    EXPECT_EQ(conditions["temperature"].toDouble(), 21.5);
    // Takes a time that ends in Z or in a signed offset such as +03:00, and fails one that leaves
    // its zone to the reader.
    const QRegularExpression withOffset(QStringLiteral("(Z|[+-]\\d\\d:\\d\\d)$"));
    const QJsonObject line = listed[0].toObject();
    for (const QString& time : {json["time"].toString(), json["utc"].toString(),
                                line["time"].toString(), line["utc"].toString()})
        EXPECT_TRUE(withOffset.match(time).hasMatch()) << time.toStdString();
    // Without the archive there is no id, and no object known to it.
    const CliRun loose = Cli({"results", "--format", "json", "--no-archive"});
    ASSERT_EQ(loose.exitCode, 0) << loose.Err().toStdString();
    const QJsonObject alone = QJsonDocument::fromJson(loose.out).object();
    EXPECT_TRUE(alone["id"].isNull());
    EXPECT_TRUE(alone["object"].isNull());
    EXPECT_TRUE(alone["conditions"].toObject()["material"].isNull());
    // The same kind of readings, but with no object there are no limits to judge them by.
    EXPECT_EQ(alone["verdict"].toString(), QStringLiteral("none"));
    EXPECT_TRUE(withOffset.match(alone["time"].toString()).hasMatch());
}

TEST_F(CliArchiveObjects, ListAndExportNarrowByObjectVerdictAndDeletion) {
    const QString gear = QString::fromUtf8("Шестерня");
    const QString shaft = QString::fromUtf8("Вал №7");
    // The three downloads from the command line were given no description, so they show as empty
    // strings here. Options given together must all hold: of the downloads without a verdict, only
    // "Вал №7" also matches the search, and "Ось" has no download that is "within".
    const struct {
        QStringList options;
        QStringList descriptions;
    } cases[] = {
        {{"--object", QString::fromUtf8("Вал-1")}, {"", ""}},
        {{"--object", ""}, {gear, shaft}},
        {{"--object", QString::fromUtf8("Нет такого")}, {}},
        {{"--verdict", "outside"}, {""}},
        {{"--verdict", "within"}, {""}},
        {{"--verdict", "none"}, {"", gear, shaft}},
        {{"--verdict", "none", "--search", QString::fromUtf8("вал")}, {shaft}},
        {{"--verdict", "within", "--object", QString::fromUtf8("Ось")}, {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Listed(each.options, "description"), each.descriptions)
            << each.options.join(' ').toStdString();
    // The count tells which download was found, as the description cannot: the one with three
    // readings.
    EXPECT_EQ(Listed({"--verdict", "outside"}, "count"), QStringList{"3"});

    // Deleted ones only with --deleted, marked.
    ASSERT_TRUE(archive::ArchiveStore(ArchivePath())
                    .markDeleted(listed[0].toObject()["id"].toInteger(), QStringLiteral("дубль"))
                    .ok());
    EXPECT_EQ(Listed({"--verdict", "none"}, "description"), (QStringList{"", shaft}));
    EXPECT_EQ(Listed({"--verdict", "none", "--deleted"}, "description"),
              (QStringList{"", gear, shaft}));
    // The flags stand in the order of the descriptions above, so the "true" belongs to "Шестерня".
    EXPECT_EQ(Listed({"--verdict", "none", "--deleted"}, "deleted"),
              (QStringList{"false", "true", "false"}));

    // Export takes the same filter: the outside download's three readings.
    ASSERT_EQ(Cli({"archive", "export", "--verdict", "outside", "--output", folder.File("out.csv")})
                  .exitCode,
              0);
    EXPECT_EQ(folder.Get("out.csv").count("\r\n"), 1 + 3);

    const CliRun wrong = Cli({"archive", "list", "--verdict", "maybe"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.Err().contains("maybe"));
}

// Each download judged by its own limits: 198 outside 200…205 in the
// first, the other 198 not judged at all; one pair of limits for both
// would have judged both alike.
TEST_F(CliArchiveObjects, StatsJudgesEachDownloadByItsOwnLimits) {
    // Read anew, because the downloads needed are not in the fixture's list: all[2] is "Вал-1"
    // with three readings, all[1] is "Ось" with its single 198.
    const QJsonArray all =
        QJsonDocument::fromJson(Cli({"archive", "list", "--format", "json"}).out).array();
    const CliRun run =
        Cli({"archive", "stats", QString::number(all[2].toObject()["id"].toInteger()),
             QString::number(all[1].toObject()["id"].toInteger())});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("HB\t4\t")) << lines[1].toStdString();
    // Both limit cells say that the limits differ. Of the four readings pooled, only the 198 of
    // "Вал-1" counts as outside, and the share is taken of all four: 1 / 4 is 25.0 %.
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8("\tразличаются\tразличаются\t1 (25.0 %)")))
        << lines[1].toStdString();
    const CliRun json =
        Cli({"archive", "stats", QString::number(all[2].toObject()["id"].toInteger()),
             QString::number(all[1].toObject()["id"].toInteger()), "--format", "json"});
    const QJsonObject hb =
        QJsonDocument::fromJson(json.out).object()["statistics"].toArray()[0].toObject();
    // The JSON has a fixed English word here, where the text table has the Russian one.
    EXPECT_EQ(hb["lower"].toString(), QStringLiteral("differing"));
    EXPECT_EQ(hb["outside"].toInteger(), 1);
    // The first alone: its own limits, shown.
    const CliRun one =
        Cli({"archive", "stats", QString::number(all[2].toObject()["id"].toInteger())});
    // Without "Ось" the limits are one pair and can be shown, and the share is 1 / 3, or 33.3 %.
    EXPECT_TRUE(QString::fromUtf8(one.out).contains("\t200\t205\t1 (33.3 %)"))
        << one.out.toStdString();
}

// The protocol as the archive window's "Протокол…" makes it: the lab's
// details from the user's settings, one number per download, kept on a
// reissue; refused without a file, and for a download not in the archive.
// A protocol once issued prints again as it was, whatever the lab's
// details became; after a change to its download with a reason, the next
// issue is its second revision, which says what it replaces and why.
TEST_F(CliArchive, ProtocolRevisionsPrintAgainAsIssuedAndAChangeMakesTheNext) {
    const QString settingsFile = folder.File("viran3k.conf");
    const auto lab = [&](const char* organisation) {
        // A local object, so that its destructor writes the settings to disk before the lambda
        // returns. The command line runs as another process and sees only the file.
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("lab/organisation"), QString::fromUtf8(organisation));
        settings.setValue(QStringLiteral("protocol/method"), QStringLiteral("ISO 16859-1"));
        settings.setValue(QStringLiteral("protocol/prefix"), QString::fromUtf8("ЛНК2"));
    };
    lab("ООО «Лаборатория»");
    ::setenv("VIRAN3K_SETTINGS", settingsFile.toLocal8Bit().constData(), 1);
    // Issues a protocol and gives back the text of its PDF. Runs of spaces and line ends are
    // reduced to single spaces, so a phrase is found even where the page breaks its line.
    const auto issue = [&](const QString& id, const char* file) {
        const CliRun run = Cli({"archive", "protocol", id, "--output", folder.File(file)});
        EXPECT_EQ(run.exitCode, 0) << run.Err().toStdString();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {folder.File(file), QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    };
    const QString first = issue(Id(1), "a.pdf");
    // The space after the number is part of the check: a first issue has no revision mark, which
    // would follow the number with a comma.
    EXPECT_TRUE(first.contains(QString::fromUtf8("Протокол контроля твёрдости № ЛНК2-0001 ")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QString::fromUtf8("ООО «Лаборатория»")));
    EXPECT_TRUE(first.contains(QStringLiteral("ISO 16859-1")));
    EXPECT_TRUE(first.contains(QStringLiteral("2) 47,1")));
    // Numbers go by the order of issue and not by the age of the downloads: the later download is
    // issued second and gets 0002.
    EXPECT_TRUE(issue(Id(0), "b.pdf").contains(QString::fromUtf8("твёрдости № ЛНК2-0002 ")));
    // The prefix the first protocol was numbered under is the station's from now on.
    EXPECT_TRUE(QSettings(settingsFile, QSettings::IniFormat)
                    .value(QStringLiteral("protocol/prefix-fixed"))
                    .toBool());

    // The lab's details changed; nothing about the download did.
    lab("ООО «Новая лаборатория»");
    // The full text is compared, so the old name of the laboratory must still be there: a reprint
    // takes nothing from the present settings.
    EXPECT_EQ(issue(Id(1), "c.pdf"), first);

    const archive::DownloadId id = Id(1).toLongLong();
    // A change with a reason, made through the store. It is what makes the next issue a new
    // revision, and its reason is looked for in the text below.
    ASSERT_TRUE(
        archive::ArchiveStore(ArchivePath())
            .setLimits(id, {{"HRC", {46.0, 48.0}}}, QString::fromUtf8("допуск по чертежу изм. Б"))
            .ok());
    const QString second = issue(Id(1), "d.pdf");
    const QString day = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (const QString& said :
         {QString::fromUtf8("Протокол контроля твёрдости № ЛНК2-0001, изм. 2"),
          QString::fromUtf8("Заменяет ЛНК2-0001 от %1.").arg(day),
          QString::fromUtf8("Причина изменения: допуск по чертежу изм. Б"),
          QString::fromUtf8("ООО «Новая лаборатория»")})
        EXPECT_TRUE(second.contains(said)) << said.toStdString() << "\n" << second.toStdString();
    // Judged by the limits it froze: none at first, 46–48 HRC now.
    EXPECT_FALSE(first.contains(QString::fromUtf8("не соответствует")));
    // Of the two HRC readings 47.1 lies within 46…48, but 45.5 does not, which is enough for the
    // download to fail.
    EXPECT_TRUE(second.contains(QString::fromUtf8("не соответствует")));
    // With no change since, the second revision is printed again and no third one is made.
    EXPECT_EQ(issue(Id(1), "e.pdf"), second);

    EXPECT_EQ(Cli({"archive", "protocol", Id(0)}).exitCode, 2);  // no file named
    EXPECT_EQ(Cli({"archive", "protocol", "999", "--output", folder.File("none.pdf")}).exitCode, 7);
    EXPECT_FALSE(QFile::exists(folder.File("none.pdf")));
    ::unsetenv("VIRAN3K_SETTINGS");
}

// A logo path the operator typed may name anything: a FIFO nobody writes
// to or a device that never ends would hold the protocol without end. The
// protocol is written without the logo, and the reason told.
TEST_F(CliArchive, ProtocolWithALogoThatIsNoPictureFileIsWrittenWithoutItAndTold) {
    const QString fifo = folder.File("logo.fifo");
    // Opening a FIFO for reading waits until someone opens it for writing, and here nobody does.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString picture = folder.File("logo.png");
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    struct LogoCase {
        QString path;
        bool toldLeftOut;
    };
    const QString settingsFile = folder.File("viran3k.conf");
    ::setenv("VIRAN3K_SETTINGS", settingsFile.toLocal8Bit().constData(), 1);
    // Raised by one for each case, so every setLimits call is a real change. With equal limits
    // there would be nothing to make a new revision from, and the old protocol with the old logo
    // setting would be at risk of being printed again.
    double lower = 100;
    // A FIFO, an endless device, an ordinary file that holds no image, and a real picture as the
    // counter-check, which must be used without a word.
    for (const LogoCase& logo :
         {LogoCase{fifo, true}, LogoCase{QStringLiteral("/dev/zero"), true},
          LogoCase{folder.File("viran3k.conf"), true}, LogoCase{picture, false}}) {
        // Each case a new revision, which takes the lab's details as they are now.
        ASSERT_TRUE(archive::ArchiveStore(ArchivePath())
                        .setLimits(Id(0).toLongLong(), {{"HB", {lower++, 300.0}}},
                                   QStringLiteral("another logo"))
                        .ok());
        {
            QSettings settings(settingsFile, QSettings::IniFormat);
            settings.setValue(QStringLiteral("lab/organisation"), QStringLiteral("Lab"));
            settings.setValue(QStringLiteral("lab/logo"), logo.path);
        }
        const QString pdf = folder.File("logo.pdf");
        // All cases write to the same name, so the last case's file is removed first; otherwise
        // its presence would say nothing about this run.
        QFile::remove(pdf);
        const CliRun run = Cli({"archive", "protocol", Id(0), "--output", pdf});
        EXPECT_EQ(run.exitCode, 0) << logo.path.toStdString() << run.Err().toStdString();
        EXPECT_TRUE(QFile::exists(pdf)) << logo.path.toStdString();
        const QString told = QString::fromUtf8(run.out + run.err);
        // The message has to name the path left out. For the real picture the same check demands
        // that no such message appears.
        EXPECT_EQ(told.contains(QString::fromUtf8("без логотипа лаборатории ") + logo.path),
                  logo.toldLeftOut)
            << told.toStdString();
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        ASSERT_TRUE(images.waitForFinished(30000));
        // pdfimages lists the pictures embedded in the PDF, so this looks at the document itself
        // and not only at what the program says of it.
        EXPECT_EQ(images.readAllStandardOutput().contains(" image "), !logo.toldLeftOut)
            << logo.path.toStdString();
    }
    ::unsetenv("VIRAN3K_SETTINGS");
}

// A number the archive does not have is its own status, not a damaged
// archive's; a deleted download gets no protocol, neither a new number nor
// a reissue of its old one, and is told why.
TEST_F(CliArchive, NoSuchDownloadAndADeletedOnesProtocolHaveStatusesOfTheirOwn) {
    // Id(1) has a protocol before it is deleted and Id(0) has none, so the cases below cover both
    // a reissue and a first issue for a deleted download.
    ASSERT_EQ(Cli({"archive", "protocol", Id(1), "--output", folder.File("issued.pdf")}).exitCode,
              0);
    for (const QString& id : {Id(0), Id(1)})
        ASSERT_TRUE(archive::ArchiveStore(ArchivePath())
                        .markDeleted(id.toLongLong(), QStringLiteral("дубль"))
                        .ok());
    // Status 7 is for an id the archive does not have, 8 for a download that is there but deleted.
    // In the stats case one unknown id is enough to fail the command.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* told;
    } cases[] = {
        {{"archive", "show", "999"}, 7, "не найдено"},
        {{"archive", "stats", Id(0), "999"}, 7, "не найдено"},
        {{"archive", "protocol", "999", "--output", folder.File("a.pdf")}, 7, "не найдено"},
        {{"archive", "protocol", Id(0), "--output", folder.File("b.pdf")}, 8, "удалено"},
        {{"archive", "protocol", Id(1), "--output", folder.File("c.pdf")}, 8, "удалено"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arguments.join(' ').toStdString());
        const CliRun run = Cli(each.arguments);
        EXPECT_EQ(run.exitCode, each.exitCode);
        EXPECT_TRUE(run.Err().contains(QString::fromUtf8(each.told))) << run.Err().toStdString();
    }
    for (const char* file : {"a.pdf", "b.pdf", "c.pdf"})
        EXPECT_FALSE(QFile::exists(folder.File(file)));
    // Restored, it is issued again under the number it had, as its next
    // revision: its first was withdrawn with the deletion.
    ASSERT_TRUE(archive::ArchiveStore(ArchivePath())
                    .restore(Id(1).toLongLong(), QStringLiteral("deleted by mistake"))
                    .ok());
    const auto issue = archive::ArchiveStore(ArchivePath())
                           .issueProtocol(Id(1).toLongLong(), QDateTime::currentDateTime(), {}, {});
    ASSERT_TRUE(issue.ok());
    // The sequence is still 1: the number stays with the download through deletion and restoring,
    // and only the revision moves on.
    EXPECT_EQ(issue.value().number.sequence, 1);
    EXPECT_EQ(issue.value().revision, 2);
    EXPECT_FALSE(issue.value().reprint);
}

// What a lab system changes through the command line: each change to a
// download that has a protocol, and every deletion and restoring, only with
// a reason, refused with status 2 and nothing changed without one; the
// journal tells them all in words.
TEST_F(CliArchive, ChangesTakeAReasonOnceAProtocolExistsAndTheJournalTellsThem) {
    const archive::DownloadId issued = Id(1).toLongLong();  // HRC and HB
    const archive::DownloadId plain = Id(0).toLongLong();   // HB only
    {
        archive::ArchiveStore store(ArchivePath());
        ASSERT_TRUE(store.addObject({"\xc2\xe0\xeb", "shaft"}).ok());  // "Вал"
        // From here on Id(1) has a protocol and its changes need a reason, while Id(0) has none
        // and its limits may change without one.
        ASSERT_TRUE(
            store.issueProtocol(issued, QDateTime::currentDateTime(), QString::fromUtf8("ЛНК2"), {})
                .ok());
    }
    // A snapshot of what the commands can change: limits, object and deletion. The store is opened
    // anew on each call, so it reads what the other process has just written.
    const auto state = [&](archive::DownloadId id) {
        const auto download = archive::ArchiveStore(ArchivePath()).load(id).value();
        // Deleted downloads have to be in the list; without them a deleted one would not be found
        // and its flag would stay false.
        const auto lines =
            archive::ArchiveStore(ArchivePath()).list({.withDeleted = true}, std::nullopt, 10);
        bool deleted = false;
        for (const auto& line : lines.value())
            if (line.id == id) deleted = line.deleted;
        return std::tuple(download.limits, download.object, deleted);
    };
    // The cases run in this order on one archive and build on each other: restoring needs the
    // deletion before it, clearing the limit set before it. Those for Id(0) also show a decimal
    // comma accepted, and refusals for a scale it has no reading of, a limit that is no number, a
    // lower limit above the upper one, and no limit at all.
    const struct {
        QStringList arguments;
        int exitCode;
        bool changes;
    } cases[] = {
        {{"limits", Id(1), "--scale", "HRC", "--lower", "46", "--upper", "48"}, 2, false},
        {{"limits", Id(1), "--scale", "HRC", "--lower", "46", "--upper", "48", "--reason",
          "по чертежу"},
         0,
         true},
        {{"object", Id(1), "--object", "вал"}, 2, false},
        {{"object", Id(1), "--object", "Нет такого", "--reason", "x"}, 2, false},
        {{"object", Id(1), "--object", "вал", "--reason", "перепутали"}, 0, true},
        {{"delete", Id(1)}, 2, false},
        {{"delete", Id(1), "--reason", "брак"}, 0, true},
        {{"restore", Id(1)}, 2, false},
        {{"restore", Id(1), "--reason", "не брак"}, 0, true},
        {{"limits", Id(0), "--scale", "HB", "--lower", "190,5"}, 0, true},
        {{"limits", Id(0), "--scale", "HB", "--clear"}, 0, true},
        {{"limits", Id(0), "--scale", "HRC", "--lower", "1"}, 2, false},
        {{"limits", Id(0), "--scale", "HB", "--lower", "x"}, 2, false},
        {{"limits", Id(0), "--scale", "HB", "--lower", "3", "--upper", "2"}, 2, false},
        {{"limits", Id(0), "--scale", "HB"}, 2, false},
        {{"delete", "999", "--reason", "x"}, 7, false},
        {{"journal", "999"}, 7, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arguments.join(' ').toStdString());
        // The second argument is the id. For "999", which is no download, the snapshot is taken of
        // Id(1), which must then stay as it was.
        const archive::DownloadId id = each.arguments[1] == Id(0) ? plain : issued;
        const auto before = state(id);
        const CliRun run = Cli(QStringList{"archive"} + each.arguments);
        EXPECT_EQ(run.exitCode, each.exitCode) << run.Err().toStdString();
        EXPECT_EQ(state(id) != before, each.changes);
    }
    // The limits set early in the table are still there after the deletion and the restoring.
    EXPECT_EQ(std::get<0>(state(issued)), (archive::ToleranceTable{{"HRC", {46.0, 48.0}}}));

    const CliRun json = Cli({"archive", "journal", Id(1), "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.Err().toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(json.out).array();
    QStringList told;
    for (const QJsonValue& entry : entries)
        told << entry["kind"].toString() + " | " + entry["change"].toString() + " | " +
                    entry["reason"].toString();
    // Newest first, and only the five steps that succeeded for this download: the refused commands
    // leave no entry. The deletion's entry also tells that the protocol was annulled.
    EXPECT_EQ(told, (QStringList{"восстановлено | удалено → в списке | не брак",
                                 "удалено | в списке → удалено; протокол № ЛНК2-0001 аннулирован | "
                                 "брак",
                                 "объект контроля изменён | без объекта → Вал (shaft) | перепутали",
                                 "допуски изменены | без допусков → HRC: 46…48 | по чертежу",
                                 "протокол выдан | № ЛНК2-0001 | "}));
    EXPECT_EQ(entries[4]["after"]["protocol"].toInt(), 1);
    // Beside the Russian words each entry has a fixed code, which a program can go by.
    QStringList codes;
    for (const QJsonValue& entry : entries) codes << entry["kindCode"].toString();
    EXPECT_EQ(codes,
              (QStringList{"restored", "deleted", "object-set", "limits-set", "protocol-issued"}));
    EXPECT_EQ(entries[4]["after"]["prefix"].toString(), QString::fromUtf8("ЛНК2"));
    EXPECT_TRUE(entries[0]["downloadName"].toString().contains(
        QString::fromUtf8("«Вал №7», протокол № ЛНК2-0001")))
        << entries[0]["downloadName"].toString().toStdString();
    const CliRun text = Cli({"archive", "journal"});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(text.out).startsWith(
        QString::fromUtf8("Время\tКто\tСтанция\tЗапись\tИзмерение\tИзменение\tПричина\tОбмен")));
    // With no id the journal covers all downloads: one change of limits for Id(1), and for Id(0)
    // the setting and the clearing.
    EXPECT_EQ(QString::fromUtf8(text.out).count(QStringLiteral("допуски изменены")), 3);
}

}  // namespace
