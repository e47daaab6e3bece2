// SPDX-License-Identifier: GPL-3.0-or-later
// Reading every scale the instrument holds, on a fake line: the complete
// records in the order they came, whatever their contents.
#include <gtest/gtest.h>

#include <cerrno>

#include "instrument/ScaleRecord.h"
#include "tests/instrument/InstrumentBytes.h"
#include "tests/instrument/OnFakeLine.h"

namespace {

using instrument::DataEnd;
using instrument::ExchangeOutcome;
using instrument::ScaleBytes;
using instrument::ScalesDownload;
using instrument::TScaleRecord;
using instrument::operator+;
using Bytes = std::vector<uint8_t>;
using Ms = std::chrono::milliseconds;

// Each of these records is 76 bytes long, whatever the number of points; the piece lengths and
// byte totals in the tests rest on that.
const Bytes Hb = ScaleBytes("HB", 0, {200, 300}, {90, 150});
const Bytes Hrc = ScaleBytes("HRC", 1, {-5}, {45});

// The range is not checked: from plus count must stay within the bytes given.
Bytes Part(const Bytes& bytes, size_t from, size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Encodes the decoded records again, so that comparing with what was sent covers the whole 76
// bytes, including slots beyond the point count that the field checks would miss.
std::vector<Bytes> BytesOf(const std::vector<TScaleRecord>& scales) {
    std::vector<Bytes> all;
    for (const TScaleRecord& scale : scales) {
        const auto bytes = instrument::EncodeScaleRecord(scale);
        all.emplace_back(bytes.begin(), bytes.end());
    }
    return all;
}

class ReadScalesTest : public OnFakeLine {
protected:
    // Schedules the instrument's answer to the command at 1 ms. Call it before Download, which
    // runs to the end of the conversation before it returns.
    void Reply() { fake.ArriveAt(Ms(1), {instrument::ReadScalesCommand.reply}); }
    ScalesDownload Download() { return tester.ReadScales(com1, &watch); }

    instrument::Watch watch;
};

TEST_F(ReadScalesTest, RecordsInPiecesWithPausesAreDecodedInOrder) {
    Reply();
    // The first record is split 30 and 46. The gaps are 398 and 450 ms, each under the 500 ms
    // window, though together they exceed it: the wait must restart with every arrival, and a
    // piece must be kept until its record is whole.
    fake.ArriveAt(Ms(2), Part(Hb, 0, 30));
    fake.ArriveAt(Ms(400), Part(Hb, 30, 46));
    fake.ArriveAt(Ms(850), Hrc);
    const ScalesDownload download = Download();
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::Connected);
    ASSERT_EQ(download.scales.size(), 2u);
    const TScaleRecord& hb = download.scales[0];
    EXPECT_EQ(instrument::NameOf(hb), "HB");
    EXPECT_EQ(hb.Decimals, 0);
    EXPECT_EQ(hb.PointCount, 2);
    EXPECT_EQ(hb.HlReadings[1], 300);
    EXPECT_EQ(hb.PointCount2, 2);
    EXPECT_EQ(hb.ScaleReadings[1], 150);
    const TScaleRecord& hrc = download.scales[1];
    EXPECT_EQ(instrument::NameOf(hrc), "HRC");
    EXPECT_EQ(hrc.Decimals, 1);
    EXPECT_EQ(hrc.HlReadings[0], -5);
    EXPECT_EQ(hrc.ScaleReadings[0], 45);
    EXPECT_EQ(BytesOf(download.scales), (std::vector<Bytes>{Hb, Hrc}));
    EXPECT_EQ(download.bytes, 152u);
    EXPECT_EQ(download.end, DataEnd::Silence);
    EXPECT_EQ(Now(), Ms(850 + 500));
    EXPECT_EQ(fake.written, Bytes{instrument::ReadScalesCommand.command});
    EXPECT_EQ(fake.closes, 1);
    // A read that asked for more could take the start of the next record along with the end of
    // this one.
    EXPECT_EQ(fake.largestRead, 76u) << "no read reaches past the record being received";
}

TEST_F(ReadScalesTest, ARecordCutShortBySilenceIsCountedButNotReturned) {
    Reply();
    // One whole record and 40 bytes of the next. The byte totals count both, 76 + 40 = 116, while
    // the record count and the returned scales leave the fragment out.
    fake.ArriveAt(Ms(2), Hb + Part(Hrc, 0, 40));
    const ScalesDownload download = Download();
    EXPECT_EQ(BytesOf(download.scales), std::vector<Bytes>{Hb});
    EXPECT_EQ(download.bytes, 76u + 40u);
    EXPECT_EQ(watch.bytes, 116u);
    EXPECT_EQ(watch.records, 1u);
    EXPECT_EQ(download.end, DataEnd::Silence);
    EXPECT_EQ(fake.closes, 1);
}

TEST_F(ReadScalesTest, NoRecordReturnsNoneOneQuietWindowAfterTheReply) {
    Reply();
    const ScalesDownload download = Download();
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::Connected);
    EXPECT_TRUE(download.scales.empty());
    EXPECT_EQ(download.bytes, 0u);
    EXPECT_EQ(Now(), Ms(1 + 500));
    EXPECT_EQ(fake.closes, 1);
}

TEST_F(ReadScalesTest, NoReplyClosesThePortAndReturnsNothing) {
    // Sent without a reply, and 100 ms after the quiet window has closed, so not one of its bytes
    // may be taken.
    fake.ArriveAt(Ms(600), Hb);
    const ScalesDownload download = Download();
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::NoConnection);
    EXPECT_TRUE(download.scales.empty());
    EXPECT_EQ(fake.delivered, 0u);
    EXPECT_EQ(fake.closes, 1);
}

TEST_F(ReadScalesTest, APortThatWillNotOpenClosesNothing) {
    fake.openError = ENOENT;
    // The reply is scheduled although the port will not open; no reads then means that it was
    // never asked for.
    Reply();
    const ScalesDownload download = Download();
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::PortFailure);
    EXPECT_EQ(fake.reads, 0);
    EXPECT_EQ(fake.closes, 0);
}

TEST_F(ReadScalesTest, MoreThanThirtyTwoScalesAreAllReturned) {
    Reply();
    std::vector<Bytes> sent;
    Bytes stream;
    for (int i = 0; i < 40; ++i) {
        // Names run from S10 to S49, all different, so a lost, repeated or misplaced record shows
        // in the comparison.
        sent.push_back(ScaleBytes("S" + std::to_string(10 + i), 0, {1}, {2}));
        stream = stream + sent.back();
    }
    // The 40 records arrive at once as 3040 bytes, and the reader must find each boundary by
    // length alone.
    fake.ArriveAt(Ms(2), stream);
    const ScalesDownload download = Download();
    EXPECT_EQ(BytesOf(download.scales), sent);
    EXPECT_EQ(instrument::NameOf(download.scales.back()), "S49");
}

// Two scales of one name, counts beyond the 16 slots, a name without its
// terminating zero: what to make of them is the caller's.
TEST_F(ReadScalesTest, RecordsComeAsSentWhateverTheySay) {
    Bytes odd = ScaleBytes("Q", 0, {}, {});
    // Byte 6 holds the first point count and byte 40 the second. Both are set beyond the 16 slots,
    // and 200 also shows that the count is not read as a signed byte, which would give -56.
    odd[6] = 40;
    odd[40] = 200;
    // The last byte of the record, not zero here, must come back as sent.
    odd[75] = 0xEE;
    const Bytes fourLetters = ScaleBytes("ABCD", 7, {1}, {1});
    const Bytes hbAgain = ScaleBytes("HB", 2, {}, {});
    Reply();
    fake.ArriveAt(Ms(2), Hb + odd + fourLetters + hbAgain);
    const ScalesDownload download = Download();
    // The second HB neither replaces the first nor is merged with it, and the odd counts stop
    // neither decoding nor encoding.
    EXPECT_EQ(BytesOf(download.scales), (std::vector<Bytes>{Hb, odd, fourLetters, hbAgain}));
    ASSERT_EQ(download.scales.size(), 4u);
    EXPECT_EQ(download.scales[1].PointCount, 40);
    EXPECT_EQ(download.scales[1].PointCount2, 200);
    EXPECT_EQ(instrument::NameOf(download.scales[2]), "ABCD");
}

}  // namespace
