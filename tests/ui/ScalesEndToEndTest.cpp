// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a scale, writing it into the simulated instrument, reading the
// instrument's scales back into files and loading one into the editor.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "instrument/ScaleRecord.h"
#include "sim/Memory.h"
#include "tests/ui/WithInstrument.h"
#include "ui/PointDialog.h"
#include "ui/ScaleEditor.h"

namespace {

// Takes scales the whole way through the main window: points typed into the editor reach the
// simulated instrument as bytes, and the instrument's scales come back as .sc files that the
// editor can load. A results file must be chosen before scales are read, because its folder
// receives them; ChooseResultsFile does this and enables the save button by hand, as no results
// were downloaded. AddPoint needs an open editor and expects the point dialog to be gone after OK.
// FileBytes returns "<missing>" for a file it cannot open, so an absent file is not taken for an
// empty one.
class ScalesEndToEnd : public WithInstrument {
protected:
    void AddPoint(const char* hl, const char* reading) {
        form->editor()->addButton->click();
        ASSERT_NE(form->editor()->pointDialog(), nullptr);
        form->editor()->pointDialog()->readingEdit->setText(QString::fromLatin1(hl));
        form->editor()->pointDialog()->hardnessEdit->setText(QString::fromLatin1(reading));
        form->editor()->pointDialog()->okButton->click();
        ASSERT_EQ(form->editor()->pointDialog(), nullptr);
    }

    // Chooses the results file, which also names the folder for the scales.
    void ChooseResultsFile() {
        ui.fileAnswers = {dir.filePath("report.txt")};
        form->saveButton->setEnabled(true);
        form->saveButton->click();
        ASSERT_TRUE(form->readScalesItem->isEnabled());
    }

    QByteArray FileBytes(const QString& name) const {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
};

TEST_F(ScalesEndToEnd, AComposedScaleReachesTheInstrumentAsExactlyItsRecord) {
    form->editorButton->click();
    ASSERT_NE(form->editor(), nullptr);
    form->editor()->nameEdit->setText("HB");
    form->editor()->decimalsBox->setCurrentIndex(1);
    // The greater point is entered first; the record and the file below hold them in rising order,
    // 200 before 300.
    AddPoint("300", "150");
    AddPoint("200", "90");
    form->editor()->writeButton->click();
    // Received() is looked at only after the instrument has finished the conversation, or the
    // record might still be incomplete.
    ASSERT_TRUE(instrument.WaitForConversations(1, std::chrono::seconds(5)));
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();

    // The command byte ')' goes before the record. Then come the name, 1 for the decimals, 2 for
    // the number of points, and the first values with their low byte first: 0xC8 0x00 is 200 and
    // 0x2C 0x01 is 300.
    std::vector<uint8_t> expected = {')', 'H', 'B', 0, 0, 1, 0, 2, 0, 0xC8, 0x00, 0x2C, 0x01};
    // Zeros fill the record up to its byte 40, where the second values start with their own count:
    // 2, then 0x5A for 90 and 0x96 for 150. The added 1 stands for the command byte; the whole
    // record has 76 bytes.
    expected.resize(1 + 40, 0);
    expected.insert(expected.end(), {2, 0, 0x5A, 0x00, 0x96, 0x00});
    expected.resize(1 + 76, 0);
    EXPECT_EQ(instrument.Received(), expected);
    EXPECT_TRUE(PortIsFree());

    // Read back: its scale file holds exactly the eight lines.
    instrument.ClearReceived();
    ChooseResultsFile();
    form->readScalesItem->trigger();
    // The count is written twice, once before each column of values, just as in the record.
    EXPECT_EQ(FileBytes("HB.sc"), QByteArray("HB\r\n1\r\n2\r\n200\r\n300\r\n2\r\n90\r\n150\r\n"));
    EXPECT_TRUE(PortIsFree());
}

TEST_F(ScalesEndToEnd, ScalesOfTenToSixteenPointsComeBackIntoTheEditorWhole) {
    std::vector<sim::ScalePoint> points;
    // The first values run from 300 to 300 + 30 * 15 = 750, the second from -8 to -8 + 40 * 15 =
    // 592.
    for (int i = 0; i < 16; ++i)
        points.push_back({static_cast<int16_t>(300 + 30 * i), static_cast<int16_t>(-8 + 40 * i)});
    instrument.SetScales({sim::MakeScale("HV", 0, {points.begin(), points.begin() + 10}),
                          sim::MakeScale("HRC", 1, points)});
    ChooseResultsFile();
    form->readScalesItem->trigger();
    const QByteArray hv = FileBytes("HV.sc");
    // The count is a single character, '0' plus the number of points: 10 gives ':' and 16 gives
    // '@'. The editor must turn '@' back into 16 rows.
    EXPECT_TRUE(hv.startsWith("HV\r\n0\r\n:\r\n300\r\n")) << hv.toStdString();
    EXPECT_TRUE(FileBytes("HRC.sc").startsWith("HRC\r\n1\r\n@\r\n300\r\n"));

    form->editorButton->click();
    ui.fileAnswers = {dir.filePath("HRC.sc")};
    form->editor()->loadButton->click();
    EXPECT_EQ(form->editor()->pointGrid->RowCount(), 16);
    EXPECT_EQ(form->editor()->CellText(0, 15), "750");
    EXPECT_EQ(form->editor()->CellText(1, 0), "65528");  // -8 shown as its unsigned 16 bits
    EXPECT_EQ(form->editor()->CellText(1, 15), "592");
    EXPECT_EQ(form->editor()->nameEdit->text(), "HRC");
    EXPECT_EQ(form->editor()->decimalsBox->currentIndex(), 1);
}

TEST_F(ScalesEndToEnd, TwoScalesOfOneNameAskBeforeTheSecondFile) {
    instrument.SetScales(
        {sim::MakeScale("HB", 0, {{200, 90}}), sim::MakeScale("HB", 0, {{400, 300}})});
    ChooseResultsFile();
    // Choosing the results file runs a save of its own, so the boxes are cleared to make index 0
    // the question about the scale.
    ui.boxes.clear();
    ui.boxAnswers = {ui::Answer::No};
    form->readScalesItem->trigger();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0],
              dir.filePath("HB.sc") + QString::fromUtf8(" уже существует.\nЗаменить?"));
    EXPECT_EQ(ui.BoxCaptions()[0], QString::fromUtf8("Сохранить шкалу"));
    EXPECT_EQ(ui.boxes[0].owner, ui::Box::Owner::None);
    // No keeps the scale that was written first, with 200 and 90; the values 400 and 300 of the
    // second are not saved.
    EXPECT_EQ(FileBytes("HB.sc"), QByteArray("HB\r\n0\r\n1\r\n200\r\n1\r\n90\r\n"));
}

TEST_F(ScalesEndToEnd, NoToEveryPromptWritesNothingAndStillClosesThePort) {
    instrument.SetScales(
        {sim::MakeScale("HB", 0, {{200, 90}}), sim::MakeScale("HV", 0, {{500, 400}})});
    ChooseResultsFile();
    for (const char* name : {"HB.sc", "HV.sc"}) {
        QFile old(dir.filePath(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ui.boxes.clear();
    form->readScalesItem->trigger();  // unscripted prompts answer with their default, No
    // Two questions show that a No to the first scale does not keep the second from being handled.
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(FileBytes("HB.sc"), QByteArray("old"));
    EXPECT_EQ(FileBytes("HV.sc"), QByteArray("old"));
    EXPECT_TRUE(PortIsFree());
}

TEST_F(ScalesEndToEnd, ACyrillicScaleNameGivesItsProperFileName) {
    instrument.SetScales({sim::MakeScale(text::Cp1251("НВ"), 0, {{200, 90}})});
    ChooseResultsFile();
    form->readScalesItem->trigger();
    // The name inside the file stays in Windows-1251, where 0xCD 0xC2 is "НВ", while the file's
    // own name is the decoded Cyrillic text.
    EXPECT_EQ(FileBytes(QString::fromUtf8("НВ.sc")),
              QByteArray("\xCD\xC2\r\n0\r\n1\r\n200\r\n1\r\n90\r\n"));
}

TEST_F(ScalesEndToEnd, AnInstrumentThatDoesNotAnswerGetsNoRecord) {
    instrument.SetFaults([] {
        sim::Faults f;
        f.noReply = true;
        return f;
    }());
    form->editorButton->click();
    form->editor()->nameEdit->setText("HB");
    AddPoint("200", "90");
    form->editor()->writeButton->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxCaptions()[0], QString::fromUtf8("Нет соединения"));
    // Only the command byte went out: the record is held back until the instrument has answered.
    EXPECT_EQ(instrument.Received(), std::vector<uint8_t>{')'});
    EXPECT_TRUE(PortIsFree());
}

}  // namespace
