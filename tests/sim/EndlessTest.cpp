// SPDX-License-Identifier: GPL-3.0-or-later
// The endless answer: records again and again, at the pseudo-terminal's own
// speed, until the program moves on.
#include <gtest/gtest.h>

#include <future>

#include "tests/sim/SimFixture.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;

struct EndlessCase {
    const char* name;
    uint8_t command;
    std::vector<uint8_t> head;
    std::vector<uint8_t> cycle;  // the records held, back to back
    std::size_t records;         // how many to read
};

class EndlessAnswer : public SimTest, public ::testing::WithParamInterface<EndlessCase> {
protected:
    void SetUp() override {
        SimTest::SetUp();
        instrument.SetFaults(FaultsWith([](auto& f) { f.endless = true; }));
    }
};

TEST_P(EndlessAnswer, RepeatsTheRecordsUntilTheProgramLetsGoThenAnswersAfresh) {
    const EndlessCase& c = GetParam();
    const std::size_t recordSize = c.command == 'Q' ? 7 : 76;
    port->Send({c.command});
    const auto bytes = port->Read(c.head.size() + c.records * recordSize, 20s);
    ASSERT_EQ(bytes.size(), c.head.size() + c.records * recordSize);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.head.size()), c.head);
    EXPECT_TRUE(Repeats({bytes.begin() + c.head.size(), bytes.end()}, c.cycle));

    // Letting go of the port ends the answer, and what was still on its way is lost.
    port->Close();
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));
    instrument.SetFaults({});
    Reopen();
    EXPECT_EQ(Converse('Q'), Join({{'[', 3, 0, 0, 0}, SmallResultBytes()}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EndlessAnswer,
    ::testing::Values(
        EndlessCase{"Results", 'Q', {'[', 3, 0, 0, 0}, SmallResultBytes(), 100'000},
        EndlessCase{
            "Scales", 0x15, {0x1F}, Join({HbScaleBytes(), AsBytes(SmallScales()[1])}), 5'000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimTest, EndlessAnswerEndsWhenTheProgramSendsItsNextCommand) {
    instrument.SetFaults(FaultsWith([](auto& f) { f.endless = true; }));
    port->Send({'Q'});
    ASSERT_EQ(port->Read(5 + 10 * 7).size(), 5u + 10 * 7);
    instrument.SetFaults({});
    port->Send({0x15});
    ASSERT_TRUE(instrument.WaitForConversations(1, 2s));

    // What was already on the line stays there, ahead of the next answer.
    const std::vector<uint8_t> scales = Join({{0x1F}, HbScaleBytes(), AsBytes(SmallScales()[1])});
    const auto rest = Bytes(port->ReadUntilQuiet(200ms));
    ASSERT_GE(rest.size(), scales.size());
    const std::size_t left = rest.size() - scales.size();
    EXPECT_EQ(std::vector<uint8_t>(rest.begin() + static_cast<std::ptrdiff_t>(left), rest.end()),
              scales);
    EXPECT_TRUE(Repeats({rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(left)},
                        SmallResultBytes(), 10 * 7));
    EXPECT_LT(left, 64'000u);
    EXPECT_TRUE(instrument.WaitForConversations(2, 2s));
}

TEST_F(SimTest, EndlessAnswerToAProgramThatStopsReadingEndsWithTheStop) {
    instrument.SetFaults(FaultsWith([](auto& f) { f.endless = true; }));
    port->Send({'Q'});
    ASSERT_TRUE(port->AwaitUnread(2000));  // the line fills up and stays full
    const auto start = Clock::now();
    auto stopped = std::async(std::launch::async, [&] { instrument.Stop(); });
    // Stop lets the program read for the drain limit (1 s here), then hangs up.
    ASSERT_EQ(stopped.wait_for(3s), std::future_status::ready);
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_TRUE(port->HungUp());
}

}  // namespace
}  // namespace simtest
