// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-cli results against the simulated instrument: the same file as the
// window's save, JSON that parses back, every exit status.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

#include "archive/ArchiveStore.h"
#include "instrument/PosixSerialLine.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/Pty.h"

namespace {

// Runs the command line as a separate process against the simulated instrument that the fixture
// owns, then compares standard output, standard error, exit status and the archive with what was
// loaded. Cli() uses the fixture's default environment, and RunCli() takes a changed copy of it
// for tests of language or archive path. Faults and results have to be set on the instrument
// before the command starts, since the download happens inside that call.
class CliResults : public CliFixture {
protected:
    // The HB reading sits between HRC ones on purpose of order: statistics have to gather readings
    // by scale name, not by neighbouring runs. HB has no decimals and HRC has one, so both ways of
    // writing a value occur.
    void SetUp() override {
        CliFixture::SetUp();
        instrument.SetResults(
            {M("HRC", 455, 1), M("HRC", 471, 1), M("HB", 203, 0), M("HRC", 462, 1)});
    }

    // The window's download saved as the operator saves it.
    QByteArray WindowFile(const QString& description, const QString& operatorName,
                          const QString& date) {
        // The three fields are filled before the download and the file answer is queued before the
        // save click, because the click itself asks for the file name. The returned bytes are read
        // back from disk, so they are what the operator would get.
        form->descriptionEdit->setText(description);
        form->operatorEdit->setText(operatorName);
        form->dateEdit->setText(date);
        form->readResultsButton->click();
        ui.fileAnswers = {folder.File("window.txt")};
        form->saveButton->click();
        return folder.Get("window.txt");
    }

    // Opens the archive file anew at each call, so it reports what has reached the file and not
    // the state of an object used for writing.
    archive::Outcome<std::vector<archive::DownloadSummary>> Stored() const {
        archive::ArchiveStore store(ArchivePath());
        return store.list({}, std::nullopt, 100);
    }
};

// One repetition is 62 characters, so the whole is 186, too long for a single line of the report.
// It ends in a blank, which is why the wrapping check searches for the trimmed text.
const QString kLongDescription =
    QString::fromUtf8("Контроль твёрдости вала ведущего после закалки, партия 14-07, ").repeated(3);

// The window's file is made first and serves as the expected value, so a change to the report's
// layout needs no edit here as long as both ways of writing it stay alike.
TEST_F(CliResults, TextIsTheWindowsSavedFileByteForByte) {
    const QString operatorName = QString::fromUtf8("Петров А. В.");
    const QString date = QString::fromUtf8("14.03.2026");
    const QByteArray window = WindowFile(kLongDescription, operatorName, date);
    ASSERT_FALSE(window.isEmpty());
    const CliRun run = Cli({"results", "--format", "text", "--description", kLongDescription,
                            "--operator", operatorName, "--date", date});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    EXPECT_EQ(run.out, window);
    // The description took several lines there, each ended by CR LF.
    EXPECT_FALSE(
        run.out.contains(QByteArray::fromStdString(text::ToCp1251(kLongDescription.trimmed()))));
    // Each of the three repetitions holds this word once. A line break inside it would lower the
    // count, so this also checks that wrapping leaves it in one piece.
    EXPECT_GE(run.out.count("\xCA\xEE\xED\xF2\xF0\xEE\xEB\xFC"), 3);  // "Контроль"
    EXPECT_TRUE(run.out.endsWith("\r\n"));
    // Into a file, the same bytes; in UTF-8 the same text.
    EXPECT_EQ(Cli({"results", "--description", kLongDescription, "--operator", operatorName,
                   "--date", date, "--output", folder.File("cli.txt")})
                  .exitCode,
              0);
    // This run gave neither --format nor --encoding, so equality also fixes the defaults: text, in
    // the window's encoding.
    EXPECT_EQ(folder.Get("cli.txt"), window);
    // Compared after decoding both sides to QString, because the bytes of Cyrillic letters differ
    // between the two encodings while the text, line ends included, may not.
    const CliRun utf8 = Cli({"results", "--encoding", "utf-8", "--description", kLongDescription,
                             "--operator", operatorName, "--date", date});
    EXPECT_EQ(QString::fromUtf8(utf8.out), text::FromCp1251(window.toStdString()));
}

TEST_F(CliResults, JsonParsesBackWithEveryResultAndTheStatistics) {
    const CliRun run =
        Cli({"results", "--format", "json", "--operator", QString::fromUtf8("Петров")});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(json["operator"].toString(), QString::fromUtf8("Петров"));
    // No --port was given, so COM1 is the default; "device" then shows the path this name is
    // mapped to, here the simulated instrument's.
    EXPECT_EQ(json["port"].toString(), "COM1");
    EXPECT_EQ(json["device"].toString(), QString::fromStdString(instrument.SlavePath()));
    EXPECT_EQ(json["count"].toInt(), 4);
    EXPECT_EQ(json["end"].toString(), "complete");
    EXPECT_TRUE(QDateTime::fromString(json["time"].toString(), Qt::ISODate).isValid());
    const QJsonArray results = json["results"].toArray();
    ASSERT_EQ(results.size(), 4);
    const QJsonObject first = results[0].toObject();
    EXPECT_EQ(first["number"].toInt(), 1);
    EXPECT_EQ(first["name"].toString(), "HRC");
    EXPECT_EQ(first["reading"].toInt(), 455);
    EXPECT_EQ(first["decimals"].toInt(), 1);
    // The value is a string made from the raw reading and its decimals: 455 with 1 decimal gives
    // "45.5". With 0 decimals, as for HB below, no point is written.
    EXPECT_EQ(first["value"].toString(), "45.5");
    EXPECT_EQ(results[2].toObject()["value"].toString(), "203");
    const QJsonArray statistics = json["statistics"].toArray();
    // Four readings on two scales make two entries, in the order in which the scales first appear:
    // HRC, then HB.
    ASSERT_EQ(statistics.size(), 2);
    const QJsonObject hrc = statistics[0].toObject();
    EXPECT_EQ(hrc["name"].toString(), "HRC");
    EXPECT_EQ(hrc["count"].toInt(), 3);
    // 138.8 / 3 = 46.266..., rounded to two decimals, one more than the readings carry. The range
    // keeps their single decimal: 47.1 - 45.5 = 1.6.
    EXPECT_EQ(hrc["mean"].toString(), "46.27");  // (45.5 + 47.1 + 46.2) / 3
    EXPECT_EQ(hrc["range"].toString(), "1.6");
    EXPECT_TRUE(statistics[1].toObject()["standardDeviation"].isNull());  // one HB reading
    // Stored too, whole.
    const auto stored = Stored();
    ASSERT_TRUE(stored.ok());
    ASSERT_EQ(stored.value().size(), 1u);
    EXPECT_EQ(stored.value()[0].resultCount, 4);
}

TEST_F(CliResults, CsvIsTheArchivesRows) {
    const CliRun run = Cli({"results", "--format", "csv", "--no-archive"});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    // These three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding.
    EXPECT_TRUE(run.out.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(run.out.count("\r\n"), 5);  // the header and four results
    // The formatted value is followed by the raw reading and its number of decimals, so a row
    // keeps the exact number received.
    EXPECT_TRUE(run.out.contains("HRC,45.5,455,1,"));
    EXPECT_TRUE(Stored().value().empty());
}

// One command line and its expected outcome. An empty message matches whatever is on standard
// error, so such a row checks the exit status alone.
struct ExitCase {
    const char* what;
    QStringList arguments;
    int exitCode;
    const char* message;  // a part of what standard error says
};

// googletest finds this overload through the argument's namespace and prints the row's description
// when a case fails; without it the struct would be dumped as raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.what;
}

// Deriving from CliResults gives each row a fresh fixture with the four results loaded.
class CliExitStatus : public CliResults, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CliExitStatus, IsTheDocumentedOne) {
    const CliRun run = Cli(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.Err().toStdString();
    EXPECT_TRUE(run.Err().contains(QString::fromUtf8(GetParam().message)))
        << run.Err().toStdString();
}

// Rows run from status 0 through 2 and 3 to 6 and 7. Statuses 4 and 5 depend on how the line
// behaves during a download and have tests of their own below. The cases are named by index
// because googletest allows only letters, digits and underscores in names, while the descriptions
// contain blanks.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliExitStatus,
    ::testing::Values(
        ExitCase{"help", {"--help"}, 0, ""}, ExitCase{"version", {"--version"}, 0, ""},
        ExitCase{"command help", {"results", "--help"}, 0, ""},
        ExitCase{"no command", {}, 2, "Не указана команда"},
        ExitCase{"unknown command", {"measure"}, 2, "Неизвестная команда «measure»"},
        ExitCase{"unknown option", {"results", "--colour"}, 2, "colour"},
        ExitCase{"unknown format", {"results", "--format", "xml"}, 2, "Неизвестный формат «xml»"},
        ExitCase{"unknown encoding", {"results", "--encoding", "koi8-r"}, 2, "koi8-r"},
        ExitCase{"unknown port", {"results", "--port", "COM5"}, 2, "Неизвестный порт «COM5»"},
        ExitCase{"text outside Windows-1251",
                 {"results", "--operator", QString::fromUtf8("王")},
                 2,
                 "Windows-1251"},
        ExitCase{"archive id not a number", {"archive", "show", "x1"}, 2, "«x1»"},
        ExitCase{"a list as CSV", {"archive", "list", "--format", "csv"}, 2, "archive export"},
        ExitCase{"scales without what to do", {"scales"}, 2, "scales read"},
        ExitCase{"port that does not open",
                 {"results", "--port", "/nonexistent/ttyUSB9"},
                 3,
                 "Error RS 232: порт /nonexistent/ttyUSB9 (/nonexistent/ttyUSB9) не открывается."},
        ExitCase{"mapped port that does not open",
                 {"results", "--port", "COM2"},
                 3,
                 "/nonexistent/viran3k-com2"},
        ExitCase{"output into a missing folder",
                 {"results", "--output", "/nonexistent/folder/out.txt"},
                 6,
                 "out.txt"},
        ExitCase{"no such download", {"archive", "show", "99"}, 7, ""}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(CliResults, HelpAndVersionGoToStandardOutput) {
    const CliRun help = Cli({"results", "--help"});
    EXPECT_TRUE(QString::fromUtf8(help.out).contains("viran3k-cli results"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--no-archive"));
    EXPECT_TRUE(Cli({"--help"}).out.contains("archive list"));
    const QString version = QString::fromUtf8(Cli({"--version"}).out);
    EXPECT_TRUE(QRegularExpression("^viran3k-cli \\d+\\.\\d+\n$").match(version).hasMatch())
        << version.toStdString();
    // Help and version have to be answered without a word to the instrument, so they work with
    // nothing connected.
    EXPECT_EQ(instrument.Conversations(), 0u);
}

// Whether `text` holds `word` standing alone, between blanks or line ends.
bool HoldsWord(const QString& text, const QString& word) {
    // The word is escaped, so it is matched literally, and the multiline option lets ^ and $ match
    // at every line. "archive list" holds "list"; "listing" and "list|show" do not.
    return text.contains(
        QRegularExpression(QStringLiteral("(^| )%1( |$)").arg(QRegularExpression::escape(word)),
                           QRegularExpression::MultilineOption));
}

// The top-level help names every command, the archive's as its own help
// lists them, and every exit status, in either language.
TEST_F(CliResults, TheHelpNamesEveryCommandAndExitStatus) {
    // Takes the alternatives from the usage text, a run such as "list|show", so a newly added
    // command is checked without editing this test. The run has to start with "list" and use
    // lower-case letters only: a hyphen or digit in a name would end the match early.
    const QRegularExpressionMatch listed =
        QRegularExpression(QStringLiteral("list(\\|[a-z]+)+"))
            .match(QString::fromUtf8(Cli({"archive", "--help"}).out));
    ASSERT_TRUE(listed.hasMatch());
    const QStringList archiveCommands = listed.captured(0).split(QLatin1Char('|'));
    // Guards against a match that stopped short, which would let the loop below pass with too few
    // names.
    ASSERT_TRUE(archiveCommands.contains(QStringLiteral("protocol")));

    QMap<QString, QString> english = Environment();
    english.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // The first pass uses the fixture's own language, the second English. The command names were
    // read once, as they are not translated.
    for (const auto& environment : {Environment(), english}) {
        const CliRun run = RunCli({"--help"}, environment);
        ASSERT_EQ(run.exitCode, 0);
        const QString help = QString::fromUtf8(run.out);
        for (const char* command : {"results", "scales read", "scales write"})
            EXPECT_TRUE(HoldsWord(help, QString::fromUtf8(command))) << command << "\n"
                                                                     << help.toStdString();
        // The archive's commands, from "archive" to the blank line after them.
        const QString archiveLines =
            help.section(QStringLiteral("  archive "), 1).section(QStringLiteral("\n\n"), 0, 0);
        // Searching only this block keeps a word elsewhere in the help from passing for a command.
        // If the block is missing, section() returns an empty string and each check fails.
        for (const QString& command : archiveCommands)
            EXPECT_TRUE(HoldsWord(archiveLines, command)) << command.toStdString() << "\n"
                                                          << help.toStdString();
        for (const int status : {0, 2, 3, 4, 5, 6, 7, 8})
            EXPECT_TRUE(help.contains(QStringLiteral("%1 — ").arg(status))) << status << "\n"
                                                                            << help.toStdString();
    }
    EXPECT_EQ(instrument.Conversations(), 0u);
}

TEST_F(CliResults, NoReplyIsFour) {
    sim::Faults faults;
    faults.noReply = true;
    instrument.SetFaults(faults);
    const CliRun run = Cli({"results"});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.Err().contains(QString::fromUtf8("Нет соединения")));
    // With no data at all nothing is written or stored, unlike a download cut short, whose
    // received part is kept.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(Stored().value().empty());
}

// The language chosen in the windows' menu, or the desktop's: the report
// and the messages in English, the report still Windows-1251 (ASCII).
TEST_F(CliResults, InEnglishTheReportAndTheMessagesAreEnglish) {
    const QString settings = folder.File("viran3k.conf");
    // The temporary QSettings is destroyed at the end of this statement, which writes the file to
    // disk before the command starts and reads it.
    QSettings(settings, QSettings::IniFormat).setValue("ui/language", "en");
    QMap<QString, QString> english = Environment();
    english.insert(QStringLiteral("VIRAN3K_SETTINGS"), settings);
    const CliRun run = RunCli({"results", "--no-archive"}, english);
    EXPECT_EQ(run.exitCode, 0) << run.Err().toStdString();
    for (const char* expected :
         {"Measurement results", "Tester : VIRAN-3K v1.02", "Results :", "    Mean value : "})
        EXPECT_TRUE(run.out.contains(expected)) << expected << "\n" << run.out.toStdString();
    // A set top bit would mean a character outside ASCII. The mask works whether char is signed or
    // not.
    for (const char byte : run.out) EXPECT_EQ(byte & 0x80, 0) << run.out.toStdString();

    // Starts again from the fixture's environment, without the settings file written above, so
    // LANGUAGE alone decides. It is a list in order of preference, separated by colons; a language
    // with no translation, "de" below, falls back to Russian.
    QMap<QString, QString> desktop = Environment();
    desktop.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_GB:en"));
    EXPECT_TRUE(RunCli({"nonsense"}, desktop)
                    .Err()
                    .contains(QString::fromUtf8("Unknown command “nonsense”.")));
    desktop.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    EXPECT_TRUE(RunCli({"nonsense"}, desktop)
                    .Err()
                    .contains(QString::fromUtf8("Неизвестная команда «nonsense».")));
}

// A port that does not open names its cause alike in the "Error RS 232"
// box's details and on the command line: a missing device, a device server
// that refuses, a device another program holds (by the pid in its lock file).
TEST_F(CliResults, APortFailureNamesItsCauseInTheWindowAndOnTheCommandLine) {
    const QString held = QString::fromStdString(instrument.SlavePath());
    // Stays in scope through the loop, so the device remains held. The holder is this test
    // process, hence getpid() in the expected cause.
    instrument::PosixSerialLine holder;
    ASSERT_EQ(holder.Open(instrument.SlavePath()), 0);
    const struct {
        QString device;
        QString cause;
    } cases[] = {
        {QStringLiteral("/nonexistent/ttyUSB9"),
         QString::fromUtf8("Устройства /nonexistent/ttyUSB9 нет.")},
        {QStringLiteral("tcp://127.0.0.1:1"),
         QString::fromUtf8("Устройство tcp://127.0.0.1:1 не открывается: В соединении отказано.")},
        {held, QString::fromUtf8("Устройство %1 занято другой программой (процесс %2).")
                   .arg(held)
                   .arg(::getpid())},
    };
    // The window reaches the device through COM1, remapped in this process's environment, while
    // the command line gets the same device by path.
    for (const auto& c : cases) {
        ::setenv("VIRAN3K_COM1", c.device.toLocal8Bit().constData(), 1);
        // Empties the boxes of the previous round, so that the count of one below belongs to this
        // device.
        ui.boxes.clear();
        form->readResults();
        ASSERT_EQ(ui.boxes.size(), 1u) << c.device.toStdString();
        EXPECT_EQ(ui.boxes[0].text, "Error RS 232");
        EXPECT_EQ(ui.boxes[0].details, c.cause);

        const CliRun run = Cli({"results", "--port", c.device});
        EXPECT_EQ(run.exitCode, 3);
        // Compares all of standard error, not a part. The path appears twice because a port given
        // by path is both its own name and its device. The two-argument arg() fills both places in
        // one pass, so a percent sign in the first text is not taken for a place marker.
        EXPECT_EQ(run.Err(), QString::fromUtf8("Error RS 232: порт %1 (%1) не открывается.\n%2\n")
                                 .arg(c.device, c.cause));
    }
    // The held device is the instrument's own line, yet opening it has to fail before a byte is
    // sent.
    EXPECT_EQ(instrument.Conversations(), 0u);
}

// A bare line nobody answers on, given by its device path.
TEST_F(CliResults, ADevicePathThatNobodyAnswersOnIsFour) {
    Pty line;
    const CliRun run = Cli({"results", "--port", QString::fromStdString(line.SlavePath())});
    EXPECT_EQ(run.exitCode, 4) << run.Err().toStdString();
    // The request did go out, which separates this case from a port that does not open, status 3.
    EXPECT_EQ(line.Receive(1), "Q");
}

TEST_F(CliResults, ADownloadCutShortIsFiveAndWhatArrivedIsStillWrittenAndStored) {
    sim::Faults faults;
    // 4 + 14 + 3 = 21 bytes, where the four records would need 4 + 28 = 32. The third record is
    // incomplete and has to be dropped, leaving 2 results; the total of 4 in the message comes
    // from the count received first.
    faults.hangUpAfter = 4 + 7 * 2 + 3;  // the count, two records, part of the third
    instrument.SetFaults(faults);
    const CliRun run = Cli({"results", "--format", "json"});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_TRUE(run.Err().contains(QString::fromUtf8("Получено результатов: 2 из 4")))
        << run.Err().toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(json["results"].toArray().size(), 2);
    EXPECT_EQ(json["end"].toString(), "hang-up");
    ASSERT_EQ(Stored().value().size(), 1u);
    EXPECT_EQ(Stored().value()[0].resultCount, 2);
}

TEST_F(CliResults, AnArchiveThatTakesNothingIsSixAndTheReportIsStillWritten) {
    QMap<QString, QString> environment = Environment();
    // A regular file stands where the path needs a folder, so the archive cannot be opened even by
    // root, whom file permissions would not stop.
    environment["VIRAN3K_ARCHIVE"] = folder.Put("not-a-folder", "x") + "/archive.sqlite";
    const CliRun run = RunCli({"results"}, environment);
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_TRUE(run.Err().contains(QString::fromUtf8("Результаты не сохранены в архиве")))
        << run.Err().toStdString();
    EXPECT_TRUE(run.out.contains("45.5 HRC"));
}

// Two command lines on instruments of their own and the window on COM1, all
// storing into one archive file at the same time: every download whole.
TEST_F(CliResults, CommandLinesAndTheWindowStoreIntoOneArchiveAtOnce) {
    // Declared before the processes and so destroyed after them: a command still running when an
    // assertion ends the test keeps its line until it is stopped.
    sim::Instrument second, third;
    for (sim::Instrument* other : {&second, &third}) {
        other->SetResults(std::vector<sim::Measurement>(150, M("HB", 200, 0)));
        // At this pace the 4 + 150 * 7 = 1054 bytes take long enough for the downloads to overlap;
        // sent at once, they could finish one after another.
        other->SetRate(sim::Instrument::DefaultRate);  // about half a second of data
        other->Start();
    }
    QProcess one, two;
    StartCli(
        one,
        {"results", "--port", QString::fromStdString(second.SlavePath()), "--description", "one"},
        Environment());
    StartCli(
        two,
        {"results", "--port", QString::fromStdString(third.SlavePath()), "--description", "two"},
        Environment());
    // Both commands have to be running before the window's click, or there would be nothing for
    // its download to compete with.
    ASSERT_TRUE(one.waitForStarted());
    ASSERT_TRUE(two.waitForStarted());
    form->descriptionEdit->setText("window");
    form->readResultsButton->click();
    const CliRun first = Finish(one);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(Finish(two).exitCode, 0);
    // Standard error is no terminal here: no progress line in it.
    EXPECT_TRUE(first.err.isEmpty()) << first.Err().toStdString();
    // A failure to store in the window would show as a box, so none may have appeared.
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('\n').toStdString();
    const auto stored = Stored();
    ASSERT_TRUE(stored.ok());
    std::map<std::string, int> counts;
    // Keyed by description, since the order in which the three finish is not fixed. A missing or
    // partial download makes the map differ.
    for (const auto& summary : stored.value()) counts[summary.description] = summary.resultCount;
    EXPECT_EQ(counts, (std::map<std::string, int>{{"one", 150}, {"two", 150}, {"window", 4}}));
}

}  // namespace
