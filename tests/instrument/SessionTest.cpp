// SPDX-License-Identifier: GPL-3.0-or-later
// One conversation on a fake line whose clock only moves while the session
// waits, so every silence is measured exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "instrument/Session.h"
#include "tests/instrument/OnFakeLine.h"

namespace {

using instrument::Block;
using instrument::BlockEnd;
using instrument::ExchangeOutcome;
using instrument::ExchangeStart;
using instrument::ResultsCommand;
using instrument::Session;
using Ms = std::chrono::milliseconds;
using Calls = std::vector<std::string>;

// Drives a session through its conversation: open and configure the port, drop old input, write
// the command, await the reply byte, then receive blocks or send bytes. Each test first schedules
// what arrives, hangs up or is cancelled at a given time, then runs the session, whose waiting
// moves the shared clock to those events. Results are checked together with the clock, the calls
// and counters the fake line recorded, and the diagnostic text. Tables that need a clean line for
// each row build their own line and session on the same clock.
class SessionTest : public OnFakeLine {
protected:
    instrument::Timing DefaultTiming() const { return {clock, instrument::DefaultQuietWindow}; }

    std::atomic<bool> cancel{false};
    // Declared after cancel, whose address it takes: members are built in order and destroyed in
    // reverse, so the flag outlives the session.
    Session session{fake, shown, DefaultTiming(), &cancel};
};

// An empty time means that the event does not happen. Times are readings of the fake clock, which
// a fresh fixture starts at zero, so they also count from the start of the wait.
struct ReplyCase {
    const char* label;
    std::optional<Ms> replyAt;
    std::optional<Ms> hangUpAt;
    std::optional<Ms> cancelAt;
    ExchangeOutcome outcome;
    bool cancelled;
    Ms endsFrom, endsBy;  // the clock when the wait is over
    friend void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.label; }
};

class ReplyWait : public SessionTest, public ::testing::WithParamInterface<ReplyCase> {};

// The reply is awaited for the quiet window after the command; a hang-up
// ends the wait at once, a cancel within the time the session checks it.
TEST_P(ReplyWait, EndsAsTheLineDecides) {
    const ReplyCase& c = GetParam();
    if (c.replyAt) fake.ArriveAt(*c.replyAt, {'['});
    fake.hangUpAt = c.hangUpAt;
    // The flag is set from within the session's own wait when the clock gets there, so no second
    // thread is needed and the moment is the same on every run.
    if (c.cancelAt) fake.At(*c.cancelAt, [this] { cancel = true; });

    const ExchangeStart start = session.StartExchange("/dev/ttyS0", ResultsCommand);
    EXPECT_EQ(start.outcome, c.outcome);
    EXPECT_EQ(start.cancelled, c.cancelled);
    EXPECT_FALSE(start.commandWriteFailed);
    // For a reply, a hang-up or silence both bounds are equal, so the time must match to the
    // millisecond. A cancel at 120 may be noticed as late as 170, which allows the session 50 ms
    // between two looks at the flag.
    EXPECT_GE(Now(), c.endsFrom);
    EXPECT_LE(Now(), c.endsBy);
    EXPECT_EQ(fake.written, std::vector<uint8_t>{'Q'});
    EXPECT_EQ(fake.failedReads, c.hangUpAt ? 1 : 0);
    EXPECT_EQ(LinesReading("INVALID_ReadFile!"), c.hangUpAt ? 1u : 0u);
    EXPECT_EQ(fake.closes, 0) << "the port stays open while the session lives";
}

// The replies at 499 and 501 lie on either side of the 500 ms window. In the hang-up and cancel
// rows a good reply is due at 300, so a session that went on waiting would connect and fail the
// test.
INSTANTIATE_TEST_SUITE_P(
    Session, ReplyWait,
    ::testing::Values(
        ReplyCase{"at once", Ms(1), {}, {}, ExchangeOutcome::Connected, false, Ms(1), Ms(1)},
        ReplyCase{
            "last moment", Ms(499), {}, {}, ExchangeOutcome::Connected, false, Ms(499), Ms(499)},
        ReplyCase{
            "too late", Ms(501), {}, {}, ExchangeOutcome::NoConnection, false, Ms(500), Ms(500)},
        ReplyCase{"never", {}, {}, {}, ExchangeOutcome::NoConnection, false, Ms(500), Ms(500)},
        ReplyCase{"hang up",
                  Ms(300),
                  Ms(120),
                  {},
                  ExchangeOutcome::NoConnection,
                  false,
                  Ms(120),
                  Ms(120)},
        ReplyCase{"cancelled",
                  Ms(300),
                  {},
                  Ms(120),
                  ExchangeOutcome::NoConnection,
                  true,
                  Ms(120),
                  Ms(170)}),
    [](const auto& info) {
        // Test names may not contain spaces, so those in the label become underscores.
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

struct WrongReplyCase {
    instrument::Command command;
    std::vector<uint8_t> answer;
};

// An echo of the command or any other byte is no reply; nothing after it
// is read.
TEST_F(SessionTest, AnEchoedOrWrongReplyIsNoConnectionAndNothingMoreIsRead) {
    // In the first and last rows the byte after the wrong one is the right reply, so a session
    // that skipped over unexpected bytes would connect.
    const WrongReplyCase cases[] = {{ResultsCommand, {'Q', '['}},
                                    {instrument::ReadScalesCommand, {0x15, 0x1F}},
                                    {instrument::WriteScaleCommand, {'x', '3'}}};
    for (const WrongReplyCase& c : cases) {
        // A new line for each row starts its counters at zero. The clock is shared and has moved
        // on since the row before, so arrivals are set relative to Now().
        FakeSerialLine other(clock);
        instrument::DiagnosticLines otherShown(diagnostics);
        Session conversation(other, otherShown, DefaultTiming());
        other.ArriveAt(Now() + Ms(5), c.answer);
        EXPECT_EQ(conversation.StartExchange("/dev/ttyS0", c.command).outcome,
                  ExchangeOutcome::NoConnection);
        EXPECT_EQ(other.written, std::vector<uint8_t>{c.command.command});
        // One byte was taken from the line and the second was left there.
        EXPECT_EQ(other.delivered, 1u);
    }
}

struct StaleCase {
    const char* label;
    std::vector<uint8_t> before;  // on the line before the command went out
    std::optional<uint8_t> reply;
    ExchangeOutcome outcome;
};

// What was on the line before the command is dropped: neither an old reply
// byte nor garbage is taken for the answer to this command.
TEST_F(SessionTest, BytesFromBeforeTheCommandAreDropped) {
    const StaleCase cases[] = {
        {"an old reply alone", {'['}, {}, ExchangeOutcome::NoConnection},
        {"an old reply, then a wrong one", {'['}, 'x', ExchangeOutcome::NoConnection},
        {"garbage, then the reply", {'x', 'Q', 0, 0xFF}, '[', ExchangeOutcome::Connected},
    };
    for (const StaleCase& c : cases) {
        FakeSerialLine other(clock);
        instrument::DiagnosticLines otherShown(diagnostics);
        Session conversation(other, otherShown, DefaultTiming());
        // Due at the present moment, these bytes are already waiting when the session discards its
        // input. The reply is due 1 ms later and so escapes the discard.
        other.ArriveAt(Now(), c.before);
        if (c.reply) other.ArriveAt(Now() + Ms(1), {*c.reply});
        EXPECT_EQ(conversation.StartExchange("/dev/ttyS0", ResultsCommand).outcome, c.outcome)
            << c.label;
        EXPECT_EQ(other.discarded, c.before.size()) << c.label;
        // A run of reads shows as a single entry, so this checks the order of the steps and not
        // the number of reads. Discarding has to stand between Configure and Write: after the
        // write it could throw away the reply.
        EXPECT_EQ(other.calls, (Calls{"Open", "Configure", "DiscardInput", "Write", "Read"}))
            << c.label;
    }
}

struct PortFailureCase {
    const char* label;
    std::optional<std::string> device;
    int openError;
    int opens;
    const char* diagnostics;
};

TEST_F(SessionTest, NoPortAnUnknownNameOrAPortThatWillNotOpenIsAPortFailure) {
    // Having no device at all leaves no diagnostics, while an empty name is reported like a failed
    // open although the line's Open is not called. Only the last row reaches Open, hence its count
    // of 1.
    const PortFailureCase cases[] = {
        {"no port selected", std::nullopt, 0, 0, ""},
        {"a name that stands for no device", "", 0, 0, "INVALID_HANDLE_VALUE!\n-1\n"},
        {"a device that will not open", "/dev/ttyS1", ENOENT, 1, "INVALID_HANDLE_VALUE!\n-1\n"},
    };
    for (const PortFailureCase& c : cases) {
        FakeSerialLine other(clock);
        other.openError = c.openError;
        // A file of its own for each row keeps the text of earlier rows out of the comparison.
        DiagnosticsFile text;
        instrument::DiagnosticLines otherShown(text);
        {
            // The session is destroyed before the checks, so the count of closes also covers its
            // destructor.
            Session conversation(other, otherShown, DefaultTiming());
            const ExchangeStart start = conversation.StartExchange(c.device, ResultsCommand);
            EXPECT_EQ(start.outcome, ExchangeOutcome::PortFailure) << c.label;
            EXPECT_FALSE(start.commandWriteFailed) << c.label;
        }
        EXPECT_EQ(other.opens, c.opens) << c.label;
        EXPECT_EQ(other.configures, 0) << c.label;
        EXPECT_EQ(other.reads, 0) << c.label;
        EXPECT_TRUE(other.written.empty()) << c.label;
        EXPECT_EQ(other.closes, 0) << c.label << ": nothing was open";
        EXPECT_EQ(text.Text(), c.diagnostics) << c.label;
    }
}

TEST_F(SessionTest, AConversationInOrderWithItsDiagnosticLines) {
    {
        Session conversation(fake, shown, DefaultTiming());
        fake.ArriveAt(Ms(1), {'[', 5, 6, 7});
        ASSERT_EQ(conversation.StartExchange("/dev/ttyS0", ResultsCommand).outcome,
                  ExchangeOutcome::Connected);
        uint8_t block[3];
        EXPECT_EQ(conversation.ReceiveBlock(block, 3).received, 3u);
        // Receiving the last block does not close the port; the Close in the list below comes from
        // the session's destructor at the brace.
        EXPECT_EQ(fake.closes, 0);
    }
    EXPECT_EQ(fake.calls, (Calls{"Open", "Configure", "DiscardInput", "Write", "Read", "Close"}));
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(fake.writeSizes, std::vector<size_t>{1});
    // One byte is allowed 110 ms to go out, the limit handed to the line together with the
    // command.
    EXPECT_EQ(fake.writeLimits, std::vector<Ms>{Ms(110)});
    // The descriptor, the line settings' error and the time-outs' error, the
    // write's error, the reply byte, the three data bytes.
    EXPECT_EQ(Diagnostics(), "7\n0\n0\n0\n1\n3\n");
    EXPECT_EQ(fake.settings, std::vector<instrument::LineSettings>{instrument::InstrumentLine})
        << "19200 8N1";
}

// As before the port layer became the program's own: the failure is
// reported and the conversation goes on.
TEST_F(SessionTest, AFailedConfigurationIsReportedAndTheCommandStillGoesOut) {
    fake.configureError = EINVAL;
    fake.ArriveAt(Ms(1), {'['});
    EXPECT_EQ(session.StartExchange("/dev/ttyS0", ResultsCommand).outcome,
              ExchangeOutcome::Connected);
    EXPECT_EQ(fake.written, std::vector<uint8_t>{'Q'});
    // Compared with a good start, the first error line is replaced by a heading and the error
    // number. The zeros that follow are the time-outs and the write, and the 1 is the reply byte,
    // which shows that the later steps still ran.
    EXPECT_EQ(Diagnostics(), "7\nINVALID_SetCommState!\n" + std::to_string(EINVAL) + "\n0\n0\n1\n");
}

TEST_F(SessionTest, AFailedCommandWriteIsToldAndTheReplyIsStillAwaited) {
    fake.writeFails = true;
    fake.ArriveAt(Ms(3), {'['});
    const ExchangeStart start = session.StartExchange("/dev/ttyS0", ResultsCommand);
    EXPECT_TRUE(start.commandWriteFailed);
    EXPECT_EQ(start.outcome, ExchangeOutcome::Connected);
    // The write's error stands where a good write shows 0, and the reply is still counted after
    // it.
    EXPECT_EQ(Diagnostics(), "7\n0\n0\n" + std::to_string(ETIMEDOUT) + "\n1\n");
}

TEST_F(SessionTest, ReplyAndDataSentAtOnceLeaveTheDataForTheBlocks) {
    // All five bytes are due at the same moment, so a session that read more than one byte for the
    // reply would swallow data meant for the block.
    fake.ArriveAt(Ms(1), {'[', 1, 2, 3, 4});
    ASSERT_EQ(session.StartExchange("/dev/ttyS0", ResultsCommand).outcome,
              ExchangeOutcome::Connected);
    EXPECT_EQ(fake.delivered, 1u) << "the reply is read alone";
    uint8_t block[4] = {};
    const Block got = session.ReceiveBlock(block, 4);
    EXPECT_EQ(got.end, BlockEnd::Complete);
    EXPECT_EQ(got.received, 4u);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(fake.reads, 3) << "an empty read before the reply, the reply, the block";
}

// The quiet window runs from the last byte of the whole conversation: a
// block that ended in silence leaves none for the next, and a byte that
// comes after the silence is never read.
TEST_F(SessionTest, SilenceEndsABlockExactlyOneQuietWindowAfterTheLastByte) {
    fake.ArriveAt(Ms(1), {'['});
    fake.ArriveAt(Ms(2), {0xAA});
    // The byte at 2 ms moves the end of the window to 502, so this one, due at 602, comes 100 ms
    // too late.
    fake.ArriveAt(Ms(2 + 600), {0xBB});
    ASSERT_EQ(session.StartExchange("/dev/ttyS0", ResultsCommand).outcome,
              ExchangeOutcome::Connected);
    const int readsBefore = fake.reads;
    uint8_t block[7] = {};
    const Block got = session.ReceiveBlock(block, 7);
    EXPECT_EQ(got.end, BlockEnd::Silence);
    EXPECT_EQ(got.received, 1u);
    EXPECT_EQ(block[0], 0xAA);
    EXPECT_EQ(Now(), Ms(2 + 500));
    // The session sleeps on the line between reads instead of spinning.
    EXPECT_LT(fake.reads - readsBefore, 50);

    const int readsAtSilence = fake.reads;
    // The clock already stands at the end of the window, so this call looks at the line once,
    // finds nothing and returns without waiting again.
    const Block next = session.ReceiveBlock(block, 7);
    EXPECT_EQ(next.end, BlockEnd::Silence);
    EXPECT_EQ(next.received, 0u);
    EXPECT_EQ(Now(), Ms(2 + 500));
    EXPECT_EQ(fake.reads, readsAtSilence + 1);
    // The two bytes are the reply and 0xAA; 0xBB was not taken.
    EXPECT_EQ(fake.delivered, 2u);
}

TEST_F(SessionTest, ABlockArrivingOneByteAtATimeWithinTheQuietWindowIsAssembled) {
    fake.ArriveAt(Ms(1), {'['});
    Ms at(1);
    for (uint8_t b = 1; b <= 7; ++b) {
        // Seven steps of 499 ms put the last byte at 1 + 7 * 499 = 3494 ms. That is far beyond one
        // window in total, yet no single gap reaches 500, so the block completes only if the
        // window starts anew with each byte.
        at += Ms(499);
        fake.ArriveAt(at, {b});
    }
    ASSERT_EQ(session.StartExchange("/dev/ttyS0", ResultsCommand).outcome,
              ExchangeOutcome::Connected);
    uint8_t block[7] = {};
    const Block got = session.ReceiveBlock(block, 7);
    EXPECT_EQ(got.end, BlockEnd::Complete);
    EXPECT_EQ(got.received, 7u);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 7), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Now(), at);
}

// Every later read would fail the same way: one read reports the hang-up,
// and no block after it reads again.
TEST_F(SessionTest, AHangUpEndsThisBlockAndEveryLaterOneWithoutAnotherRead) {
    fake.ArriveAt(Ms(1), {'[', 1, 2});
    fake.hangUpAt = Ms(40);
    // These two bytes would complete the block of four, but the hang-up at 40 comes first and the
    // block ends with the two already received.
    fake.ArriveAt(Ms(60), {3, 4});
    ASSERT_EQ(session.StartExchange("/dev/ttyS0", ResultsCommand).outcome,
              ExchangeOutcome::Connected);
    uint8_t block[4] = {};
    const Block got = session.ReceiveBlock(block, 4);
    EXPECT_EQ(got.end, BlockEnd::HangUp);
    EXPECT_EQ(got.received, 2u);
    // The wait ends with the hang-up itself, not at 501 when the quiet window would have run out.
    EXPECT_EQ(Now(), Ms(40));
    const int reads = fake.reads;
    // The session remembers the hang-up: the same end is reported again while the counts of reads
    // and failed reads stay as they were.
    EXPECT_EQ(session.ReceiveBlock(block, 4).end, BlockEnd::HangUp);
    EXPECT_EQ(fake.reads, reads);
    EXPECT_EQ(fake.failedReads, 1);
    EXPECT_EQ(LinesReading("INVALID_ReadFile!"), 1u);
}

TEST_F(SessionTest, BytesGoOutOneWriteEachUntilTheFirstFailure) {
    fake.ArriveAt(Ms(1), {'3'});
    ASSERT_EQ(session.StartExchange("/dev/ttyS0", instrument::WriteScaleCommand).outcome,
              ExchangeOutcome::Connected);
    const uint8_t bytes[] = {10, 11, 12, 13, 14, 15};
    EXPECT_TRUE(session.SendBytes(bytes, 3));
    EXPECT_EQ(fake.written, (std::vector<uint8_t>{')', 10, 11, 12}));

    fake.writeFails = true;
    // The count runs from the first write on this line, not from here. Four writes have gone out
    // already, so one more succeeds and the sixth fails.
    fake.writesBeforeFailure = 5;  // the command, three bytes, then one more
    EXPECT_FALSE(session.SendBytes(bytes, 6));
    EXPECT_EQ(fake.written, (std::vector<uint8_t>{')', 10, 11, 12, 10}));
    // The failed attempt is recorded too, which gives six sizes for five bytes written. The
    // remaining four bytes of the second call are not tried.
    EXPECT_EQ(fake.writeSizes, std::vector<size_t>(6, 1)) << "no write after the failed one";
    EXPECT_EQ(fake.writeLimits, std::vector<Ms>(6, instrument::WriteLimitFor(1)));
}

TEST_F(SessionTest, TheQuietWindowIsTheInstrumentsToChoose) {
    instrument::Instrument quick(fake, shown, clock, Ms(100));
    // One millisecond after the shortened window, yet well within the default one, so the outcome
    // shows which of the two is in force.
    fake.ArriveAt(Ms(101), {'['});
    EXPECT_EQ(quick.ReadResults("COM1").start.outcome, ExchangeOutcome::NoConnection);
    EXPECT_EQ(Now(), Ms(100));
}

}  // namespace
