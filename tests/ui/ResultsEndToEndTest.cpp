// SPDX-License-Identifier: GPL-3.0-or-later
// Downloading, saving and printing results from the simulated instrument
// through the main window.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/ui/WithInstrument.h"

namespace {

// Runs the main window against a simulated instrument: a test gives the instrument records or
// faults, clicks the form's buttons and compares the memo, the saved file or the printed page with
// what was sent. The saving and printing tests download first, because both work on the results a
// download leaves. ExpectedReport builds the full text of a report and serves the memo and the
// file alike. The scripted ui answers the dialogs and keeps the boxes shown, and PortIsFree shows
// that the port was let go, after failed downloads too.
const QString Blanks52(52, ' ');
const QString Rule52(52, '_');

// Optional parts are passed as lists, so that an empty list adds no line at all, while count and
// average take one line each. The description, or the operator's name, goes into top, above the
// heading.
QStringList ExpectedReport(const QStringList& top, const QString& count, const QStringList& results,
                           const QString& average, const QStringList& date) {
    QStringList lines = top;
    // The stream operator adds a QString as one line but a QStringList as all its items, which is
    // how results of any length fit into the one chain.
    lines << QString(34, ' ') + QString::fromUtf8("Результаты измерений") << Rule52 << Blanks52
          << QString::fromUtf8("Прибор : ВИРАН-3К v1.02") << Blanks52
          << QString::fromUtf8("Число измерений, проведенных прибором : ") << count << Blanks52
          << QString::fromUtf8("Результаты :") << results
          << QString::fromUtf8("    Среднее значение : ") << average << Rule52 << Blanks52 << date
          << Blanks52 << QString::fromUtf8("    Оператор  _____________ / ");
    return lines;
}

using ResultsEndToEnd = WithInstrument;

TEST_F(ResultsEndToEnd, ThreeRecordsGiveTheReportTheTableAndTheSummary) {
    // A reading is a whole number with its count of decimals, so 455 with 1 is 45.5. The average,
    // (45.5 + 46.0 + 47.0) / 3 = 46.1666..., is shown with one decimal more than the readings:
    // 46.17.
    instrument.SetResults({M("ABC", 455, 1), M("ABC", 460, 1), M("ABC", 470, 1)});
    // Description and date are filled in before the click, so the report that the download builds
    // already holds them.
    form->descriptionEdit->setText(QString::fromUtf8("Вал №3"));
    form->dateEdit->setText(QStringLiteral("15.12.2026"));
    form->readResultsButton->click();

    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    EXPECT_EQ(MemoLines(),
              ExpectedReport({QString::fromUtf8("Вал №3")}, "3",
                             {"                1)   45.5 ABC", "                2)   46.0 ABC",
                              "                3)   47.0 ABC"},
                             "46.17 ABC", {QString::fromUtf8("Дата : 15.12.2026")}));
    EXPECT_EQ(form->lastResults.ResultCount, 3);
    EXPECT_EQ(form->averageText, "46.17 ABC");
    EXPECT_EQ(form->countText, "3");
    EXPECT_TRUE(form->printButton->isEnabled());
    EXPECT_TRUE(form->saveButton->isEnabled());
    EXPECT_TRUE(PortIsFree());
    // A download sends the instrument nothing but the single byte 'Q'.
    EXPECT_EQ(instrument.Received(), std::vector<uint8_t>{'Q'});
}

TEST_F(ResultsEndToEnd, NoReplyWrongReplyAndEchoAreNoConnectionAndClosePort) {
    // Silence, a wrong reply byte and an echo of the command must all end in the same box. One
    // window goes through all three, so each later round also shows that it can try again after a
    // failure.
    sim::Faults faults[3];
    faults[0].noReply = true;
    faults[1].wrongReply = 'Z';
    faults[2].echoCommand = true;
    for (const sim::Faults& f : faults) {
        // Cleared in each round, so that index 0 below means the box of this round.
        ui.boxes.clear();
        ui.busyCursorAtBox.clear();
        instrument.SetFaults(f);
        form->readResultsButton->click();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.BoxCaptions()[0], QString::fromUtf8("Нет соединения"));
        // The box is not shown under the busy cursor, which is gone after it too.
        EXPECT_FALSE(ui.busyCursorAtBox[0]);
        // overrideCursor() is null only when no override cursor is left, so a busy cursor that was
        // set and not restored would show here.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(PortIsFree());
        EXPECT_FALSE(form->printButton->isEnabled());
        EXPECT_TRUE(form->reportMemo->toPlainText().isEmpty());
    }
}

TEST_F(ResultsEndToEnd, NoPortGivesErrorRs232) {
    ::setenv("VIRAN3K_COM1", "/nonexistent/viran3k-com1", 1);
    // Built after the variable was changed, so this window meets the missing device from its
    // start, unlike form, which was made while the port could be opened.
    ui::MainWindow portless(ui, real.conversations);
    portless.readResultsButton->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error RS 232");
    EXPECT_EQ(ui.boxes[0].caption, std::optional<QString>(QStringLiteral("Error RS 232")));
    // The instrument got no byte at all, not even the command.
    EXPECT_TRUE(instrument.Received().empty());
}

// A port that opened at start and no longer does: the box says what it
// always said, and why in its details.
TEST_F(ResultsEndToEnd, APortThatNoLongerOpensSaysWhyInTheBoxsDetails) {
    // The checked button shows that the port opened when form was made. Only then is the device
    // path changed, so the click is the first to meet the missing device.
    ASSERT_TRUE(form->com1Button->isChecked());
    ::setenv("VIRAN3K_COM1", "/nonexistent/viran3k-com1", 1);
    form->readResultsButton->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error RS 232");
    EXPECT_EQ(ui.boxes[0].details, QString::fromUtf8("Устройства /nonexistent/viran3k-com1 нет."));
    EXPECT_TRUE(instrument.Received().empty());
}

// One download: what the instrument is given to send, and the report it must lead to. count is the
// number the instrument announces and may be greater than the number of results that arrive.
struct Case {
    const char* name;
    std::vector<sim::Measurement> records;
    sim::Faults faults;
    QString count;
    QStringList results;
    QString average;
};

// Has to stand in the same namespace as Case, or googletest would not find it and would print raw
// bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ResultsCases : public WithInstrument, public ::testing::WithParamInterface<Case> {};

TEST_P(ResultsCases, ReportFollowsWhatTheInstrumentSent) {
    const Case& c = GetParam();
    instrument.SetResults(c.records);
    instrument.SetFaults(c.faults);
    form->readResultsButton->click();
    // Nothing was typed into the form, so the lists for the top lines and the date are empty.
    EXPECT_EQ(MemoLines(), ExpectedReport({}, c.count, c.results, c.average, {}));
    // Compared with results and not with count: the window stores the records that arrived whole,
    // 3 where 5 were announced and 1 where the second broke off.
    EXPECT_EQ(form->lastResults.ResultCount, c.results.size());
    EXPECT_TRUE(PortIsFree());
}

// Makes the announced number differ from the records held. In "count5" the report repeats the
// announced 5, yet lists and averages the 3 records that came.
sim::Faults CountOf(int32_t n) {
    sim::Faults f;
    f.countOverride = n;
    return f;
}
// The pause, in milliseconds, makes the answer arrive in pieces, so the window must gather a
// record over several reads.
sim::Faults BytesApart(unsigned ms) {
    sim::Faults f;
    f.bytePauseMs = ms;
    return f;
}
// Ends the answer after this many bytes. SilentAfter(4 + 7 + 3) lets one record through and stops
// inside the second, so the report keeps "200 HB" under an announced count of 2.
sim::Faults SilentAfter(size_t bytes) {
    sim::Faults f;
    f.silenceAfter = bytes;
    return f;
}

// In "negatives" the three records share a name but not their number of decimals, so each is
// averaged apart and the averages are joined by "; ". Each has one decimal more than its reading:
// -5 with 1 decimal is -0.5 and averages to -0.50, -1234 with 2 gives -12.340, -4 with 0 gives
// -4.0. Without any record the average is "-".
INSTANTIATE_TEST_SUITE_P(
    Downloads, ResultsCases,
    ::testing::Values(Case{"count5",
                           {{"ABC", 455, 1}, {"ABC", 460, 1}, {"ABC", 470, 1}},
                           CountOf(5),
                           "5",
                           {"                1)   45.5 ABC", "                2)   46.0 ABC",
                            "                3)   47.0 ABC"},
                           "46.17 ABC"},
                      Case{"silenceMidRecord",
                           {{"HB", 200, 0}, {"HB", 210, 0}},
                           SilentAfter(4 + 7 + 3),
                           "2",
                           {"                1)   200 HB"},
                           "200.0 HB"},
                      Case{"negatives",
                           {{"T", -5, 1}, {"T", -1234, 2}, {"T", -4, 0}},
                           {},
                           "3",
                           {"                1)   -0.5 T", "                2)   -12.34 T",
                            "                3)   -4 T"},
                           "-0.50 T; -12.340 T; -4.0 T"},
                      Case{"bytesOneAtATime",
                           {{"HV", 612, 0}, {"HV", 640, 0}},
                           BytesApart(3),
                           "2",
                           {"                1)   612 HV", "                2)   640 HV"},
                           "626.0 HV"},
                      Case{"noRecord", {}, {}, "0", {}, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsEndToEnd, TwoHundredAndFiftyRecordsAreAllKept) {
    std::vector<sim::Measurement> many;
    // The readings run from 400 to 649, shown as 40.0 to 64.9. They are evenly spaced, so their
    // average is the middle between the first and the last.
    for (int i = 0; i < 250; ++i) many.push_back(M("HRC", static_cast<int16_t>(400 + i), 1));
    instrument.SetResults(many);
    form->readResultsButton->click();
    // An ASSERT, because back() on an empty list in the next check would be undefined.
    ASSERT_EQ(form->lastResults.ResultCount, 250);
    EXPECT_EQ(form->lastResults.ResultLines.back(), "                250)   64.9 HRC");
    EXPECT_TRUE(MemoLines().contains("                250)   64.9 HRC"));
    EXPECT_EQ(form->averageText, "52.45 HRC");  // (40.0 + 64.9) / 2
}

// The file holds the memo's display lines, each with CR LF, Windows-1251.
TEST_F(ResultsEndToEnd, SavedFileHoldsExactlyTheReportLines) {
    instrument.SetResults({M("ABC", 455, 1), M("ABC", 460, 1), M("ABC", 470, 1)});
    form->operatorEdit->setText(QString::fromUtf8("Иванов"));
    form->readResultsButton->click();
    QTemporaryDir dir;
    // The name is chosen without an extension: the file is found below as report.txt, while
    // resultsPath keeps the name as it was chosen.
    const QString chosen = dir.filePath("report");
    ui.fileAnswers = {chosen};
    form->saveButton->click();

    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, QString::fromUtf8("Сохранить результаты"));
    EXPECT_EQ(ui.fileDialogs[0].filter, QString::fromUtf8("Результат|*.txt|Все файлы|*.*"));
    EXPECT_EQ(form->resultsPath, chosen);
    // Reading the scales is allowed once a results file has been chosen, since the scales are
    // written into its folder.
    EXPECT_TRUE(form->readScalesItem->isEnabled());
    QFile file(chosen + ".txt");
    // Opened without QIODevice::Text, which would turn each CR LF into a bare LF and hide the line
    // ends this test compares.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QByteArray expected;
    const QStringList lines =
        ExpectedReport({QString::fromUtf8("Иванов")}, "3",
                       {"                1)   45.5 ABC", "                2)   46.0 ABC",
                        "                3)   47.0 ABC"},
                       "46.17 ABC", {});
    for (const QString& line : lines) {
        const std::string encoded = text::ToCp1251(line);
        expected.append(encoded.data(), static_cast<qsizetype>(encoded.size())).append("\r\n");
    }
    EXPECT_EQ(bytes, expected);
    // Written out as Windows-1251 bytes, so the first line is also checked without the help of
    // text::ToCp1251, which built the expectation above.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xC8\xE2\xE0\xED\xEE\xE2\r\n")));  // "Иванов"
}

TEST_F(ResultsEndToEnd, ACancelledSaveDialogChangesNothing) {
    instrument.SetResults({M("HB", 200, 0)});
    form->readResultsButton->click();
    form->saveButton->click();  // no answer: the dialog is cancelled
    EXPECT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(form->resultsPath.isEmpty());
    // With no results file chosen there is no folder for the scales, so the menu item stays
    // disabled.
    EXPECT_FALSE(form->readScalesItem->isEnabled());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ResultsEndToEnd, DecliningToReplaceLeavesTheFileButStillChoosesTheFolder) {
    instrument.SetResults({M("HB", 200, 0)});
    form->readResultsButton->click();
    QTemporaryDir dir;
    const QString chosen = dir.filePath("old.txt");
    QFile old(chosen);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report");
    // Closed so that the old bytes are on disk before the save, and so that the same QFile can be
    // opened for reading afterwards.
    old.close();
    ui.fileAnswers = {chosen};
    form->saveButton->click();  // the prompt is left to its default: No
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0], chosen + QString::fromUtf8(" уже существует.\nЗаменить?"));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Box::Buttons::YesNo);
    EXPECT_TRUE(ui.boxes[0].noByDefault);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old report"));
    // No concerns the contents only. The path picked in the file dialog is kept, so the scales can
    // be read into its folder although the report was not written.
    EXPECT_EQ(form->resultsPath, chosen);
    EXPECT_TRUE(form->readScalesItem->isEnabled());
}

TEST_F(ResultsEndToEnd, AWrappedLineIsSavedAsItsDisplayedPiecesWithNothingLost) {
    instrument.SetResults({M("HB", 200, 0)});
    // Twelve copies of 19 characters, less the last space, make 227 characters, too long for one
    // display line.
    const QString description = QString::fromUtf8("Контроль твёрдости ").repeated(12).trimmed();
    form->descriptionEdit->setText(description);
    form->readResultsButton->click();
    QTemporaryDir dir;
    ui.fileAnswers = {dir.filePath("wrapped.txt")};
    form->saveButton->click();
    QFile file(dir.filePath("wrapped.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> saved = file.readAll().split('\n');
    // The description takes several display lines; joined they give it back.
    QByteArray joined;
    int pieces = 0;
    for (const QByteArray& line : saved) {
        if (line.contains("\xD0\xE5\xE7\xF3\xEB\xFC")) break;  // "Резуль"(таты измерений)
        // Splitting at LF leaves a CR at the end of each piece, and chopped(1) takes it off. It
        // needs at least one character; the break at the heading comes before the empty piece
        // behind the last LF is reached.
        joined += line.chopped(1);
        ++pieces;
    }
    // With a single piece nothing would have been wrapped, and the comparison below would prove
    // nothing about it.
    EXPECT_GE(pieces, 2);
    EXPECT_EQ(joined, QByteArray::fromStdString(text::ToCp1251(description)));
}

TEST_F(ResultsEndToEnd, PrintingGivesOnePdfPageWithTheResults) {
    instrument.SetResults({M("ABC", 455, 1), M("ABC", 460, 1), M("ABC", 470, 1)});
    form->readResultsButton->click();
    // Both fields are typed after the download and still expected on the page, so printing must
    // use them as they stand at the click on the print button.
    form->descriptionEdit->setText(QString::fromUtf8("Описание после загрузки"));
    form->operatorEdit->setText(QString::fromUtf8("Петров"));
    QTemporaryDir dir;
    // The print goes into this file. Left unset, as in the next test, the print dialog counts as
    // cancelled.
    ui.printToPdf = dir.filePath("page.pdf");
    form->printButton->click();
    EXPECT_EQ(ui.printDialogs, 1);
    QProcess info;
    info.start("pdfinfo", {*ui.printToPdf});
    // pdfinfo and pdftotext are separate programs that must be installed; waitForFinished()
    // returns false when one cannot be started.
    ASSERT_TRUE(info.waitForFinished());
    const QString pdf = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(QRegularExpression("Pages:\\s+1\\n"))) << pdf.toStdString();
    QProcess text;
    // "-layout" keeps the words of a line together as they stand on the page, and "-" sends the
    // text to standard output, where it is read below.
    text.start("pdftotext", {"-layout", *ui.printToPdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Описание после загрузки", "Прибор: ВИРАН-3К v1.0", "46.0 ABC",
                                 "46.17 ABC", "Оператор ______________/ Петров"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << page.toStdString();
}

TEST_F(ResultsEndToEnd, CancelledPrintDialogPrintsNothing) {
    instrument.SetResults({M("ABC", 455, 1)});
    form->readResultsButton->click();
    form->printButton->click();
    EXPECT_EQ(ui.printDialogs, 1);
    // Cancelling is not an error: the dialog was shown once and no box follows it.
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
