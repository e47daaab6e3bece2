// SPDX-License-Identifier: GPL-3.0-or-later
// Writing one scale to the instrument, on a fake line: the command, the
// reply, then the record one byte per write, composed only once the
// instrument has answered.
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "instrument/ScaleRecord.h"
#include "tests/instrument/InstrumentBytes.h"
#include "tests/instrument/OnFakeLine.h"

namespace {

using instrument::ExchangeOutcome;
using instrument::ScaleWrite;
using instrument::TScaleRecord;
using instrument::WriteScaleCommand;
using instrument::operator+;
using Bytes = std::vector<uint8_t>;
using Ms = std::chrono::milliseconds;

// The braces zero the whole record, so the name, reading slots and any other fields not set here
// go out as zeros. ExampleOnTheLine() spells out the same record in bytes, so the two must change
// together.
TScaleRecord Example() {
    TScaleRecord record{};
    record.Name[0] = 'H';
    record.Name[1] = 'B';
    record.Decimals = 1;
    record.PointCount = 2;
    record.HlReadings[0] = 200;
    record.HlReadings[1] = 300;
    record.PointCount2 = 2;
    record.ScaleReadings[0] = 90;
    record.ScaleReadings[1] = 150;
    return record;
}

// Two-byte values go low byte first: 300 is 0x012C and stands as 2C 01. The bytes are spelled out
// by hand rather than copied from the struct, so a change in the record's layout makes the tests
// fail.
Bytes ExampleOnTheLine() {
    // Name, decimals, count and the two HL readings; at byte 40 the second
    // count and the two scale readings; zeros elsewhere.
    const Bytes head = {0x48, 0x42, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0xC8, 0x00, 0x2C, 0x01};
    const Bytes second = {0x02, 0x00, 0x5A, 0x00, 0x96, 0x00};
    Bytes bytes(76, 0x00);
    std::copy(head.begin(), head.end(), bytes.begin());
    std::copy(second.begin(), second.end(), bytes.begin() + 40);
    return bytes;
}

class WriteScaleTest : public OnFakeLine {
protected:
    // Has to be called before Write(), which returns only when the whole exchange is over.
    void Reply() { fake.ArriveAt(Ms(1), {WriteScaleCommand.reply}); }

    // Composes the example, noting what the line had seen by then.
    ScaleWrite Write() {
        return tester.WriteScale(
            com1,
            [this] {
                ++composed;
                // The snapshots are taken inside the callback because by the time WriteScale
                // returns, fake.written also holds the record bytes.
                writtenWhenComposed = fake.written;
                readWhenComposed = fake.delivered;
                return Example();
            },
            &watch);
    }

    instrument::Watch watch;
    int composed = 0;
    Bytes writtenWhenComposed;
    size_t readWhenComposed = 0;
};

TEST_F(WriteScaleTest, TheExampleGoesOutByteForByteAfterTheReply) {
    Reply();
    const ScaleWrite write = Write();
    EXPECT_EQ(write.start.outcome, ExchangeOutcome::Connected);
    EXPECT_FALSE(write.recordWriteFailed);
    const Bytes record = ExampleOnTheLine();
    ASSERT_EQ(record.size(), 76u);
    EXPECT_EQ(fake.written, Bytes{WriteScaleCommand.command} + record);
    // 77 writes of size 1: the command byte and then the 76 record bytes, each with the time limit
    // for a single byte.
    EXPECT_EQ(fake.writeSizes, std::vector<size_t>(77, 1));
    EXPECT_EQ(fake.writeLimits, std::vector<Ms>(77, instrument::WriteLimitFor(1)));
    EXPECT_EQ(composed, 1);
    // Only the command had gone out when the record was composed, which fixes the order of
    // command, reply and record.
    EXPECT_EQ(writtenWhenComposed, Bytes{WriteScaleCommand.command});
    EXPECT_EQ(readWhenComposed, 1u) << "composed once the reply was in";
    // The 76 record writes appear as one "Write" after the "Read", so a run of the same call takes
    // one entry in this list.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"Open", "Configure", "DiscardInput", "Write",
                                                    "Read", "Write", "Close"}));
    // The count covers the record alone; with the command byte it would be 77.
    EXPECT_EQ(watch.bytes, 76u);
    std::string eachWrite;
    for (int i = 0; i < 76; ++i) eachWrite += "0\n";
    // Five lines lead up to the reply, then each record byte adds a 0 for its write, which makes
    // 81 lines.
    EXPECT_EQ(Diagnostics(), "7\n0\n0\n0\n1\n" + eachWrite);
}

TEST_F(WriteScaleTest, AnExceptionFromComposingClosesThePortAndSendsNoRecordByte) {
    Reply();
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // returning void.
    EXPECT_THROW(tester.WriteScale(com1, []() -> TScaleRecord { throw std::runtime_error("bad"); }),
                 std::runtime_error);
    EXPECT_EQ(fake.written, Bytes{WriteScaleCommand.command});
    // The exception reaches the caller, yet the port is closed exactly once on the way out.
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(fake.calls.back(), "Close");
}

// One row of the table below. An openError of 0 lets the port open, and cancelWhileWaiting serves
// both as the setup and as the expected write.start.cancelled.
struct NoRecordCase {
    const char* label;
    bool reply;
    int openError;
    bool cancelWhileWaiting;
    ExchangeOutcome outcome;
    Bytes written;
    int closes;
};

// Without a reply the record is neither composed nor sent.
TEST_F(WriteScaleTest, WithoutAReplyNothingIsComposed) {
    const NoRecordCase cases[] = {
        {"no reply",
         false,
         0,
         false,
         ExchangeOutcome::NoConnection,
         {WriteScaleCommand.command},
         1},
        {"cancelled", true, 0, true, ExchangeOutcome::NoConnection, {WriteScaleCommand.command}, 1},
        {"port failure", true, EACCES, false, ExchangeOutcome::PortFailure, {}, 0},
    };
    // Each case gets its own line and instrument, so written bytes and closes start from nothing,
    // but the clock is shared with the cases before it.
    for (const NoRecordCase& c : cases) {
        FakeSerialLine other(clock);
        instrument::DiagnosticLines otherShown(diagnostics);
        instrument::Instrument writer(other, otherShown, clock);
        other.openError = c.openError;
        // Times are counted from Now() because earlier cases may already have moved the shared
        // clock.
        if (c.reply) other.ArriveAt(Now() + Ms(300), {WriteScaleCommand.reply});
        instrument::Watch stop;
        // The cancel comes at 100 ms and the reply is due at 300 ms, so it is the cancel and not a
        // missing reply that ends the wait.
        if (c.cancelWhileWaiting) other.At(Now() + Ms(100), [&stop] { stop.cancel = true; });
        int calls = 0;
        const auto compose = [&calls] {
            ++calls;
            return Example();
        };
        const ScaleWrite write = writer.WriteScale(com1, compose, &stop);
        EXPECT_EQ(write.start.outcome, c.outcome) << c.label;
        EXPECT_EQ(write.start.cancelled, c.cancelWhileWaiting) << c.label;
        EXPECT_EQ(calls, 0) << c.label;
        EXPECT_EQ(other.written, c.written) << c.label;
        // A port that never opened is not closed, hence 0 for the port failure and 1 for the
        // others.
        EXPECT_EQ(other.closes, c.closes) << c.label;
    }
}

// The instrument takes the record a byte at a time; once one write fails
// the rest would fail the same way, so none follows.
TEST_F(WriteScaleTest, TheRecordStopsAtTheFirstFailedWrite) {
    Reply();
    fake.writeFails = true;
    fake.writesBeforeFailure = 11;  // the command and ten record bytes
    const ScaleWrite write = Write();
    EXPECT_TRUE(write.recordWriteFailed);
    const Bytes record = ExampleOnTheLine();
    EXPECT_EQ(fake.written,
              Bytes{WriteScaleCommand.command} + Bytes(record.begin(), record.begin() + 10));
    // writeSizes counts attempts while written holds only accepted bytes: 11 writes succeed, the
    // twelfth fails and no thirteenth is tried.
    EXPECT_EQ(fake.writeSizes.size(), 12u);
    EXPECT_EQ(fake.closes, 1);
    // Exactly one line carries the error, as only one write failed.
    EXPECT_EQ(LinesReading(std::to_string(ETIMEDOUT)), 1u);
}

TEST_F(WriteScaleTest, AFailedCommandWriteStillAwaitsTheReplyThenStopsAtTheRecord) {
    Reply();
    // With writesBeforeFailure left as it is, the very first write, the command, already fails.
    fake.writeFails = true;
    const ScaleWrite write = Write();
    EXPECT_TRUE(write.start.commandWriteFailed);
    EXPECT_EQ(write.start.outcome, ExchangeOutcome::Connected);
    EXPECT_EQ(composed, 1);
    EXPECT_TRUE(write.recordWriteFailed);
    EXPECT_TRUE(fake.written.empty());
    // Two attempts in all: the command and the first record byte. The reply alone decides that the
    // record is composed, and the failed record byte then ends the sending.
    EXPECT_EQ(fake.writeSizes, std::vector<size_t>(2, 1));
    EXPECT_EQ(fake.closes, 1);
}

}  // namespace
