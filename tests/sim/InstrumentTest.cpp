// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument's side of the three commands, over a real pseudo-terminal.
#include <gtest/gtest.h>

#include "tests/sim/SimFixture.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;

// Checks the instrument without faults, as a program on the other end of the line sees it: 'Q'
// fetches the results, 0x15 the scales, and ')' announces a scale to be stored. A test sends a
// command byte, compares the answer byte for byte, then looks at what the instrument holds or has
// recorded. Writing has a fixed order: the scale goes out only after the '3' reply, and the test
// waits for the conversation to be counted before it looks at the stored scales.
const std::vector<uint8_t> CountOfThree = {0x03, 0x00, 0x00, 0x00};

TEST_F(SimTest, ResultsCommandSendsReplyCountAndRecordsBackToBack) {
    EXPECT_EQ(Converse('Q'), Join({{'['}, CountOfThree, SmallResultBytes()}));
}

// An empty store still gets a full answer, so a program can tell "no results" from silence.
TEST_F(SimTest, ResultsCommandWithNothingStoredSendsZeroCountOnly) {
    instrument.SetResults({});
    EXPECT_EQ(Converse('Q'), (std::vector<uint8_t>{'[', 0, 0, 0, 0}));
}

TEST_F(SimTest, ReadScalesCommandSendsEveryScaleBackToBack) {
    EXPECT_EQ(Converse(0x15), Join({{0x1F}, HbScaleBytes(), AsBytes(SmallScales()[1])}));
}

TEST_F(SimTest, BytesThatAreNoCommandGetNoAnswer) {
    // Near misses such as 'q' and 0x16 beside 0x15, and the instrument's own replies '[', 0x1F and
    // '3'.
    const std::vector<uint8_t> bytes = {0x00, 'A', 'q', '[', 0x1F, '3', 0x16, 0xFF};
    for (const uint8_t byte : bytes) {
        SCOPED_TRACE(int{byte});
        EXPECT_TRUE(Converse(byte).empty());
    }
    // Ignored bytes are still recorded, in order, but do not count as conversations.
    EXPECT_EQ(instrument.Received(), bytes);
    EXPECT_EQ(instrument.Conversations(), 0u);
}

TEST_F(SimTest, ConversationsFollowEachOtherOnOneOpening) {
    // Exact sizes, 26 and 153 bytes, would show anything left over from the conversation before.
    EXPECT_EQ(Converse('Q').size(), 1u + 4 + 21);
    EXPECT_EQ(Converse(0x15).size(), 1u + 2 * 76);
    EXPECT_EQ(Converse('Q').size(), 1u + 4 + 21);
    EXPECT_TRUE(instrument.WaitForConversations(3, 1s));
}

TEST_F(SimTest, ConversationsFollowEachOtherAcrossReopenedPorts) {
    EXPECT_EQ(Converse('Q'), Join({{'['}, CountOfThree, SmallResultBytes()}));
    Reopen();
    EXPECT_EQ(Converse('Q'), Join({{'['}, CountOfThree, SmallResultBytes()}));
}

TEST_F(SimTest, WrittenScaleOfNewNameIsAppendedAndReadBack) {
    const sim::ScaleImage hrc = sim::MakeScale("HRC", 1, {{500, 198}, {800, 561}});
    EXPECT_EQ(Converse(')'), std::vector<uint8_t>{'3'});
    port->Send(AsBytes(hrc));
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));

    EXPECT_EQ(instrument.Scales(),
              (std::vector<sim::ScaleImage>{SmallScales()[0], SmallScales()[1], hrc}));
    EXPECT_EQ(Converse(0x15),
              Join({{0x1F}, HbScaleBytes(), AsBytes(SmallScales()[1]), AsBytes(hrc)}));
    // The record runs on across conversations: the command, the 76 bytes of the scale and the next
    // command, until ClearReceived empties it.
    EXPECT_EQ(instrument.Received(), Join({{')'}, AsBytes(hrc), {0x15}}));
    instrument.ClearReceived();
    EXPECT_TRUE(instrument.Received().empty());
    Converse('Q');
    EXPECT_EQ(instrument.Received(), std::vector<uint8_t>{'Q'});
}

TEST_F(SimTest, WrittenScaleReplacesTheHeldScaleOfTheSameName) {
    const sim::ScaleImage hb = sim::MakeScale("HB", 0, {{300, 82}, {500, 176}, {800, 463}});
    EXPECT_EQ(Converse(')'), std::vector<uint8_t>{'3'});
    port->Send(AsBytes(hb));
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));

    // The new HB takes the place of the old one at the front; it is not removed and added at the
    // end.
    EXPECT_EQ(Converse(0x15), Join({{0x1F}, AsBytes(hb), AsBytes(SmallScales()[1])}));
}

TEST_F(SimTest, WrittenScaleArrivingInPiecesIsAssembled) {
    const sim::ScaleImage hrc = sim::MakeScale("HRC", 2, {{650, 4010}});
    EXPECT_EQ(Converse(')'), std::vector<uint8_t>{'3'});
    const auto bytes = AsBytes(hrc);
    for (std::size_t at = 0; at < bytes.size(); at += 10) {
        // 76 bytes in steps of ten make eight pieces, the last of six. The min keeps that one from
        // running past the end.
        port->Send({bytes.begin() + at, bytes.begin() + std::min(at + 10, bytes.size())});
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));
    EXPECT_EQ(instrument.Scales().back(), hrc);
}

TEST_F(SimTest, ScaleCutShortByTheProgramLettingGoIsDropped) {
    EXPECT_EQ(Converse(')'), std::vector<uint8_t>{'3'});
    // Ten of the 76 bytes a scale needs.
    port->Send(Zeros(10));
    port->Close();
    // The broken-off write still ends and is counted, so waiting here makes sure the instrument
    // has given up on the rest.
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));
    EXPECT_EQ(instrument.Scales(), SmallScales());

    Reopen();
    EXPECT_EQ(Converse('Q'), Join({{'['}, CountOfThree, SmallResultBytes()}));
}

TEST_F(SimTest, StartingAgainAfterStopOpensAWorkingLine) {
    port.reset();
    instrument.Stop();
    EXPECT_FALSE(instrument.Running());
    instrument.Start();
    EXPECT_TRUE(instrument.Running());
    // Comes after Start, because the stopped line's port is gone.
    Reopen();
    EXPECT_EQ(Converse('Q'), Join({{'['}, CountOfThree, SmallResultBytes()}));
}

TEST(Instrument, StartsAtTheLineRateOfNineteenThousandTwoHundredBaud) {
    sim::Instrument instrument;
    // The rate is in bytes a second: 19200 baud at ten bits to a byte.
    EXPECT_EQ(instrument.Rate(), 1920u);
    EXPECT_FALSE(instrument.Running());
    EXPECT_TRUE(instrument.SlavePath().empty());
}

TEST(Instrument, StartingTwiceIsRefused) {
    sim::Instrument instrument;
    instrument.Start();
    // Refused only while running; after Stop or a hang-up, Start works again.
    EXPECT_THROW(instrument.Start(), std::logic_error);
}

}  // namespace
}  // namespace simtest
