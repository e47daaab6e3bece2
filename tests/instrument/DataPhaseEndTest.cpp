// SPDX-License-Identifier: GPL-3.0-or-later
// How a download's data phase ends, the same for results and for scales:
// the device going away, the operator stopping it, or a line that goes on
// sending past anything an instrument holds. The Watch shows how far it got.
#include <gtest/gtest.h>

#include <algorithm>

#include "instrument/Instrument.h"
#include "instrument/ResultRecord.h"
#include "tests/instrument/InstrumentBytes.h"
#include "tests/instrument/OnFakeLine.h"

namespace {

using instrument::DataEnd;
using instrument::ExchangeOutcome;
using instrument::operator+;
using Bytes = std::vector<uint8_t>;
using Ms = std::chrono::milliseconds;

// One shape for both kinds of download, so the same expectations serve results and scales. `bytes`
// also counts the head and a record cut short, neither of which shows up in `records`.
struct Received {
    instrument::ExchangeStart start;
    DataEnd end = DataEnd::Silence;
    size_t bytes = 0;            // every data byte
    std::vector<Bytes> records;  // the complete records
};

// What sets one kind of download apart from the other. The tests build the line's traffic from
// `head` and `record`, then call `run` and compare what comes back with the bytes they sent.
struct Download {
    const char* name;
    instrument::Command command;
    Bytes (*head)(size_t records);  // what comes ahead of the records
    Bytes (*record)(size_t index);
    size_t cap;
    Received (*run)(instrument::Instrument& tester, instrument::Watch& watch);
    bool announces;  // whether the head gives the count the Watch shows
};

// Cuts the raw data into 7-byte records after the count ahead of them. A tail shorter than 7 bytes
// makes no record: 28 bytes give records at 4, 11 and 18, and the 3 bytes from 25 on are only
// counted.
Received Results(instrument::Instrument& tester, instrument::Watch& watch) {
    const instrument::ResultsDownload download = tester.ReadResults("COM1", &watch);
    Received got{download.start, download.end, download.data.size(), {}};
    const Bytes data(download.data.begin(), download.data.end());
    for (size_t at = instrument::CountSize; at + 7 <= data.size(); at += 7)
        got.records.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(at),
                                 data.begin() + static_cast<std::ptrdiff_t>(at + 7));
    return got;
}

// The scales come back decoded, so each is encoded again to be compared with the bytes that were
// sent. The byte count is taken from the download, since a partial scale has no entry in `scales`.
Received Scales(instrument::Instrument& tester, instrument::Watch& watch) {
    const instrument::ScalesDownload download = tester.ReadScales("COM1", &watch);
    Received got{download.start, download.end, download.bytes, {}};
    for (const instrument::TScaleRecord& scale : download.scales) {
        const auto bytes = instrument::EncodeScaleRecord(scale);
        got.records.emplace_back(bytes.begin(), bytes.end());
    }
    return got;
}

const Download Downloads[] = {
    {"Results", instrument::ResultsCommand,
     [](size_t records) { return instrument::Count(static_cast<int32_t>(records)); },
     [](size_t index) { return instrument::Record("HB", static_cast<int16_t>(index), 0); },
     instrument::ResultsCap, Results, true},
    {"Scales", instrument::ReadScalesCommand, [](size_t) { return Bytes{}; },
     [](size_t index) {
         // The modulo keeps the name within its four bytes, and the HL reading carries the index
         // itself, so that scales with the same name still differ: 7 and 1007 are both "S7" but
         // read 7 and 1007.
         return instrument::ScaleBytes("S" + std::to_string(index % 1000), 0,
                                       {static_cast<int16_t>(index)}, {1});
     },
     instrument::ScalesCap, Scales, false},
};

// Takes the parameter through WithParamInterface because OnFakeLine is already a gtest Test;
// TestWithParam would bring in a second one.
class DataPhase : public OnFakeLine, public ::testing::WithParamInterface<Download> {
protected:
    const Download& download = GetParam();

    // The single byte that answers the command. It is no part of the data, hence the `1 +`
    // wherever a test compares `fake.delivered` with the data bytes.
    Bytes Reply() const { return {download.command.reply}; }
    std::vector<Bytes> Records(size_t count) const {
        std::vector<Bytes> records;
        for (size_t i = 0; i < count; ++i) records.push_back(download.record(i));
        return records;
    }
    static Bytes Joined(const std::vector<Bytes>& records) {
        Bytes all;
        for (const Bytes& record : records) all.insert(all.end(), record.begin(), record.end());
        return all;
    }
    Received Run() { return download.run(tester, watch); }
    // What the Watch should show as announced: the head's count, or -1 for a download without one,
    // which is also what it shows before anything has arrived.
    int64_t Announced(size_t records) const {
        return download.announces ? static_cast<int64_t>(records) : -1;
    }

    instrument::Watch watch;
};

// A hang-up ends the download at once, with everything that came before it
// and a single line about the failed read.
TEST_P(DataPhase, AHangUpEndsItAtOnceWithWhatArrived) {
    const std::vector<Bytes> records = Records(5);
    const Bytes head = download.head(5);
    // Three bytes are less than a record of either kind, so the hang-up falls inside the fourth
    // record.
    const Bytes half(records[3].begin(), records[3].begin() + 3);
    fake.ArriveAt(Ms(1), Reply() + head + Joined({records[0], records[1], records[2]}) + half);
    // Due only after the hang-up at 150 ms, so none of this may turn up in the result.
    fake.ArriveAt(Ms(400), Bytes(records[3].begin() + 3, records[3].end()) + records[4]);
    fake.hangUpAt = Ms(150);

    const Received got = Run();
    EXPECT_EQ(got.start.outcome, ExchangeOutcome::Connected);
    EXPECT_EQ(got.end, DataEnd::HangUp);
    // The clock stands at the hang-up itself: no wait for silence was added after it.
    EXPECT_EQ(Now(), Ms(150));
    EXPECT_EQ(got.records, (std::vector<Bytes>{records[0], records[1], records[2]}));
    // The cut record's 3 bytes count here though it is missing from `records`: 4 + 21 + 3 = 28 for
    // results, 0 + 228 + 3 = 231 for scales.
    EXPECT_EQ(got.bytes, head.size() + 3 * records[0].size() + 3);
    EXPECT_EQ(fake.failedReads, 1);
    EXPECT_EQ(LinesReading("INVALID_ReadFile!"), 1u);
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(watch.records, 3u);
    EXPECT_EQ(watch.bytes, got.bytes);
    EXPECT_EQ(watch.announced, Announced(5));
}

// The operator's cancel keeps what came before it; nothing after it is read.
TEST_P(DataPhase, ACancelEndsItKeepingWhatArrived) {
    const std::vector<Bytes> records = Records(3);
    const Bytes head = download.head(3);
    fake.ArriveAt(Ms(1), Reply() + head + records[0] + records[1]);
    fake.ArriveAt(Ms(300), records[2]);
    // Set from the fake clock while the download is waiting between the arrivals at 1 ms and 300
    // ms.
    fake.At(Ms(150), [this] { watch.cancel = true; });

    const Received got = Run();
    EXPECT_EQ(got.start.outcome, ExchangeOutcome::Connected);
    // The exchange had already started when the cancel came, so it is the data phase that reports
    // it, not the start.
    EXPECT_FALSE(got.start.cancelled);
    EXPECT_EQ(got.end, DataEnd::Cancelled);
    // Only an upper bound: the download must notice the cancel before the third record is due, not
    // at an exact moment.
    EXPECT_LT(Now(), Ms(300));
    EXPECT_EQ(got.records, (std::vector<Bytes>{records[0], records[1]}));
    EXPECT_EQ(got.bytes, head.size() + 2 * records[0].size());
    EXPECT_EQ(fake.delivered, 1 + got.bytes);
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(watch.records, 2u);
}

// A line that keeps sending is read up to the cap and not a byte further,
// without waiting for a silence that would never come.
TEST_P(DataPhase, ALineThatKeepsSendingStopsAtTheCap) {
    // Three records more than the cap, so there is still input waiting when the download has to
    // stop.
    const std::vector<Bytes> records = Records(download.cap + 3);
    const Bytes head = download.head(records.size());
    fake.ArriveAt(Ms(1), Reply() + head + Joined(records));

    const Received got = Run();
    EXPECT_EQ(got.end, DataEnd::Cap);
    // An assertion that stops the test, because the comparison below walks `records` for as many
    // entries as were received.
    ASSERT_EQ(got.records.size(), download.cap);
    EXPECT_TRUE(std::equal(got.records.begin(), got.records.end(), records.begin()));
    EXPECT_EQ(got.bytes, head.size() + download.cap * records[0].size());
    EXPECT_EQ(fake.delivered, 1 + got.bytes) << "read past the cap";
    EXPECT_LE(fake.largestRead, records[0].size());
    // Everything arrived at 1 ms, so a clock still at 1 ms proves that no wait followed the last
    // record.
    EXPECT_EQ(Now(), Ms(1));
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(watch.records, download.cap);
    EXPECT_EQ(watch.bytes, got.bytes);
}

// One look at the Watch, copied out because the Watch itself goes on changing.
struct Progress {
    size_t records;
    int64_t announced;
    size_t bytes;
    bool operator==(const Progress&) const = default;
    // gtest finds this by argument lookup and uses it to print the looks when a comparison fails.
    friend void PrintTo(const Progress& p, std::ostream* out) {
        *out << p.records << " records of " << p.announced << ", " << p.bytes << " bytes";
    }
};

// What a progress display sees while records come 300 ms apart.
TEST_P(DataPhase, TheWatchFollowsTheDownloadAsItGoes) {
    const std::vector<Bytes> records = Records(5);
    const Bytes head = download.head(5);
    const size_t size = records[0].size();
    fake.ArriveAt(Ms(1), Reply() + head + records[0]);
    // Arrivals at 1, 301, 601, 901 and 1201 ms. The looks at 450 and 800 ms fall between them,
    // after two and three records.
    for (size_t i = 1; i < 5; ++i) fake.ArriveAt(Ms(1 + 300 * static_cast<int>(i)), records[i]);
    std::vector<Progress> seen;
    const auto look = [this, &seen] {
        seen.push_back({watch.records, watch.announced, watch.bytes});
    };
    fake.At(Ms(0), look);
    fake.At(Ms(450), look);
    fake.At(Ms(800), look);

    const Received got = Run();
    EXPECT_EQ(got.end, DataEnd::Silence);
    EXPECT_EQ(got.records, records);
    // A last look once the download is over, when the Watch must hold the final figures.
    look();
    EXPECT_EQ(seen, (std::vector<Progress>{{0, -1, 0},
                                           {2, Announced(5), head.size() + 2 * size},
                                           {3, Announced(5), head.size() + 3 * size},
                                           {5, Announced(5), head.size() + 5 * size}}));
}

// Runs every DataPhase test once for each entry in `Downloads`. The entry's name becomes part of
// the test's name, so it must be unique and made of characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Instrument, DataPhase, ::testing::ValuesIn(Downloads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
