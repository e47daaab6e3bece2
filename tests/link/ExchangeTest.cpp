// The exchange's waits are counted in reads; a fake device counts them.
#include <gtest/gtest.h>

#include <cstdio>

#include "link/Exchange.h"
#include "platform/Cp1251.h"
#include "tests/support/DiagnosticsFile.h"
#include "tests/support/FakeSerialDevice.h"
#include "tests/support/ScriptedUi.h"

namespace {

using comm::ExchangeOutcome;
using comm::IdlePollLimit;

// Stands in for the operator's choice of port. Tests change name directly, and an empty optional
// means that no port is selected.
struct Selection : comm::PortSelection {
    std::optional<std::string> name = "COM1";
    std::optional<std::string> SelectedPortName() const override { return name; }
};

// Members are built in the order they are declared, so device, selection and diagnostics must stay
// above port and conversation, which are constructed from them.
class ExchangeTest : public ::testing::Test {
protected:
    ExchangeTest() : port(device, diagnostics), conversation(port, selection) {}

    std::string Diagnostics() const { return diagnostics.Text(); }

    // Handed to no other member, yet the boxes shown during an exchange are found in ui.boxes.
    ScriptedUi ui;
    FakeSerialDevice device;
    Selection selection;
    DiagnosticsFile diagnostics;
    comm::PortAccess port;
    comm::Conversation conversation;
};

TEST_F(ExchangeTest, AReplyOnTheLastAllowedReadIsAccepted) {
    // The first argument is the number of the read that delivers the bytes, counted from the
    // device's creation, so IdlePollLimit empty reads come before this reply.
    device.ArriveAt(IdlePollLimit + 1, {'['});
    EXPECT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::Connected);
    EXPECT_EQ(device.reads, uint64_t{IdlePollLimit} + 1);
    // The reply puts the counter back to its full value, so the data blocks start with the whole
    // idle allowance.
    EXPECT_EQ(conversation.IdleCounter, IdlePollLimit);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(device.written, std::vector<uint8_t>{'Q'});
}

TEST_F(ExchangeTest, AReplyOneReadLaterIsNeverSeen) {
    device.ArriveAt(IdlePollLimit + 2, {'['});
    EXPECT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::NoConnection);
    // The wait ends after the same number of reads as in the test above, one short of the read
    // that would have brought the reply.
    EXPECT_EQ(device.reads, uint64_t{IdlePollLimit} + 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0],
              QString::fromUtf8("Проверьте: \n1. подключен ли прибор к компьютеру\n"
                                "2. включено ли питание рпибора"));
    EXPECT_EQ(ui.BoxCaptions()[0], QString::fromUtf8("Нет соединения"));
    EXPECT_EQ(ui.boxes[0].owner, platform::BoxOwner::Application);
    EXPECT_EQ(ui.boxes[0].flags, platform::MB_OK);
    EXPECT_EQ(device.closes, 0u) << "the caller closes the port";
}

TEST_F(ExchangeTest, AnEchoedOrWrongReplyIsNoConnectionAndNothingMoreIsRead) {
    struct Case {
        comm::Command command;
        // In the first case the right reply '[' stands behind an echo of the command. It does not
        // help, because the first byte received decides.
        std::vector<uint8_t> answer;
    } cases[] = {{comm::ResultsCommand, {'Q', '['}},
                 {comm::ReadScalesCommand, {0x15}},
                 {comm::WriteScaleCommand, {'x', '3'}}};
    for (const Case& c : cases) {
        // A new device for each case starts the read count at zero and leaves no unread bytes from
        // the case before.
        FakeSerialDevice fresh;
        comm::PortAccess freshPort(fresh, diagnostics);
        comm::Conversation freshConversation(freshPort, selection);
        fresh.ArriveAt(5, c.answer);
        EXPECT_EQ(freshConversation.StartExchange(c.command), ExchangeOutcome::NoConnection);
        // Four empty reads and the one that brings the wrong byte; after it the exchange gives up
        // without using the rest of its idle allowance.
        EXPECT_EQ(fresh.reads, 5u);
    }
}

TEST_F(ExchangeTest, NoPortSelectedOrAPortThatWillNotOpenIsAPortFailure) {
    selection.name.reset();
    EXPECT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::PortFailure);
    selection.name = "COM2";
    device.openFails = true;
    EXPECT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::PortFailure);
    EXPECT_EQ(device.reads, 0u);
    EXPECT_TRUE(device.written.empty());
    ASSERT_EQ(ui.boxes.size(), 2u);
    for (const auto& box : ui.boxes) {
        EXPECT_EQ(box.text, "Error RS 232");
        EXPECT_EQ(box.caption, std::optional<std::string>("Error RS 232"));
    }
    // Two boxes but only one pair of lines: they come from the open that failed, while a missing
    // selection never gets as far as opening.
    EXPECT_EQ(Diagnostics(), "INVALID_HANDLE_VALUE!\n-1\n");
}

TEST_F(ExchangeTest, ReplyAndDataSentAtOnceLeaveTheDataForTheBlocks) {
    device.ArriveAt(1, {'[', 1, 2, 3, 4});
    ASSERT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::Connected);
    uint8_t block[4] = {};
    // StartExchange took only the '[' although five bytes were waiting, so the four data bytes
    // come in a single second read.
    const comm::Block got = conversation.ReceiveBlock(block, 4);
    EXPECT_EQ(got.received, 4u);
    EXPECT_FALSE(got.silent);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[3], 4);
    EXPECT_EQ(device.reads, 2u);
}

TEST_F(ExchangeTest, SilenceEndsABlockAfterExactlyTheIdleLimitOfEmptyReads) {
    device.ArriveAt(1, {'['});
    ASSERT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::Connected);
    device.ArriveAt(2, {0xAA});
    uint8_t block[7] = {};
    const comm::Block got = conversation.ReceiveBlock(block, 7);
    EXPECT_TRUE(got.silent);
    EXPECT_EQ(got.received, 1u);
    // Read 1 brings the reply, read 2 brings 0xAA and refills the counter, and then IdlePollLimit
    // empty reads run it down to zero.
    EXPECT_EQ(device.reads, 2u + IdlePollLimit);
    EXPECT_EQ(conversation.IdleCounter, 0);

    // The counter carries over and never goes below zero: the next block
    // ends at its first empty read.
    const comm::Block next = conversation.ReceiveBlock(block, 7);
    EXPECT_TRUE(next.silent);
    EXPECT_EQ(next.received, 0u);
    EXPECT_EQ(device.reads, 3u + IdlePollLimit);
    EXPECT_EQ(conversation.IdleCounter, 0);
}

TEST_F(ExchangeTest, ABlockArrivingOneBytePerReadWithPausesIsAssembled) {
    device.ArriveAt(1, {'['});
    ASSERT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::Connected);
    // Each byte arrives just before the counter would run out.
    uint64_t at = 1;
    for (uint8_t b = 1; b <= 7; ++b) {
        // The gap holds IdlePollLimit - 1 empty reads, which leaves the counter at 1 when the byte
        // arrives and refills it. The seventh byte comes at read 1 + 7 * IdlePollLimit.
        at += IdlePollLimit;
        device.ArriveAt(at, {b});
    }
    uint8_t block[7] = {};
    const comm::Block got = conversation.ReceiveBlock(block, 7);
    EXPECT_FALSE(got.silent);
    EXPECT_EQ(got.received, 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(block[i], i + 1);
    EXPECT_EQ(conversation.IdleCounter, IdlePollLimit);
}

TEST_F(ExchangeTest, DiagnosticLinesOfAConversation) {
    device.ArriveAt(1, {'[', 5, 6, 7});
    ASSERT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::Connected);
    uint8_t block[3];
    conversation.ReceiveBlock(block, 3);
    conversation.ClosePort();
    // open handle, SetCommState error, SetCommTimeouts error, write error,
    // the reply byte, the three data bytes.
    EXPECT_EQ(Diagnostics(), "7\n0\n0\n0\n1\n3\n");
    EXPECT_EQ(device.closes, 1u);
}

TEST_F(ExchangeTest, AFailedCommandWriteShowsItsBoxAndTheReplyIsStillAwaited) {
    device.writeFails = true;
    device.ArriveAt(3, {'['});
    EXPECT_EQ(conversation.StartExchange(comm::ResultsCommand), ExchangeOutcome::Connected);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "INVALID_WriteFile!");
    EXPECT_EQ(ui.boxes[0].caption, std::optional<std::string>("INVALID_WriteFile!"));
    // The failed write does not cut the wait short: two empty reads pass before the third brings
    // the reply.
    EXPECT_EQ(device.reads, 3u);
}

}  // namespace
