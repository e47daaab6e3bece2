// SPDX-License-Identifier: GPL-3.0-or-later
// The line itself: pacing, and bytes kept until read or lost with a closed port.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "sim/Transmit.h"
#include "tests/sim/SimFixture.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// Checks when bytes go out and what becomes of those not yet read. The pacing tests work on plain
// numbers through SendTime and BytesDue; the others use a running instrument and measure arrivals
// or the time Stop takes. Unread bytes hold Stop back up to the drain limit, and they are lost
// when the program closes its port. Time bounds are loose on the upper side, because a busy
// machine may delay the reading thread.
const std::vector<uint8_t> FullResults = Join({{'[', 0x03, 0x00, 0x00, 0x00}, SmallResultBytes()});

TEST(Pacing, ByteKIsDueKOverRateSecondsAfterTheFirst) {
    EXPECT_EQ(sim::SendTime(0, 1920), nanoseconds(0));
    EXPECT_EQ(sim::SendTime(1, 1920), nanoseconds(520834));  // 520833.3 rounded up
    EXPECT_EQ(sim::SendTime(1920, 1920), nanoseconds(1'000'000'000));
    // 193 / 1920 s is 100,520,833.3 ns, rounded up so that a byte is not sent early.
    EXPECT_EQ(sim::SendTime(193, 1920), nanoseconds(100'520'834));
    // Rate 0 means no pacing: every byte is due at once.
    EXPECT_EQ(sim::SendTime(5, 0), nanoseconds(0));
}

TEST(Pacing, BytesDueFollowElapsedTime) {
    for (const unsigned rate : {1u, 1920u, 9600u, 1'000'000u}) {
        for (const std::size_t k :
             {std::size_t{1}, std::size_t{2}, std::size_t{77}, std::size_t{999}}) {
            SCOPED_TRACE(testing::Message() << rate << " " << k);
            // Byte 0 is due at time 0, so k + 1 bytes are due when byte k is, and only k a
            // nanosecond before. For k = 1 at 1920 that is two at 520834 ns and one at 520833.
            EXPECT_EQ(sim::BytesDue(sim::SendTime(k, rate), rate, 5000), k + 1);
            EXPECT_EQ(sim::BytesDue(sim::SendTime(k, rate) - nanoseconds(1), rate, 5000), k);
        }
    }
    EXPECT_EQ(sim::BytesDue(nanoseconds(0), 1920, 10), 1u);
    // The total caps the result, however much time has passed.
    EXPECT_EQ(sim::BytesDue(std::chrono::hours(1), 1920, 10), 10u);
    EXPECT_EQ(sim::BytesDue(nanoseconds(0), 0, 10), 10u);
    EXPECT_EQ(sim::BytesDue(nanoseconds(0), 1920, 0), 0u);
}

TEST_F(SimTest, AtTheLineRateBytesTakeTheirLineTime) {
    // 27 records: 4 + 189 = 193 bytes after the reply, 0.1005 s at 1920 B/s.
    instrument.SetResults(std::vector<sim::Measurement>(27, sim::Measurement{"HB", 200, 0}));
    instrument.SetRate(1920);
    const auto sent = Clock::now();
    port->Send({'Q'});
    const auto arrivals = port->ReadUntilQuiet(100ms);
    ASSERT_EQ(arrivals.size(), 1u + 193);
    // The last byte cannot come before its time, counted from the command;
    // the first and the last are measured as this thread saw them.
    EXPECT_GE(arrivals.back().at - sent, 100ms);
    // An upper bound well above the 100.5 ms the line needs, to allow for a slow machine.
    EXPECT_LE(arrivals.back().at - arrivals.front().at, 250ms);
}

TEST_F(SimTest, UnpacedBytesComeAtOnce) {
    instrument.SetResults(std::vector<sim::Measurement>(200, sim::Measurement{"HB", 200, 0}));
    port->Send({'Q'});
    const auto arrivals = port->ReadUntilQuiet(100ms);
    ASSERT_EQ(arrivals.size(), 1u + 4 + 1400);
    EXPECT_LE(arrivals.back().at - arrivals.front().at, 200ms);  // 0.73 s when paced
}

TEST_F(SimTest, DataLargerThanTheLineCanBufferArrivesWholeWhenReadLate) {
    std::vector<sim::ScaleImage> scales;
    // 300 scales of 76 bytes are 22,800 bytes. Each has its own name and reading, so a lost or
    // swapped one would show.
    for (int i = 0; i < 300; ++i)
        scales.push_back(sim::MakeScale(std::to_string(i), 0, {{300, static_cast<int16_t>(i)}}));
    instrument.SetScales(scales);
    port->Send({0x15});
    std::this_thread::sleep_for(200ms);  // the line fills up meanwhile

    std::vector<uint8_t> expected{0x1F};
    for (const sim::ScaleImage& scale : scales)
        expected.insert(expected.end(), scale.begin(), scale.end());
    EXPECT_EQ(instrument.Conversations(), 0u);  // the rest is still waiting to be written
    EXPECT_EQ(Bytes(port->ReadUntilQuiet(200ms)), expected);
}

TEST_F(SimTest, StopWaitsUntilTheProgramHasReadWhatWasSent) {
    // Far longer than the 300 ms checked below, so that Stop is still waiting then and has not
    // given up.
    instrument.SetDrainLimit(3s);
    port->Send({'Q'});
    ASSERT_TRUE(port->AwaitUnread(FullResults.size()));

    // Stop blocks until the answer is read, and this thread has to do the reading, so it runs on
    // another.
    auto stopped = std::async(std::launch::async, [&] { instrument.Stop(); });
    EXPECT_EQ(stopped.wait_for(300ms), std::future_status::timeout);
    EXPECT_EQ(port->Read(FullResults.size()), FullResults);
    EXPECT_EQ(stopped.wait_for(1s), std::future_status::ready);
    EXPECT_TRUE(port->HungUp());
}

TEST_F(SimTest, StopGivesUpWaitingAfterTheDrainLimit) {
    instrument.SetDrainLimit(300ms);
    port->Send({'Q'});
    ASSERT_TRUE(port->AwaitUnread(FullResults.size()));

    const auto start = Clock::now();
    instrument.Stop();
    const auto took = Clock::now() - start;
    // Nobody reads, so Stop has to use up its 300 ms; the 50 ms below that are slack.
    EXPECT_GE(took, 250ms);
    EXPECT_LE(took, 1500ms);
    EXPECT_TRUE(port->HungUp());
}

TEST_F(SimTest, StopWithNothingUnreadIsQuick) {
    EXPECT_EQ(Converse('Q'), FullResults);
    const auto start = Clock::now();
    instrument.Stop();
    // With the answer already read, Stop must not sit out the drain limit.
    EXPECT_LE(Clock::now() - start, 200ms);
}

TEST_F(SimTest, BytesLeftUnreadWhenTheProgramLetsGoAreLost) {
    port->Send({'Q'});
    // One byte of 26 is taken; the other 25 are on the line when the port closes.
    EXPECT_EQ(port->Read(1), std::vector<uint8_t>{'['});
    port->Close();
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));

    Reopen();
    // An answer that begins with 0x1F shows that none of the old results came through.
    EXPECT_EQ(Converse(0x15), Join({{0x1F}, HbScaleBytes(), AsBytes(SmallScales()[1])}));
}

TEST_F(SimTest, ReplyArrivingAfterTheProgramGaveUpIsLost) {
    instrument.SetFaults(FaultsWith([](auto& f) { f.replyDelayMs = 200; }));
    port->Send({'Q'});
    // Closes the port a quarter of the way into the 200 ms delay, before the reply is sent.
    std::this_thread::sleep_for(50ms);
    port->Close();
    // Waiting for the count lets the late reply go by before the port is opened again, so it
    // cannot mix with the next answer.
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));

    instrument.SetFaults({});
    Reopen();
    EXPECT_EQ(Converse(0x15), Join({{0x1F}, HbScaleBytes(), AsBytes(SmallScales()[1])}));
}

TEST_F(SimTest, ReaderThatDoesNotHoldThePortGetsEverythingHoweverSlow) {
    // The holding port goes first, so that only the non-holding one is left on the line.
    port.reset();
    port = std::make_unique<SlavePort>(instrument.SlavePath(), false);
    port->Send({'Q'});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Bytes(port->ReadUntilQuiet(100ms)), FullResults);
}

}  // namespace
}  // namespace simtest
