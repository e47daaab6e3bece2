#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "tests/scales/EditorWindows.h"
#include "tests/scales/ScaleTestData.h"

namespace {

class EditorWriteTest : public EditorTest {
protected:
    void Write() {
        line.device.ArriveAt(1, {comm::WriteScaleCommand.reply});
        editor->Button5->click();
    }
};

TEST_F(EditorWriteTest, SendsTheShownScaleAsOneRecord) {
    AddPoint("300", "150");
    AddPoint("200", "90");
    editor->Edit1->setText(QStringLiteral("HB"));
    editor->ComboBox1->setCurrentIndex(1);
    editor->Edit2->setText(QStringLiteral("5"));  // not read: the counts come from the grid
    Write();
    // The command byte, then the record, one write each.
    std::vector<uint8_t> expected{comm::WriteScaleCommand.command};
    const std::vector<uint8_t> record = BytesOf(ScaleOf("HB", 1, {200, 300}, {90, 150}));
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(line.device.written, expected);
    EXPECT_EQ(line.device.writeSizes, std::vector<uint32_t>(77, 1));
    EXPECT_EQ(line.device.closes, 1u);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(GridRows(), (Rows{{"200", "90"}, {"300", "150"}}));
}

TEST_F(EditorWriteTest, EmptyGridFailsItsConversionAfterTheReply) {
    Write();
    EXPECT_EQ(ui.BoxTexts(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(line.device.written, std::vector<uint8_t>{comm::WriteScaleCommand.command});
    EXPECT_EQ(line.device.closes, 1u);
}

TEST_F(EditorWriteTest, NoAnswerShowsNoConnection) {
    AddPoint("200", "90");
    editor->Button5->click();
    EXPECT_EQ(ui.BoxCaptions(), QStringList{"Нет соединения"});
    EXPECT_EQ(line.device.written.size(), 1u);
    EXPECT_EQ(line.device.closes, 1u);
}

}  // namespace
