// SPDX-License-Identifier: GPL-3.0-or-later
// The archive's record of a download as it came off the line.
#include <gtest/gtest.h>

#include "archive/DownloadShortfall.h"
#include "archive/FromInstrument.h"

namespace {

using archive::DownloadEnd;
using instrument::DataEnd;

// Takes int so that values such as 0xC7 can be listed without a narrowing error, and appends them
// one by one so that zero bytes are kept, where a C string would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Count 2, then "HB" 455 at one decimal and "T" -5 at none.
const std::string TwoRecords =
    Bytes({2, 0, 0, 0, 'H', 'B', 0, 0, 0xC7, 0x01, 1, 'T', 0, 0, 0, 0xFB, 0xFF, 0});

struct EndCase {
    // Also the name of the test instance, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    std::string data;
    DataEnd end;
    DownloadEnd stored;
    size_t results;
    // gtest finds this through the argument's type and prints the label in place of the raw bytes.
    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.label; }
};

class HowItEnded : public ::testing::TestWithParam<EndCase> {};

// Whatever ended the download, the raw bytes are kept in full, including a record that was cut
// off, while results holds the whole records alone. The comparison goes through std::string, which
// counts the zero bytes too.
TEST_P(HowItEnded, IsKeptWithEveryByteAndEveryWholeRecord) {
    const EndCase& c = GetParam();
    instrument::ResultsDownload received;
    received.data = c.data;
    received.end = c.end;
    const archive::Download download = archive::FromInstrument(received, {});
    EXPECT_EQ(download.end, c.stored);
    EXPECT_EQ(download.rawBytes.toStdString(), c.data);
    EXPECT_EQ(download.results.size(), c.results);
}

// The count takes bytes 0 to 3, the first record 4 to 10 and the second 11 to 17. So 15 bytes end
// inside the second record and leave one result, 11 bytes end right after the first, and 2 bytes
// end inside the count. Silence means complete only after whole records: with no bytes at all, not
// even the count has come.
INSTANTIATE_TEST_SUITE_P(
    Ends, HowItEnded,
    ::testing::Values(
        EndCase{"silentAfterWholeRecords", TwoRecords, DataEnd::Silence, DownloadEnd::Complete, 2},
        EndCase{"silentInsideARecord", TwoRecords.substr(0, 15), DataEnd::Silence,
                DownloadEnd::SilentMidRecord, 1},
        EndCase{"silentInsideTheCount", TwoRecords.substr(0, 2), DataEnd::Silence,
                DownloadEnd::SilentMidRecord, 0},
        EndCase{"nothingAfterTheReply", "", DataEnd::Silence, DownloadEnd::SilentMidRecord, 0},
        EndCase{"hangUp", TwoRecords.substr(0, 11), DataEnd::HangUp, DownloadEnd::HangUp, 1},
        EndCase{"cancelled", TwoRecords, DataEnd::Cancelled, DownloadEnd::Cancelled, 2},
        EndCase{"cap", TwoRecords, DataEnd::Cap, DownloadEnd::CapReached, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FromInstrument, EachResultAsTheReportShowsItAndTheTextsAsTyped) {
    instrument::ResultsDownload received;
    received.data = TwoRecords;
    const QDateTime now = QDateTime::currentDateTime();
    // Two times, the port name, the device path and the typed texts go in beside the received
    // data. The description is passed in raw single-byte form and must come back unchanged, not
    // converted to UTF-8.
    const archive::Download download = archive::FromInstrument(
        received, {now, now.toUTC(), "COM2", "/dev/ttyUSB0", {"\xC2\xE0\xEB", "Op", "15.12.2026"}});
    ASSERT_EQ(download.results.size(), 2u);
    // A result keeps its number from 1, the raw value, the decimals and the text as shown. Bytes
    // C7 01, low byte first, are 455, shown as 45.5 at one decimal; FB FF is -5 as a signed 16-bit
    // value.
    EXPECT_EQ(download.results[0], (archive::StoredResult{1, "HB", 455, 1, "45.5"}));
    EXPECT_EQ(download.results[1], (archive::StoredResult{2, "T", -5, 0, "-5"}));
    EXPECT_EQ(download.portName, "COM2");
    EXPECT_EQ(download.devicePath, "/dev/ttyUSB0");
    EXPECT_EQ(download.description, "\xC2\xE0\xEB");
    EXPECT_EQ(download.localTime, now);
    // The typed texts can be taken back out of the stored download in the form the report uses,
    // which shows that storing them loses nothing.
    const results::ReportEdits edits = archive::EditsOf(download);
    EXPECT_EQ(edits.description, "\xC2\xE0\xEB");
    EXPECT_EQ(edits.operatorName, "Op");
    EXPECT_EQ(edits.inspectionDate, "15.12.2026");
}

// What the archive list and the protocol say of a download that brought
// less than announced or was cut short.
TEST(Shortfall, IsSaidWhenTheCountDiffersOrTheDownloadWasCutShort) {
    // Two things bring a text: counts that differ and an end other than complete. In announcedMore
    // the one record is whole, so silence counts as complete and the counts stand alone. In hangUp
    // both counts are 2, yet the lost connection is still told. With two bytes of the count
    // received no number was announced, and a dash takes its place.
    const struct {
        const char* label;
        std::string data;
        DataEnd end;
        std::optional<QString> text;
    } cases[] = {
        {"complete", TwoRecords, DataEnd::Silence, std::nullopt},
        {"announcedMore", Bytes({10, 0, 0, 0, 'H', 'B', 0, 0, 0xC7, 0x01, 1}), DataEnd::Silence,
         QStringLiteral("объявлено прибором: 10, получено: 1")},
        {"silentMidRecord", TwoRecords.substr(0, 14), DataEnd::Silence,
         QStringLiteral("объявлено прибором: 2, получено: 1; связь смолкла посреди записи")},
        {"hangUp", TwoRecords, DataEnd::HangUp,
         QStringLiteral("объявлено прибором: 2, получено: 2; связь с прибором оборвалась")},
        {"cancelled", TwoRecords.substr(0, 11), DataEnd::Cancelled,
         QStringLiteral("объявлено прибором: 2, получено: 1; загрузка отменена")},
        {"cap", TwoRecords, DataEnd::Cap,
         QStringLiteral(
             "объявлено прибором: 2, получено: 2; загрузка остановлена на пределе объёма")},
        {"countCutShort", Bytes({2, 0}), DataEnd::HangUp,
         QStringLiteral("объявлено прибором: —, получено: 0; связь с прибором оборвалась")},
    };
    for (const auto& c : cases) {
        instrument::ResultsDownload received;
        received.data = c.data;
        received.end = c.end;
        const archive::Download download = archive::FromInstrument(received, {});
        // Compares optionals, so a complete download must give no text at all; an empty string
        // would fail.
        EXPECT_EQ(archive::ShortfallText(download), c.text) << c.label;
    }
}

}  // namespace
