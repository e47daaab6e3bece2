// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-cli scales against the simulated instrument, beside the editor
// and the main window's "Считать шкалы".
#include <QAction>
#include <QPushButton>
#include <QRegularExpression>

#include "sim/DemoMemory.h"
#include "tests/cli/CliFixture.h"
#include "ui/ScaleEditor.h"

namespace {

class CliScales : public CliFixture {
protected:
    void TearDown() override {
        if (Form2) Form2->close();
        CliFixture::TearDown();
    }
};

TEST_F(CliScales, WriteSendsTheSameBytesAsTheEditorForTheFile) {
    const QString file = folder.Put("HRC.sc",
                                    "HRC\r\n1\r\n3\r\n300\r\n450\r\n600\r\n3\r\n205\r\n400\r\n"
                                    "65528\r\n");
    form->Button4->click();
    ASSERT_NE(Form2, nullptr);
    ui.fileAnswers = {file};
    Form2->Button3->click();
    Form2->Button5->click();
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    ASSERT_TRUE(instrument.WaitForConversations(1, std::chrono::seconds(5)));
    const std::vector<uint8_t> editor = instrument.Received();
    ASSERT_EQ(editor.size(), 1u + 76u);
    instrument.ClearReceived();
    const CliRun run = Cli({"scales", "write", file});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    ASSERT_TRUE(instrument.WaitForConversations(2, std::chrono::seconds(5)));
    EXPECT_EQ(instrument.Received(), editor);
    EXPECT_EQ(instrument.Scales().size(), 1u);
}

TEST_F(CliScales, WriteRefusesWhatTheEditorRefuses) {
    // No points: the editor's one empty row does not convert, and nothing
    // follows the command byte.
    const QString file = folder.Put("empty.sc", "HB\r\n0\r\n0\r\n0\r\n");
    const CliRun run = Cli({"scales", "write", file});
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_TRUE(run.Err().contains("'' is not a valid integer value")) << run.Err().toStdString();
    ASSERT_TRUE(instrument.WaitForConversations(1, std::chrono::seconds(5)));
    EXPECT_EQ(instrument.Received(), std::vector<uint8_t>{')'});
    const CliRun missing = Cli({"scales", "write", folder.File("none.sc")});
    EXPECT_EQ(missing.exitCode, 6);
    EXPECT_TRUE(missing.Err().contains(QString::fromUtf8("Не удается открыть файл")));
}

TEST_F(CliScales, ReadWritesTheFilesTheWindowWritesAndReplacesOnlyWithForce) {
    instrument.SetScales(sim::DemoMemory().scales);
    const CliRun run = Cli({"scales", "read", "--dir", folder.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    const QStringList written = folder.Names().filter(QRegularExpression("\\.sc$"));
    ASSERT_EQ(written.size(), static_cast<qsizetype>(sim::DemoMemory().scales.size()));
    // The window's read into a folder of its own.
    TempFolder windowFolder;
    ui.fileAnswers = {windowFolder.File("report.txt")};
    form->Button3->setEnabled(true);
    form->Button3->click();
    form->N2->trigger();
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    EXPECT_EQ(windowFolder.Names().filter(QRegularExpression("\\.sc$")), written);
    for (const QString& name : written)
        EXPECT_EQ(folder.Get(name), windowFolder.Get(name)) << name.toStdString();
    // Again: an existing file is left alone without --force.
    const QString one = folder.File(written.value(0));
    TempFolder::Write(one, "old");
    const CliRun again = Cli({"scales", "read", "--dir", folder.Path()});
    EXPECT_EQ(again.exitCode, 6);
    EXPECT_TRUE(again.Err().contains("--force"));
    EXPECT_EQ(TempFolder::Contents(one), "old");
    EXPECT_EQ(Cli({"scales", "read", "--dir", folder.Path(), "--force"}).exitCode, 0);
    EXPECT_NE(TempFolder::Contents(one), "old");
}

}  // namespace
