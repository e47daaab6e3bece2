// SPDX-License-Identifier: GPL-3.0-or-later
// Instruments that pause, chatter, never stop, or send names no file can
// hold: the report and the files keep every record that came, whole.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>

#include "results/Report.h"
#include "sim/Garbage.h"
#include "sim/Instrument.h"
#include "sim/Memory.h"
#include "tests/ui/WithInstrument.h"
#include "text/Cp1251.h"
#include "typeset/ReportLayout.h"
#include "ui/ScaleEditor.h"

namespace {

// Runs the main form against a simulated instrument whose faults are set per test, and checks what
// reaches the memo, the results table and the files. Each test loads results or scales into the
// simulator, picks a fault, then triggers a read through the form's own button or menu item.
// Helpers build the faults and read files back as raw bytes. Message boxes and file dialogs are
// answered by script, so an unexpected box shows up in ui.boxes.
class HostileInstrument : public WithInstrument {
protected:
    // Saving a report first sets the folder in which the scale files then appear. The save button
    // is enabled by hand because no results have been read, and the boxes are cleared so that
    // tests see only those from reading scales.
    void ReadScalesInto(const QTemporaryDir& folder) {
        ui.fileAnswers = {folder.filePath("report.txt")};
        form->saveButton->setEnabled(true);
        form->saveButton->click();
        ui.boxes.clear();
        form->readScalesItem->trigger();
    }

    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        // The marker keeps a file that cannot be opened distinct from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A pause of `quietWindows` times the quiet window before every record
    // but the first.
    static sim::Faults Pausing(double quietWindows) {
        sim::Faults faults;
        faults.recordPauseMs = static_cast<unsigned>(
            quietWindows * static_cast<double>(ShortDurations.quietWindow.count()));
        return faults;
    }
    static sim::Faults Named(std::array<uint8_t, 4> name) {
        sim::Faults faults;
        faults.nameOverride = name;
        return faults;
    }
};

TEST_F(HostileInstrument, PausesShorterThanTheQuietWindowLoseNoRecord) {
    instrument.SetResults({M("HB", 200, 0), M("HB", 210, 0), M("HB", 220, 0)});
    // Each gap is 0.4 of the quiet window, so no single gap may be taken for the end of the data.
    instrument.SetFaults(Pausing(0.4));
    form->readResultsButton->click();
    EXPECT_EQ(form->lastResults.ResultCount, 3);
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();

    instrument.SetScales({sim::MakeScale("HB", 0, {{200, 90}}),
                          sim::MakeScale("HV", 0, {{300, 150}}),
                          sim::MakeScale("HRC", 1, {{400, 455}})});
    QTemporaryDir folder;
    ReadScalesInto(folder);
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    for (const char* name : {"HB.sc", "HV.sc", "HRC.sc"})
        EXPECT_TRUE(QFile::exists(folder.filePath(name))) << name;
}

TEST_F(HostileInstrument, APauseLongerThanTheQuietWindowEndsWithWhatArrived) {
    instrument.SetResults({M("HB", 200, 0), M("HB", 210, 0), M("HB", 220, 0)});
    instrument.SetFaults(Pausing(2));
    form->readResultsButton->click();
    // The first record comes without a pause and the gap after it outlasts the quiet window, so
    // one result is kept. The count text still shows the 3 that the instrument announced.
    EXPECT_EQ(form->lastResults.ResultCount, 1);
    EXPECT_EQ(form->countText, "3");
    EXPECT_TRUE(PortIsFree());
}

TEST_F(HostileInstrument, StaleBytesOnTheLineAreNotTakenForTheReply) {
    instrument.Stop();
    sim::Faults faults;
    faults.staleBytes = 5;
    instrument.SetFaults(faults);
    instrument.SetResults({M("HB", 200, 0), M("HB", 210, 0)});
    // The slave path is read again after the restart and put into the variable, so the form opens
    // the line of the running instrument.
    instrument.Start();
    ::setenv("VIRAN3K_COM1", instrument.SlavePath().c_str(), 1);
    // The second download shows that the first left nothing behind to be mistaken for a reply.
    for (int download = 0; download < 2; ++download) {
        form->readResultsButton->click();
        EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
        EXPECT_EQ(form->lastResults.ResultCount, 2);
    }
}

// The report is built away from the window thread: it must still be the
// report of exactly the bytes that came, in the memo, the table and the
// summary, with no message.
TEST_F(HostileInstrument, GarbageRecordsGiveTheReportOfTheirBytes) {
    const std::vector<sim::Measurement> garbage = sim::GarbageMeasurements(20000, 27);
    // The announced count comes first, in four bytes with the lowest leading: 0x4e is 78, and 78 *
    // 256 + 32 = 20000. The encoded records follow it, so this string equals what the form
    // receives.
    std::string sent = {'\x20', '\x4e', '\0', '\0'};  // 20000
    for (const sim::Measurement& each : garbage)
        for (const uint8_t byte : sim::Encode(each)) sent.push_back(static_cast<char>(byte));
    instrument.SetResults(garbage);
    form->descriptionEdit->setText(QString::fromUtf8("Вал"));
    form->operatorEdit->setText(QString::fromUtf8("Петров"));
    form->dateEdit->setText(QStringLiteral("01.02.2026"));
    form->readResultsButton->click();

    const results::Report expected = results::BuildReport(
        sent, {text::ToCp1251(form->descriptionEdit->text()),
               text::ToCp1251(form->operatorEdit->text()), text::ToCp1251(form->dateEdit->text())});
    // A report this long reaches the memo broken into its display lines.
    // Block by block: the memo's plain text shows a no-break space as a blank.
    std::vector<std::string> shown;
    for (QTextBlock block = form->reportMemo->document()->begin(); block.isValid();
         block = block.next())
        shown.push_back(text::ToCp1251(block.text()));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both of these very long lists.
    EXPECT_TRUE(shown == typeset::ReportDisplayLines(expected.lines));
    EXPECT_EQ(form->lastResults.ResultLines, expected.table.ResultLines);
    EXPECT_EQ(form->lastResults.ResultCount, 20000);
    EXPECT_EQ(form->averageText, expected.summary.AverageText);
    EXPECT_EQ(form->countText, "20000");
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    EXPECT_TRUE(StoringEnded());
}

TEST_F(HostileInstrument, AnEndlessInstrumentStopsAtTheCapWithAMessage) {
    instrument.SetResults({M("HB", 200, 0), M("HB", 210, 0)});
    sim::Faults faults;
    faults.endless = true;
    instrument.SetFaults(faults);
    form->readResultsButton->click();
    ASSERT_EQ(form->lastResults.ResultCount, 100000);
    // The two results repeat in turn, so even numbers carry the second one, 210; number 100000 is
    // even.
    EXPECT_EQ(form->lastResults.ResultLines.back(), "                100000)   210 HB");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0],
              QString::fromUtf8("Прибор передаёт больше результатов, чем может хранить.\n"
                                "Чтение остановлено, получено результатов: 100000 из 2."));
    EXPECT_TRUE(PortIsFree());
}

TEST_F(HostileInstrument, AnEndlessInstrumentStopsAtTheScalesCapWithAMessage) {
    instrument.SetScales(
        {sim::MakeScale("HB", 0, {{200, 90}}), sim::MakeScale("HV", 0, {{300, 150}})});
    sim::Faults faults;
    faults.endless = true;
    instrument.SetFaults(faults);
    QTemporaryDir folder;
    ReadScalesInto(folder);
    // The two files, then a prompt for every repeat, each answered No.
    EXPECT_TRUE(QFile::exists(folder.filePath("HB.sc")));
    EXPECT_TRUE(QFile::exists(folder.filePath("HV.sc")));
    // Of the 10000 scales accepted, 2 create files and 9998 repeat a name and prompt. The message
    // about the cap is the one extra box.
    ASSERT_EQ(ui.boxes.size(), 9998u + 1u);
    EXPECT_EQ(ui.BoxTexts().back(),
              QString::fromUtf8("Прибор передаёт больше шкал, чем может хранить.\n"
                                "Чтение остановлено, получено шкал: 10000."));
    EXPECT_EQ(ui.BoxCaptions().back(), QString::fromUtf8("Считать шкалы"));
    EXPECT_TRUE(PortIsFree());
}

// A name with a line feed must not split the report or the results file.
TEST_F(HostileInstrument, ControlBytesInAResultNameAreShownAsQuestionMarks) {
    instrument.SetResults({M("HB", 200, 0), M("HB", 210, 0), M("HB", 220, 0)});
    instrument.SetFaults(Named({'A', '\n', '\r', 0}));
    form->readResultsButton->click();
    const QStringList lines = MemoLines();
    EXPECT_TRUE(lines.contains("                1)   200 A??"));
    EXPECT_TRUE(lines.contains("                3)   220 A??"));
    // This is the average line: (200 + 210 + 220) / 3 = 210.0.
    EXPECT_TRUE(lines.contains("210.0 A??"));

    QTemporaryDir folder;
    ui.fileAnswers = {folder.filePath("report.txt")};
    form->saveButton->click();
    const QByteArray saved = Bytes(folder.filePath("report.txt"));
    EXPECT_TRUE(saved.contains("                3)   220 A??\r\n"));
    // Checking the last line as well shows that the file was written to its end.
    EXPECT_TRUE(saved.endsWith("    \xCE\xEF\xE5\xF0\xE0\xF2\xEE\xF0  _____________ / \r\n"));
}

TEST_F(HostileInstrument, AScaleNameWithALineFeedLoadsBackAsTheSameScale) {
    instrument.SetScales({sim::MakeScale("AB", 0, {{200, 90}, {300, 150}, {400, 220}})});
    instrument.SetFaults(Named({'A', '\n', 'B', 0}));
    QTemporaryDir folder;
    ReadScalesInto(folder);
    // The line feed becomes "_" in the file's name but "?" in its contents.
    const QString file = folder.filePath("A_B.sc");
    // The file holds the name, the decimals, then two lists, each led by its length: the first
    // values 200, 300, 400 and the second values 90, 150, 220.
    EXPECT_EQ(Bytes(file),
              QByteArray("A?B\r\n0\r\n3\r\n200\r\n300\r\n400\r\n3\r\n90\r\n150\r\n220\r\n"));

    form->editorButton->click();
    ui.fileAnswers = {file};
    form->editor()->loadButton->click();
    EXPECT_EQ(form->editor()->nameEdit->text(), QStringLiteral("A?B"));
    EXPECT_EQ(form->editor()->pointGrid->RowCount(), 3);
    // Column 1 of row 2 is the last value in the file, so the whole scale was loaded.
    EXPECT_EQ(form->editor()->CellText(1, 2), "220");
}

TEST_F(HostileInstrument, AScaleNameLedByAZeroByteGivesAVisibleFile) {
    instrument.SetScales({sim::MakeScale("HB", 0, {{200, 90}})});
    instrument.SetFaults(Named({0, 'H', 'B', 0}));
    QTemporaryDir folder;
    ReadScalesInto(folder);
    // The leading zero byte ends the name at once, so "HB" is ignored and the name line is empty.
    // The file is called "_.sc", because a bare ".sc" would be hidden on Unix systems.
    EXPECT_EQ(Bytes(folder.filePath("_.sc")), QByteArray("\r\n0\r\n1\r\n200\r\n1\r\n90\r\n"));
    EXPECT_FALSE(QFile::exists(folder.filePath(".sc")));
}

}  // namespace
