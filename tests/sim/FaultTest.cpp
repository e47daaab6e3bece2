// SPDX-License-Identifier: GPL-3.0-or-later
// Each fault switch, seen from the program's end of the line.
#include <gtest/gtest.h>

#include <thread>

#include "tests/sim/SimFixture.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;

// Checks what each fault setting does to the instrument's answers. Faults that change content run
// through a table: a ContentCase pairs settings and a command byte with the exact bytes expected,
// and one parameterised test sets the faults, sends the command and compares. The tests after it
// cover what a list of bytes cannot show, such as delays, pauses, stale bytes and hang-ups. Faults
// are set before the command they should affect, because a conversation uses those in force when
// it begins. Expected bytes are built from the fixture's small results and scales.
struct ContentCase {
    const char* name;
    sim::Faults faults;
    uint8_t command;
    std::vector<uint8_t> expected;
};

// Three records of seven bytes, 21 in all, without the reply and the count.
std::vector<uint8_t> Records() {
    return SmallResultBytes();
}

// `bytes` with `field` written at `offset` into every record of `size`.
std::vector<uint8_t> EveryRecordWith(std::vector<uint8_t> bytes, std::size_t size,
                                     std::size_t offset, const std::vector<uint8_t>& field) {
    // The length must be a whole multiple of `size`, and the field must fit behind `offset`. With
    // size 7 and offset 6, a one-byte field lands on bytes 6, 13 and 20.
    for (std::size_t at = 0; at < bytes.size(); at += size)
        std::copy(field.begin(), field.end(), bytes.begin() + at + offset);
    return bytes;
}

// The decimals are the last byte of a seven-byte record, hence offset 6.
std::vector<uint8_t> RecordsWithDecimals(uint8_t decimals) {
    return EveryRecordWith(SmallResultBytes(), 7, 6, {decimals});
}

// Must stay equal to the bytes set in NamedOddly. Line feed, carriage return, zero and 0x7F show
// that a name goes out as raw bytes, not as text that ends at a zero.
const std::vector<uint8_t> OddName = {0x0A, 0x0D, 0x00, 0x7F};

sim::Faults NamedOddly() {
    return FaultsWith([](auto& f) {
        f.nameOverride = std::array<uint8_t, 4>{0x0A, 0x0D, 0x00, 0x7F};
    });
}

// The reply byte and both held scales of 76 bytes each, 153 bytes in all.
std::vector<uint8_t> ScalesAnswer() {
    return Join({{0x1F}, HbScaleBytes(), AsBytes(SmallScales()[1])});
}

// `count` must not exceed the length, or resize would pad the expectation with zeros.
std::vector<uint8_t> FirstBytes(std::vector<uint8_t> bytes, std::size_t count) {
    bytes.resize(count);
    return bytes;
}

// The count goes out as four bytes, lowest first.
const std::vector<uint8_t> Count3 = {0x03, 0x00, 0x00, 0x00};

class ContentFault : public SimTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentFault, ShapesWhatTheProgramReceives) {
    instrument.SetFaults(GetParam().faults);
    EXPECT_EQ(Converse(GetParam().command), GetParam().expected);
    // A conversation is counted even when the fault kept the instrument silent or cut its answer
    // short.
    EXPECT_TRUE(instrument.WaitForConversations(1, 2s));
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Switches, ContentFault,
    ::testing::Values(
        ContentCase{"NoReplyToResults", FaultsWith([](auto& f) { f.noReply = true; }), 'Q', {}},
        ContentCase{"NoReplyToReadScales", FaultsWith([](auto& f) { f.noReply = true; }), 0x15, {}},
        ContentCase{"NoReplyToWriteScale", FaultsWith([](auto& f) { f.noReply = true; }), ')', {}},
        ContentCase{"EchoOfResults", FaultsWith([](auto& f) { f.echoCommand = true; }), 'Q', {'Q'}},
        ContentCase{
            "EchoOfReadScales", FaultsWith([](auto& f) { f.echoCommand = true; }), 0x15, {0x15}},
        ContentCase{
            "EchoOfWriteScale", FaultsWith([](auto& f) { f.echoCommand = true; }), ')', {')'}},
        ContentCase{
            "WrongReplyToResults", FaultsWith([](auto& f) { f.wrongReply = 0x3F; }), 'Q', {0x3F}},
        ContentCase{
            "WrongReplyToReadScales", FaultsWith([](auto& f) { f.wrongReply = '['; }), 0x15, {'['}},
        ContentCase{"NoReplyOutranksEcho",
                    FaultsWith([](auto& f) { f.noReply = f.echoCommand = true; }),
                    'Q',
                    {}},
        ContentCase{"EchoOutranksWrongReply",
                    FaultsWith([](auto& f) {
                        // With both set, a single 'Q' shows that the echo wins and that the wrong
                        // reply is not sent after it.
                        f.echoCommand = true;
                        f.wrongReply = 0x00;
                    }),
                    'Q',
                    {'Q'}},
        ContentCase{"CountAboveTheRecords", FaultsWith([](auto& f) { f.countOverride = 5; }), 'Q',
                    Join({{'[', 0x05, 0x00, 0x00, 0x00}, Records()})},
        ContentCase{"NegativeCount", FaultsWith([](auto& f) { f.countOverride = -2; }), 'Q',
                    Join({{'[', 0xFE, 0xFF, 0xFF, 0xFF}, Records()})},
        ContentCase{"NoCountBytes", FaultsWith([](auto& f) { f.countBytes = 0u; }), 'Q', {'['}},
        ContentCase{"TwoCountBytes",
                    FaultsWith([](auto& f) { f.countBytes = 2u; }),
                    'Q',
                    {'[', 0x03, 0x00}},
        ContentCase{"ThreeBytesOfAnOverriddenCount",
                    FaultsWith(
                        [](auto& f) {
                            // The override is applied before the cut: 0x01020304 goes out as 04 03
                            // 02 01, and three bytes of that remain. No records follow a shortened
                            // count.
                            f.countBytes = 3u;
                            f.countOverride = 0x01020304;
                        }),
                    'Q',
                    {'[', 0x04, 0x03, 0x02}},
        ContentCase{"SilenceInTheSecondRecord",
                    FaultsWith([](auto& f) { f.silenceAfter = 4 + 7 + 3; }), 'Q',
                    Join({{'['}, Count3, FirstBytes(Records(), 10)})},
        ContentCase{"SilenceRightAfterTheReply",
                    FaultsWith([](auto& f) { f.silenceAfter = 0; }),
                    0x15,
                    {0x1F}},
        ContentCase{"SilenceInTheFirstScale", FaultsWith([](auto& f) { f.silenceAfter = 40; }),
                    0x15, Join({{0x1F}, FirstBytes(HbScaleBytes(), 40)})},
        ContentCase{"SilenceBeyondTheData", FaultsWith([](auto& f) { f.silenceAfter = 1000; }), 'Q',
                    Join({{'['}, Count3, Records()})},
        ContentCase{"BadDecimalsInEveryRecord", FaultsWith([](auto& f) { f.decimalsOverride = 3; }),
                    'Q', Join({{'['}, Count3, RecordsWithDecimals(3)})},
        ContentCase{"NameInEveryResult", NamedOddly(), 'Q',
                    Join({{'['}, Count3, EveryRecordWith(Records(), 7, 0, OddName)})},
        ContentCase{"NameInEveryScale", NamedOddly(), 0x15,
                    Join({{0x1F},
                          EveryRecordWith(Join({HbScaleBytes(), AsBytes(SmallScales()[1])}), 76, 0,
                                          OddName)})},
        ContentCase{"NameLeavesTheWriteReplyAlone", NamedOddly(), ')', {'3'}},
        ContentCase{"EndlessRecordsCutBySilence", FaultsWith([](auto& f) {
                        // The limit counts bytes after the reply: 4 for the count, 35 for five
                        // records and 2 of the sixth, 41 in all. With three records held, that is
                        // one full round, two more records and two bytes.
                        f.endless = true;
                        f.silenceAfter = 4 + 5 * 7 + 2;
                    }),
                    'Q', Join({{'['}, Count3, Records(), FirstBytes(Records(), 2 * 7 + 2)})},
        ContentCase{"EndlessWithNoRecordsSendsTheCountOnly",
                    FaultsWith(
                        [](auto& f) {
                            // A cut count already holds back the records, so there is nothing to
                            // repeat and the answer ends.
                            f.endless = true;
                            f.countBytes = 3u;
                        }),
                    'Q',
                    {'[', 0x03, 0x00, 0x00}},
        ContentCase{"DecimalsOverrideLeavesScalesAlone",
                    FaultsWith([](auto& f) { f.decimalsOverride = 0xFF; }), 0x15,
                    Join({{0x1F}, HbScaleBytes(), AsBytes(SmallScales()[1])})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimTest, EchoedWriteCommandTakesNoScale) {
    instrument.SetFaults(FaultsWith([](auto& f) { f.echoCommand = true; }));
    EXPECT_EQ(Converse(')'), std::vector<uint8_t>{')'});
    port->Send(AsBytes(sim::MakeScale("HRC", 1, {})));
    // Gives the instrument time to store the scale wrongly; comparing at once could pass before it
    // had read the bytes.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(instrument.Scales(), SmallScales());
}

TEST_F(SimTest, FaultsTakeEffectFromTheNextConversation) {
    instrument.SetFaults(FaultsWith([](auto& f) { f.echoCommand = true; }));
    EXPECT_EQ(Converse('Q'), std::vector<uint8_t>{'Q'});
    // An empty Faults switches everything off again, and the next answer is whole.
    instrument.SetFaults({});
    EXPECT_EQ(Converse('Q'), Join({{'['}, Count3, Records()}));
}

TEST_F(SimTest, DelayedReplyComesAfterTheDelayWithItsData) {
    instrument.SetFaults(FaultsWith([](auto& f) { f.replyDelayMs = 150; }));
    const auto sent = Clock::now();
    port->Send({'Q'});
    // The quiet time is twice the delay, so the wait for the reply is not taken for the end of the
    // answer.
    const auto arrivals = port->ReadUntilQuiet(300ms);
    ASSERT_FALSE(arrivals.empty());
    // Counted from before the command was sent, so a late thread can only lengthen the time. The 5
    // ms below the set delay are slack.
    EXPECT_GE(arrivals.front().at - sent, 145ms);
    EXPECT_EQ(Bytes(arrivals), Join({{'['}, Count3, Records()}));
}

TEST_F(SimTest, RecordPauseComesBeforeEveryRecordButTheFirst) {
    struct Case {
        uint8_t command;
        std::vector<uint8_t> expected;
        // headSize is what precedes the first record: 5 for results (reply and count), 1 for
        // scales (reply only).
        std::size_t headSize, recordSize;
    };
    // Must agree with the 150 set in the next line, as every bound below is taken from it.
    constexpr auto pause = 150ms;
    instrument.SetFaults(FaultsWith([](auto& f) { f.recordPauseMs = 150; }));
    for (const Case& c :
         {Case{'Q', Join({{'['}, Count3, Records()}), 5, 7}, Case{0x15, ScalesAnswer(), 1, 76}}) {
        SCOPED_TRACE(int{c.command});
        const auto sent = Clock::now();
        port->Send({c.command});
        // Must be longer than one pause, or reading would stop between two records.
        const auto arrivals = port->ReadUntilQuiet(2 * pause);
        ASSERT_EQ(Bytes(arrivals), c.expected);
        // The first record follows the reply at once; each later one comes a
        // pause after the one before (it cannot come sooner than its pauses
        // add up to, counted from the command).
        EXPECT_LT(arrivals[c.headSize].at - arrivals[0].at, pause / 2);
        // `at` is the first byte of record r, counted from 0. For results it takes 12 and 19, due
        // no sooner than 150 and 300 ms after the command.
        for (std::size_t at = c.headSize + c.recordSize, r = 1; at < arrivals.size();
             at += c.recordSize, ++r) {
            SCOPED_TRACE(r);
            EXPECT_GE(arrivals[at].at - sent, r * pause);
            // Half a pause is enough here, because this thread may have seen the previous byte
            // late.
            EXPECT_GE(arrivals[at].at - arrivals[at - 1].at, pause / 2);
            // The first and last bytes of a record come close together, so the pause lies between
            // records and not inside them.
            EXPECT_LT(arrivals[at + c.recordSize - 1].at - arrivals[at].at, pause / 2);
        }
    }
}

TEST(StaleBytes, WaitOnTheLineFromTheStart) {
    sim::Instrument instrument;
    instrument.SetResults(SmallResults());
    instrument.SetRate(0);
    // Set before Start, so the stale bytes are there when the line opens, with no conversation
    // before them.
    instrument.SetFaults(FaultsWith([](auto& f) { f.staleBytes = 3; }));
    instrument.Start();
    SlavePort port(instrument.SlavePath());
    ASSERT_TRUE(port.AwaitUnread(3));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(port.Unread(), 3u);  // nothing more without a command
    port.Send({'Q'});
    EXPECT_EQ(Bytes(port.ReadUntilQuiet(100ms)), Join({{'x', 'x', 'x', '['}, Count3, Records()}));
}

TEST_F(SimTest, StaleBytesComeAfterAConversationOnceTheProgramHasLetGoOfThePort) {
    instrument.SetFaults(FaultsWith([](auto& f) { f.staleBytes = 2; }));
    // None while the program still holds the port: it may still be waiting
    // for the line to fall silent.
    EXPECT_EQ(Converse(0x15), ScalesAnswer());
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));
    // Time for stale bytes to turn up if they were sent too early.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(port->Unread(), 0u);

    port->Close();
    // Opened with false, this port does not hold the line, so it can look at the waiting bytes
    // without standing in for the program.
    SlavePort onlooker(instrument.SlavePath(), false);
    ASSERT_TRUE(onlooker.AwaitUnread(2));
    onlooker.Close();
    Reopen();
    // The two bytes outlast the reopening and come ahead of the reply, where a program that does
    // not clear its input would trip over them.
    EXPECT_EQ(Converse('Q'), Join({{'x', 'x', '['}, Count3, Records()}));
}

TEST_F(SimTest, StaleBytesFollowAConversationAtOnceWhenNobodyHeldThePort) {
    // The new port is opened before the assignment destroys the old one, which held the line.
    port = std::make_unique<SlavePort>(instrument.SlavePath(), false);
    instrument.SetFaults(FaultsWith([](auto& f) { f.staleBytes = 2; }));
    // With no holder there is no letting go to wait for, so the stale bytes come straight after
    // the last record.
    EXPECT_EQ(Converse('Q'), Join({{'['}, Count3, Records(), {'x', 'x'}}));
    // Switched off so that the next answer has none behind it; the exact comparison would fail
    // otherwise.
    instrument.SetFaults({});
    EXPECT_EQ(Converse(0x15), ScalesAnswer());
}

TEST_F(SimTest, BytePausesSendEveryByteAloneWithPausesShorterThanTheIdleLimit) {
    instrument.SetFaults(FaultsWith([](auto& f) {
        f.bytePauseMs = 50;
        // Three count bytes and no records keep the answer to four bytes, and so to three pauses.
        f.countBytes = 3u;
    }));
    const auto sent = Clock::now();
    port->Send({'Q'});
    // Well above the 50 ms pause, so that a pause does not end the reading.
    const auto arrivals = port->ReadUntilQuiet(300ms);
    ASSERT_EQ(Bytes(arrivals), (std::vector<uint8_t>{'[', 3, 0, 0}));
    // Each byte came in a read of its own, and the pauses add up (counted
    // from the command, since this thread may see the first byte late).
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        const auto gap = arrivals[i].at - arrivals[i - 1].at;
        EXPECT_GT(gap, 0ms);
        EXPECT_LT(gap, 200ms);
    }
    // Four bytes have three gaps, so the last is due at least 150 ms after the command.
    EXPECT_GE(arrivals.back().at - sent, 3 * 50ms);
}

TEST_F(SimTest, HangUpComesOnlyAfterTheProgramHasReadWhatWasSent) {
    // The limit leaves out the reply: four count bytes and two of the first record, seven bytes
    // with the '['.
    instrument.SetFaults(FaultsWith([](auto& f) { f.hangUpAfter = 6; }));
    port->Send({'Q'});
    // Not reading for a while: the line must stay up with the bytes waiting.
    std::this_thread::sleep_for(300ms);
    // The hang-up must wait for the reader: closing the line now would throw away the seven unread
    // bytes.
    EXPECT_TRUE(instrument.Running());
    EXPECT_EQ(port->Read(7), Join({{'['}, Count3, {0x48, 0x42}}));

    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));
    // With everything read, the line goes down and the instrument stops running without a call to
    // Stop.
    EXPECT_TRUE(port->HungUp());
    EXPECT_FALSE(instrument.Running());
}

TEST_F(SimTest, HangUpAfterMoreBytesThanThereAreComesAtTheEnd) {
    // 5000 is more than the 152 bytes that follow the reply, so the whole answer comes first and
    // the line still goes down.
    instrument.SetFaults(FaultsWith([](auto& f) { f.hangUpAfter = 5000; }));
    EXPECT_EQ(Converse(0x15), ScalesAnswer());
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));
    EXPECT_TRUE(port->HungUp());
}

TEST_F(SimTest, HangUpOnWriteCommandComesRightAfterTheReply) {
    // Zero is a real limit, not "off": the reply goes out and the line drops before a scale can be
    // sent.
    instrument.SetFaults(FaultsWith([](auto& f) { f.hangUpAfter = 0; }));
    EXPECT_EQ(Converse(')'), std::vector<uint8_t>{'3'});
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));
    EXPECT_TRUE(port->HungUp());
    EXPECT_FALSE(instrument.Running());
}

TEST_F(SimTest, InstrumentThatHungUpWorksAgainOnceStarted) {
    instrument.SetFaults(FaultsWith([](auto& f) { f.hangUpAfter = 0; }));
    EXPECT_EQ(Converse('Q'), std::vector<uint8_t>{'['});
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));
    // Has to come before the next command, or that conversation would hang up as well.
    instrument.SetFaults({});
    instrument.Start();
    // The old port belongs to the line that was hung up, so the test needs one on the new line.
    Reopen();
    EXPECT_EQ(Converse('Q'), Join({{'['}, Count3, Records()}));
}

}  // namespace
}  // namespace simtest
