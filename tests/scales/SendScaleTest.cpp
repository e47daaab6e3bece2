/*
 * Runs SendScaleToInstrument on a scale held in memory and checks the bytes written, the port
 * calls and the message boxes that result. Each test fills a ShownScale in place of the editor and
 * passes it through Send with the fixture's line, whose device keeps the written bytes and the
 * counts of opens, reads and closes. Reply must come before Send, because Send runs the whole
 * exchange before it returns. The exchange expected is one command byte, one reply byte, then the
 * 76 record bytes.
 */
#include <gtest/gtest.h>

#include "platform/Cp1251.h"
#include "platform/Exception.h"
#include "scales/SendScale.h"
#include "tests/scales/InstrumentLine.h"
#include "tests/scales/ScaleTestData.h"
#include "tests/support/ScriptedUi.h"

namespace {

// What the editor shows, without its window: the window itself reads its
// controls the same way.
struct ShownScale : scales::ScaleEditorView {
    std::string name;
    int decimals = 0;
    // The default is one row with two empty cells, not an empty list; the conversion error test
    // relies on this.
    std::vector<std::pair<std::string, std::string>> rows{{"", ""}};

    std::string NameText() const override { return name; }
    int DecimalsIndex() const override { return decimals; }
    int RowCount() const override { return static_cast<int>(rows.size()); }
    std::string CellText(int column, int row) const override {
        // at() throws for a row outside the list, so a sender that reads past RowCount fails the
        // test instead of reading stray memory.
        const auto& cells = rows.at(static_cast<size_t>(row));
        return column == 0 ? cells.first : cells.second;
    }
};

ShownScale Example() {
    ShownScale shown;
    shown.name = "HB";
    shown.decimals = 1;
    shown.rows = {{"200", "90"}, {"300", "150"}};
    return shown;
}

class SendScaleTest : public ::testing::Test {
protected:
    // Scripts the one-byte answer to the write command. Tests that leave this out take the
    // no-connection path.
    void Reply() { line.device.ArriveAt(1, {comm::WriteScaleCommand.reply}); }
    void Send(const ShownScale& shown) {
        scales::SendScaleToInstrument(line.port, line.selection, shown);
    }

    // What went out after the command byte.
    std::vector<uint8_t> RecordSent() const {
        const auto& written = line.device.written;
        // The empty check keeps begin() + 1 from stepping past the end when nothing was written.
        return written.empty() ? written : std::vector<uint8_t>(written.begin() + 1, written.end());
    }

    InstrumentLine line;
    ScriptedUi ui;
};

TEST_F(SendScaleTest, ExampleGoesOutByteForByte) {
    Reply();
    Send(Example());
    // The name is padded with zeros to four bytes, then come decimals 1 and, at offset 6, count 2.
    // Readings are low byte first: 200 is C8 00 and 300 is 0x012C, so 2C 01.
    std::vector<uint8_t> expected = {0x48, 0x42, 0x00, 0x00, 0x01, 0x00,
                                     0x02, 0x00, 0xC8, 0x00, 0x2C, 0x01};
    // Fourteen unused slots of two bytes each, which puts the second count at offset 12 + 28 = 40.
    expected.insert(expected.end(), 28, 0x00);
    expected.insert(expected.end(), {0x02, 0x00, 0x5A, 0x00, 0x96, 0x00});
    // 28 bytes for the fourteen unused slots of the second list and two more at the record's end:
    // 40 + 6 + 30 = 76.
    expected.insert(expected.end(), 30, 0x00);
    ASSERT_EQ(expected.size(), 76u);
    EXPECT_EQ(line.device.written.front(), comm::WriteScaleCommand.command);
    EXPECT_EQ(RecordSent(), expected);
    // One command byte and 76 record bytes, each in a write of its own.
    EXPECT_EQ(line.device.writeSizes, std::vector<uint32_t>(77, 1));
    EXPECT_EQ(line.device.reads, 1u);
    EXPECT_EQ(line.device.closes, 1u);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SendScaleTest, SixteenRowsFillBothLists) {
    Reply();
    ShownScale shown;
    shown.rows.clear();
    // The values differ from row to row and between the columns, so a swapped column or a shifted
    // slot shows up in the comparison.
    for (int i = 0; i < 16; ++i)
        shown.rows.push_back({std::to_string(100 + i), std::to_string(-i)});
    Send(shown);
    const scales::TScaleRecord expected = ScaleOf("", 0, Sequence(16, 100), [] {
        std::vector<int16_t> negative;
        for (int i = 0; i < 16; ++i) negative.push_back(static_cast<int16_t>(-i));
        return negative;
    }());
    EXPECT_EQ(RecordSent(), BytesOf(expected));
    EXPECT_EQ(RecordSent()[6], 0x10);
    EXPECT_EQ(RecordSent()[40], 0x10);
}

TEST_F(SendScaleTest, EmptyNameIsFourZeroBytesAndReadingsKeepTheirLow16Bits) {
    Reply();
    ShownScale shown;
    shown.decimals = 2;
    // 70000 - 65536 = 4464 and -70000 + 65536 = -4464, so large values wrap instead of being
    // refused. A leading space and plus sign are accepted.
    shown.rows = {{"-5", "70000"}, {" +7", "-70000"}};
    Send(shown);
    const std::vector<uint8_t> sent = RecordSent();
    ASSERT_EQ(sent.size(), 76u);
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 5),
              (std::vector<uint8_t>{0, 0, 0, 0, 2}));
    EXPECT_EQ(BytesOf(ScaleOf("", 2, {-5, 7}, {4464, -4464})), sent);
    // -5 is 0xFFFB in 16 bits, sent low byte first from offset 8.
    EXPECT_EQ(sent[8], 0xFB);
    EXPECT_EQ(sent[9], 0xFF);
}

TEST_F(SendScaleTest, ConversionErrorAfterTheReplySendsNoRecordByteAndClosesThePort) {
    Reply();
    ShownScale empty;  // one empty row
    EXPECT_THROW(Send(empty), platform::EConvertError);
    // The command is already out when the cells are converted, so the exception leaves in the
    // middle of an exchange and the port still has to be closed.
    EXPECT_EQ(line.device.written, std::vector<uint8_t>{comm::WriteScaleCommand.command});
    EXPECT_EQ(line.device.closes, 1u);
}

TEST_F(SendScaleTest, ColumnZeroIsConvertedBeforeColumnOne) {
    Reply();
    ShownScale shown;
    // Both rows hold a bad cell. Going row by row would meet "bad reading" first; an error about
    // "12.5" proves that the whole first column is converted before the second.
    shown.rows = {{"1", "bad reading"}, {"12.5", "2"}};
    try {
        Send(shown);
        FAIL() << "no conversion error";
    } catch (const platform::EConvertError& error) {
        EXPECT_EQ(error.Message(), "'12.5' is not a valid integer value");
    }
}

struct RefusedCase {
    const char* label;
    ShownScale shown;
    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.label; }
};

class SendScaleRefused : public SendScaleTest, public ::testing::WithParamInterface<RefusedCase> {};

// Refused before the port is opened: the instrument hears nothing at all.
TEST_P(SendScaleRefused, BeforeAnythingIsSent) {
    Reply();
    EXPECT_THROW(Send(GetParam().shown), platform::Exception);
    EXPECT_EQ(line.device.opens, 0u);
    EXPECT_TRUE(line.device.written.empty());
}

// Everything but the name stays valid, so a refusal can only come from the name.
ShownScale WithName(std::string name) {
    ShownScale shown = Example();
    shown.name = std::move(name);
    return shown;
}

// Each cell converts cleanly and the name is empty, which leaves the row count as the only ground
// for refusal.
ShownScale WithRows(int count) {
    ShownScale shown;
    shown.rows.assign(static_cast<size_t>(count), {"1", "1"});
    return shown;
}

INSTANTIATE_TEST_SUITE_P(Scales, SendScaleRefused,
                         ::testing::Values(RefusedCase{"name of 4 characters", WithName("HRCX")},
                                           RefusedCase{"Cyrillic name of 4 characters",
                                                       WithName(platform::Cp1251("ШКАЛ"))},
                                           RefusedCase{"17 rows", WithRows(17)}),
                         [](const auto& info) { return TestNameFrom(info.param.label); });

// The exception carries its message in Windows-1251, so it is decoded before the comparison with
// the Unicode text.
TEST_F(SendScaleTest, RefusalMessagesAreRussian) {
    try {
        Send(WithName("ABCD"));
        FAIL() << "not refused";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(platform::FromCp1251(error.Message()),
                  QStringLiteral("Название шкалы длиннее 3 символов"));
    }
    try {
        Send(WithRows(17));
        FAIL() << "not refused";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(platform::FromCp1251(error.Message()),
                  QStringLiteral("В шкале больше 16 точек аппроксимации"));
    }
}

TEST_F(SendScaleTest, NoReplyShowsNoConnectionAndSendsNoRecord) {
    Send(Example());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxCaptions()[0], QStringLiteral("Нет соединения"));
    EXPECT_EQ(line.device.written, std::vector<uint8_t>{comm::WriteScaleCommand.command});
    EXPECT_EQ(line.device.closes, 1u);
}

// Closes stay at 0 because the port never opened; the other failures end with one close.
TEST_F(SendScaleTest, PortFailureSendsNothingAndClosesNothing) {
    line.device.openFails = true;
    Send(Example());
    EXPECT_EQ(ui.BoxTexts(), QStringList{QStringLiteral("Error RS 232")});
    EXPECT_TRUE(line.device.written.empty());
    EXPECT_EQ(line.device.closes, 0u);
}

// writeSizes counts attempts, so 77 entries and 77 boxes show that each byte is tried and reported
// by itself.
TEST_F(SendScaleTest, FailedByteWritesDoNotStopTheRest) {
    Reply();
    line.device.writeFails = true;
    Send(Example());
    EXPECT_EQ(line.device.writeSizes.size(), 77u);
    EXPECT_EQ(ui.BoxTexts(), QStringList(77, QStringLiteral("INVALID_WriteFile!")));
    EXPECT_EQ(line.device.closes, 1u);
}

}  // namespace
