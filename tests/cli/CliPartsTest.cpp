// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's parts that need no instrument: dates for the archive
// filter, port names, and the progress line drawn only on a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "cli/ArchiveFilter.h"
#include "cli/Conversation.h"
#include "instrument/PortMap.h"

namespace {

// Checks three parts of the command line without an instrument: reading date texts, choosing a
// port, and drawing progress. Dates run as a table through one parameterized test, while the
// progress test captures what a simulated conversation writes into a memory stream, once as a
// terminal and once not.
struct DateCase {
    const char* text;
    // Moves a bare date to the next midnight, so the day is included up to that instant:
    // "2026-12-31" gives 2027-01-01T00:00:00. A text with a time keeps its instant either way.
    bool wholeDay;
    const char* expected;  // ISO local time; nullptr: not read
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.text;
}

class CliDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(CliDate, IsReadAsItsInstant) {
    const std::optional<QDateTime> read =
        cli::DateOrTime(QString::fromUtf8(GetParam().text), GetParam().wholeDay);
    // Returns early, since there is no instant to compare.
    if (!GetParam().expected) {
        EXPECT_FALSE(read.has_value());
        return;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->toString(Qt::ISODate), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CliDate,
    ::testing::Values(DateCase{"2026-03-14", false, "2026-03-14T00:00:00"},
                      DateCase{"2026-03-14", true, "2026-03-15T00:00:00"},
                      DateCase{"2026-12-31", true, "2027-01-01T00:00:00"},
                      DateCase{"14.03.2026", false, "2026-03-14T00:00:00"},
                      DateCase{"2026-03-14 08:30", true, "2026-03-14T08:30:00"},
                      DateCase{"2026-03-14T08:30:15", false, "2026-03-14T08:30:15"},
                      DateCase{"14.03.2026 08:30:15", false, "2026-03-14T08:30:15"},
                      DateCase{" 2026-03-14 ", false, "2026-03-14T00:00:00"},
                      DateCase{"2026-02-30", false, nullptr}, DateCase{"yesterday", false, nullptr},
                      DateCase{"", false, nullptr}));

TEST(CliPort, ComNamesAreMappedAsTheWindowsMapThemAndPathsTaken) {
    ::setenv("VIRAN3K_COM3", "/dev/ttyUSB7", 1);
    // Lower case is accepted and the name comes back in capitals.
    const auto com3 = cli::ChoosePort("com3");
    ASSERT_TRUE(com3);
    EXPECT_EQ(com3->name, "COM3");
    EXPECT_EQ(com3->device, "/dev/ttyUSB7");
    const auto path = cli::ChoosePort("/dev/ttyACM0");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->shown, "/dev/ttyACM0");
    // A path taken as a port name passes through the mapping unchanged.
    EXPECT_EQ(instrument::DevicePathFor(path->name), "/dev/ttyACM0");
    for (const char* wrong : {"COM5", "COM0", "ttyS0", ""}) EXPECT_FALSE(cli::ChoosePort(wrong));
}

// The conversation's records counted while it runs longer than half a second.
std::string ProgressOf(bool terminal) {
    char buffer[4096] = {};
    // The stream gets one byte less than the zeroed buffer, so the text always ends in a null.
    std::FILE* err = fmemopen(buffer, sizeof buffer - 1, "w");
    cli::Console console{stdout, err, terminal};
    instrument::Watch watch;
    watch.announced = 10;
    cli::Converse(console, watch, QStringLiteral("%1 of %2"), [&] {
        // Eight steps of 100 ms last about 800 ms, past the half second, and stop at 8 of the 10
        // announced.
        for (int i = 1; i <= 8; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            watch.records = static_cast<size_t>(i);
        }
    });
    // Closing flushes the stream; before that the buffer may lack the last text.
    std::fclose(err);
    return buffer;
}

TEST(CliProgress, IsDrawnOnATerminalOnlyAndEndsWithTheLastCount) {
    const std::string drawn = ProgressOf(true);
    EXPECT_NE(drawn.find("\r8 of 10"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.back(), '\n');
    EXPECT_EQ(ProgressOf(false), "");
}

}  // namespace
