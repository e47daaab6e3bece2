// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "tests/scales/ScaleTestData.h"
#include "tests/ui/EditorWindows.h"

namespace {

class EditorWriteTest : public EditorTest {
protected:
    void Write() {
        line.Reply(instrument::WriteScaleCommand.reply);
        editor->writeButton->click();
    }
};

TEST_F(EditorWriteTest, SendsTheShownScaleAsOneRecord) {
    AddPoint("300", "150");
    AddPoint("200", "90");
    editor->nameEdit->setText(QStringLiteral("HB"));
    editor->decimalsBox->setCurrentIndex(1);
    editor->pointCountEdit->setText(
        QStringLiteral("5"));  // not read: the counts come from the grid
    Write();
    // The command byte, then the record, one write each.
    std::vector<uint8_t> expected{instrument::WriteScaleCommand.command};
    const std::vector<uint8_t> record = BytesOf(ScaleOf("HB", 1, {200, 300}, {90, 150}));
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(line.fake.written, expected);
    EXPECT_EQ(line.fake.writeSizes, std::vector<size_t>(77, 1));
    EXPECT_EQ(line.fake.closes, 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(GridRows(), (Rows{{"200", "90"}, {"300", "150"}}));
}

TEST_F(EditorWriteTest, EmptyGridFailsItsConversionAfterTheReply) {
    Write();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(line.fake.written, std::vector<uint8_t>{instrument::WriteScaleCommand.command});
    EXPECT_EQ(line.fake.closes, 1);
}

TEST_F(EditorWriteTest, NoAnswerShowsNoConnection) {
    AddPoint("200", "90");
    editor->writeButton->click();
    EXPECT_EQ(ui.BoxCaptions(), QStringList{"Нет соединения"});
    EXPECT_EQ(line.fake.written.size(), 1u);
    EXPECT_EQ(line.fake.closes, 1);
}

// A line that jams after the command byte: one message, not one per byte.
TEST_F(EditorWriteTest, AJammedLineGivesOneMessage) {
    AddPoint("200", "90");
    line.fake.writeFails = true;
    line.fake.writesBeforeFailure = 1;
    Write();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"INVALID_WriteFile!"});
    EXPECT_EQ(ui.BoxCaptions(), QStringList{"INVALID_WriteFile!"});
    EXPECT_EQ(line.fake.writeSizes.size(), 2u);  // the command, then the first record byte
    EXPECT_EQ(line.fake.closes, 1);
}

}  // namespace
