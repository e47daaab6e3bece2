// SPDX-License-Identifier: GPL-3.0-or-later
// The results download on a fake line: every byte after the reply comes
// back exactly as received, and the line's clock shows when it ended.
#include <gtest/gtest.h>

#include <cerrno>

#include "tests/instrument/InstrumentBytes.h"
#include "tests/instrument/OnFakeLine.h"

namespace {

using instrument::Count;
using instrument::DataEnd;
using instrument::ExchangeOutcome;
using instrument::Record;
using instrument::Reply;
using instrument::ResultsDownload;
using instrument::operator+;
using Bytes = std::vector<uint8_t>;
using Ms = std::chrono::milliseconds;

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class ReadResultsTest : public OnFakeLine {
protected:
    // The same watch is handed to each download of a test, so its figures can be compared with the
    // returned data afterwards.
    ResultsDownload Download() { return tester.ReadResults(com1, &watch); }

    instrument::Watch watch;
};

TEST_F(ReadResultsTest, ThreeRecordsComeBackByteForByte) {
    const Bytes data =
        Count(3) + Record("ABC", 455, 1) + Record("ABC", 460, 1) + Record("ABC", 470, 1);
    fake.ArriveAt(Ms(1), Reply + data);
    const ResultsDownload download = Download();
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::Connected);
    EXPECT_FALSE(download.start.commandWriteFailed);
    EXPECT_EQ(download.data, Text(data));
    EXPECT_EQ(download.end, DataEnd::Silence);
    // The fake line's clock makes the end exact: the last byte came at 1 ms and 500 ms of silence
    // followed.
    EXPECT_EQ(Now(), Ms(1 + 500));
    EXPECT_EQ(fake.written, Bytes{'Q'});
    EXPECT_EQ(fake.closes, 1);
    // The reply, the count, then one read per record.
    EXPECT_EQ(Diagnostics(), "7\n0\n0\n0\n1\n4\n7\n7\n7\n");
}

TEST_F(ReadResultsTest, TheCountComesAsSentWhateverFollows) {
    // The announced count does not steer the reading: five are promised, two come, and silence
    // ends the download without an error.
    const Bytes data = Count(5) + Record("ABC", 455, 1) + Record("ABC", 460, 1);
    fake.ArriveAt(Ms(1), Reply + data);
    const ResultsDownload download = Download();
    EXPECT_EQ(download.data, Text(data));
    EXPECT_EQ(watch.announced, 5);
    EXPECT_EQ(watch.records, 2u);
}

// Each byte 499 ms after the one before: slow, but never silent.
TEST_F(ReadResultsTest, ARecordInPiecesIsOneRecord) {
    const Bytes data = Count(1) + Record("ABC", 455, 1);
    fake.ArriveAt(Ms(1), Reply);
    Ms at(1);
    // The time adds up, so the eleven bytes arrive from 500 ms to 5490 ms and the download ends at
    // 5990 ms. The quiet window must start afresh with each byte; one window for a whole record
    // would cut this one short.
    for (const uint8_t byte : data) fake.ArriveAt(at += Ms(499), {byte});
    const ResultsDownload download = Download();
    EXPECT_EQ(download.data, Text(data));
    EXPECT_EQ(download.end, DataEnd::Silence);
    EXPECT_EQ(Now(), at + Ms(500));
}

TEST_F(ReadResultsTest, APauseOf300MsBetweenRecordsLosesNone) {
    fake.ArriveAt(Ms(1), Reply + Count(20));
    Bytes data = Count(20);
    for (int i = 0; i < 20; ++i) {
        const Bytes record = Record("HB", static_cast<int16_t>(100 + i), 0);
        // Records come at 301, 601 and so on up to 6001 ms, each inside the window the previous
        // one opened, so the end falls at 6501 ms.
        fake.ArriveAt(Ms(1 + 300 * (i + 1)), record);
        data = data + record;
    }
    EXPECT_EQ(Download().data, Text(data));
    EXPECT_EQ(watch.records, 20u);
    EXPECT_EQ(Now(), Ms(1 + 300 * 20 + 500));
}

// What arrives after the line fell silent belongs to no download.
TEST_F(ReadResultsTest, SilenceMidRecordKeepsThePieceAndReadsNothingLater) {
    // The last record has five of its seven bytes.
    const Bytes data =
        Count(3) + Record("ABC", 455, 1) + Record("ABC", 468, 1) + Bytes{'A', 'B', 'C', 0, 0x10};
    fake.ArriveAt(Ms(1), Reply + data);
    // The two bytes that would complete the record come at 502 ms, one millisecond after the
    // window closed at 501.
    fake.ArriveAt(Ms(1 + 501), {0x01, 1});
    const ResultsDownload download = Download();
    EXPECT_EQ(download.data, Text(data));
    EXPECT_EQ(download.end, DataEnd::Silence);
    // The reply and the 23 bytes of data were taken from the line, the late two were not. The byte
    // count includes the unfinished piece; the record count does not.
    EXPECT_EQ(fake.delivered, 1 + data.size());
    EXPECT_EQ(watch.records, 2u);
    EXPECT_EQ(watch.bytes, data.size());
    EXPECT_EQ(fake.closes, 1);
}

TEST_F(ReadResultsTest, SilenceDuringTheCountEndsTheDownload) {
    // Only two of the count's four bytes arrive. They are still returned as data, but announced
    // keeps its -1, because half a count is no number.
    fake.ArriveAt(Ms(1), Reply + Bytes{3, 0});
    fake.ArriveAt(Ms(1 + 501), Record("ABC", 455, 1));
    const ResultsDownload download = Download();
    EXPECT_EQ(download.data, Text({3, 0}));
    EXPECT_EQ(download.end, DataEnd::Silence);
    EXPECT_EQ(fake.delivered, 3u);
    EXPECT_EQ(watch.announced, -1) << "no count came whole";
    EXPECT_EQ(watch.records, 0u);
    EXPECT_EQ(watch.bytes, 2u);
    EXPECT_EQ(Now(), Ms(1 + 500));
}

TEST_F(ReadResultsTest, EveryRecordBeyondTwoHundredIsTaken) {
    Bytes data = Count(250);
    for (int i = 1; i <= 250; ++i) data = data + Record("HB", static_cast<int16_t>(i * 3), 0);
    fake.ArriveAt(Ms(1), Reply + data);
    EXPECT_EQ(Download().data, Text(data));
    EXPECT_EQ(watch.records, 250u);
}

// Far more than a sound instrument sends, but under the cap: all of it.
TEST_F(ReadResultsTest, SeventyThousandRecordsArrivingOneAMillisecondAreAllTaken) {
    // 70000 does not fit in 16 bits, so a narrower counter would wrap to 4464. One record a
    // millisecond also keeps the line from falling silent for 70 seconds of its clock, so total
    // length alone must not end the download.
    fake.ArriveAt(Ms(1), Reply + Count(70000));
    const Bytes record = Record("HB", 32767, 0);
    for (int i = 0; i < 70000; ++i) fake.ArriveAt(Ms(2 + i), record);
    const ResultsDownload download = Download();
    EXPECT_EQ(download.data.size(), 4u + 7u * 70000u);
    EXPECT_EQ(download.end, DataEnd::Silence);
    EXPECT_EQ(watch.records, 70000u);
    EXPECT_EQ(download.data.substr(download.data.size() - 7), Text(record));
}

TEST_F(ReadResultsTest, APortThatWillNotOpenOrNoPortReadsNothingAndClosesNothing) {
    // An answer is waiting, so the zero reads below show that the line was left alone and not
    // merely that it was empty.
    fake.ArriveAt(Ms(1), Reply + Count(1) + Record("ABC", 455, 1));
    // Run before openError is set, so this failure comes from the missing port name alone.
    EXPECT_EQ(tester.ReadResults(std::nullopt).start.outcome, ExchangeOutcome::PortFailure);
    fake.openError = EACCES;
    const ResultsDownload download = Download();
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::PortFailure);
    EXPECT_TRUE(download.data.empty());
    EXPECT_EQ(fake.reads, 0);
    EXPECT_TRUE(fake.written.empty());
    EXPECT_EQ(fake.closes, 0);
    EXPECT_EQ(watch.announced, -1);
}

TEST_F(ReadResultsTest, AWrongReplyClosesThePortWithNothingMoreRead) {
    // A wrong first byte with a good count and record behind it: one byte is taken and the rest
    // stays unread, since nothing after a wrong reply can be trusted to be results.
    fake.ArriveAt(Ms(1), Bytes{'Q'} + Count(1) + Record("ABC", 455, 1));
    const ResultsDownload download = Download();
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::NoConnection);
    EXPECT_FALSE(download.start.cancelled);
    EXPECT_TRUE(download.data.empty());
    EXPECT_EQ(fake.delivered, 1u);
    EXPECT_EQ(fake.closes, 1);
}

TEST_F(ReadResultsTest, NoReplyClosesThePortAfterTheQuietWindow) {
    const ResultsDownload download = Download();
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::NoConnection);
    // With no byte at all, the window runs from the start of the clock, hence 500 and not 501.
    EXPECT_EQ(Now(), Ms(500));
    // The order matters: input is discarded before the command is written, because discarding
    // later could throw away the answer. The port is closed although nothing came.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"Open", "Configure", "DiscardInput", "Write",
                                                    "Read", "Close"}));
}

}  // namespace
