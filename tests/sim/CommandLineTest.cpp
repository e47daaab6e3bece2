// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sim/CommandLine.h"
#include "sim/DemoMemory.h"
#include "tests/sim/SimFixture.h"
#include "tests/support/TempFolder.h"

namespace simtest {
namespace {

using Args = std::vector<std::string>;

// The option is the text that follows "--fault", with its value after "=" where it takes one.
struct FaultCase {
    const char* option;
    sim::Faults expected;
};

// The whole Faults value is compared, so a switch that also disturbed another field would fail
// here.
TEST(CommandLine, EveryFaultHasItsSwitch) {
    // "wrong-reply" works without a value and then means '?'. Numbers may be decimal or
    // hexadecimal, so "count=0x10" is 16. Zero is a value like others, as in "count-bytes=0" and
    // "hang-up-after=0".
    const FaultCase cases[] = {
        {"no-reply", FaultsWith([](auto& f) { f.noReply = true; })},
        {"echo", FaultsWith([](auto& f) { f.echoCommand = true; })},
        {"wrong-reply", FaultsWith([](auto& f) { f.wrongReply = uint8_t{'?'}; })},
        {"wrong-reply=0x5C", FaultsWith([](auto& f) { f.wrongReply = uint8_t{0x5C}; })},
        {"wrong-reply=0", FaultsWith([](auto& f) { f.wrongReply = uint8_t{0}; })},
        {"reply-delay=250", FaultsWith([](auto& f) { f.replyDelayMs = 250; })},
        {"byte-pause=30", FaultsWith([](auto& f) { f.bytePauseMs = 30; })},
        {"count=-7", FaultsWith([](auto& f) { f.countOverride = -7; })},
        {"count=0x10", FaultsWith([](auto& f) { f.countOverride = 16; })},
        {"count-bytes=3", FaultsWith([](auto& f) { f.countBytes = 3u; })},
        {"count-bytes=0", FaultsWith([](auto& f) { f.countBytes = 0u; })},
        {"silence-after=18", FaultsWith([](auto& f) { f.silenceAfter = std::size_t{18}; })},
        {"hang-up-after=0", FaultsWith([](auto& f) { f.hangUpAfter = std::size_t{0}; })},
        {"decimals=3", FaultsWith([](auto& f) { f.decimalsOverride = uint8_t{3}; })},
        {"decimals=0xFF", FaultsWith([](auto& f) { f.decimalsOverride = uint8_t{0xFF}; })},
        {"name=410A4200", FaultsWith([](auto& f) {
             // Eight hex digits make the four bytes in the order written, including a line feed,
             // which could not be typed easily as text.
             f.nameOverride = std::array<uint8_t, 4>{0x41, 0x0A, 0x42, 0x00};
         })},
        {"name=00ff7F0d", FaultsWith([](auto& f) {
             // Upper and lower case digits may be mixed, and a zero in front does not end the
             // name.
             f.nameOverride = std::array<uint8_t, 4>{0x00, 0xFF, 0x7F, 0x0D};
         })},
        {"record-pause=120", FaultsWith([](auto& f) { f.recordPauseMs = 120; })},
        {"endless", FaultsWith([](auto& f) { f.endless = true; })},
        {"stale=3", FaultsWith([](auto& f) { f.staleBytes = 3; })},
        {"stale=4096", FaultsWith([](auto& f) { f.staleBytes = 4096; })},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_EQ(sim::ParseCommandLine({"--fault", c.option}).faults, c.expected);
    }
}

TEST(CommandLine, RefusesFaultsItDoesNotKnowOrCannotTake) {
    // Several values lie one step past a limit: 256 for a byte, 4097 for stale bytes, 2147483648
    // for a 32-bit signed count. A switch without a value refuses even a bare "=". The names
    // "0x410A42", "-1000000" and "410A 420" are eight characters long, so checking the length
    // alone would let them through; each character has to be a hex digit.
    for (const char* option : {"nope",
                               "",
                               "echo=1",
                               "no-reply=",
                               "reply-delay",
                               "reply-delay=",
                               "reply-delay=-1",
                               "count-bytes=4",
                               "wrong-reply=256",
                               "wrong-reply=0x",
                               "decimals=x",
                               "count=2147483648",
                               "silence-after=1.5",
                               "endless=1",
                               "record-pause",
                               "record-pause=x",
                               "stale",
                               "stale=-1",
                               "stale=4097",
                               "name",
                               "name=",
                               "name=410A42",
                               "name=410A4200FF",
                               "name=GG0A4200",
                               "name=0x410A42",
                               "name=-1000000",
                               "name=410A 420"}) {
        // Names the failing option in the output, since all of them share one assertion.
        SCOPED_TRACE(option);
        EXPECT_THROW(sim::ParseCommandLine({"--fault", option}), sim::UsageError);
    }
}

// A second "--fault" must add to the first one's setting rather than start again from an empty
// set.
TEST(CommandLine, FaultsAddUp) {
    const sim::Options options =
        sim::ParseCommandLine({"--fault", "reply-delay=5", "--fault", "decimals=7"});
    EXPECT_EQ(options.faults, FaultsWith([](auto& f) {
                  f.replyDelayMs = 5;
                  f.decimalsOverride = 7;
              }));
}

TEST(CommandLine, ReadsMemoryLineAndLinkOptions) {
    // An empty command line is valid and yields the defaults; the rate is 1920 unless an option
    // changes it.
    const sim::Options plain = sim::ParseCommandLine({});
    EXPECT_EQ(plain.rate, 1920u);
    EXPECT_FALSE(plain.help);
    EXPECT_FALSE(plain.resultsFile);
    EXPECT_TRUE(plain.scaleFiles.empty());

    // "--scales" takes file names up to the next option and may be given again, in which case the
    // names are appended in order: a.sc and b.sc, then c.sc.
    const sim::Options options =
        sim::ParseCommandLine({"--demo", "--results", "r.txt", "--scales", "a.sc", "b.sc", "--rate",
                               "960", "--scales", "c.sc", "--link", "/tmp/x"});
    EXPECT_EQ(options.resultsFile, "r.txt");
    EXPECT_EQ(options.scaleFiles, (Args{"a.sc", "b.sc", "c.sc"}));
    EXPECT_EQ(options.rate, 960u);
    EXPECT_EQ(options.link, "/tmp/x");
    EXPECT_FALSE(options.tcpPort);
    EXPECT_EQ(sim::ParseCommandLine({"--tcp", "4001"}).tcpPort, 4001);
    // Port 0 is accepted like any other number.
    EXPECT_EQ(sim::ParseCommandLine({"--tcp", "0"}).tcpPort, 0);

    // "--fast" is another way to write "--rate 0".
    EXPECT_EQ(sim::ParseCommandLine({"--fast"}).rate, 0u);
    EXPECT_EQ(sim::ParseCommandLine({"--rate", "0"}).rate, 0u);
    EXPECT_TRUE(sim::ParseCommandLine({"--help"}).help);
    EXPECT_TRUE(sim::ParseCommandLine({"-h"}).help);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    // In "--scales --fast" the second word counts as an option, which leaves "--scales" without a
    // file. "file.txt" is refused because no option comes before it, and 65536 is one above the
    // highest 16-bit port number.
    const Args cases[] = {{"--results"},    {"--scales"},       {"--scales", "--fast"},
                          {"--rate"},       {"--rate", "fast"}, {"--rate", "1000001"},
                          {"--fault"},      {"--link"},         {"--bogus"},
                          {"file.txt"},     {"--tcp"},          {"--tcp", "65536"},
                          {"--tcp", "http"}};
    for (const Args& args : cases) {
        // front() needs a non-empty list, so an empty command line cannot be added to these cases.
        SCOPED_TRACE(args.front());
        EXPECT_THROW(sim::ParseCommandLine(args), sim::UsageError);
    }
}

TEST(CommandLine, MemoryIsTheDemoUnlessFilesReplaceAPart) {
    // The folder must outlive the MemoryFor calls below, which need the files in it.
    const TempFolder dir;
    const std::string results = dir.Put("r.txt", "HB 300 0\n").toStdString();
    // The lines are the name, the decimals, the first count with its readings, then the second
    // count with its readings: 200 and 300 against 90 and 150.
    const std::string hb =
        dir.Put("hb.sc", "HB\r\n1\r\n2\r\n200\r\n300\r\n2\r\n90\r\n150\r\n").toStdString();
    // The same name with other decimals and no points, so it is plain from the result which of the
    // two HB files won.
    const std::string hbAgain = dir.Put("hb2.sc", "HB\r\n0\r\n0\r\n0\r\n").toStdString();
    const std::string hv = dir.Put("hv.sc", "HV\r\n0\r\n1\r\n500\r\n1\r\n184\r\n").toStdString();
    const sim::Memory demo = sim::DemoMemory();

    const sim::Memory byDefault = sim::MemoryFor(sim::ParseCommandLine({}));
    EXPECT_EQ(byDefault.results, demo.results);
    EXPECT_EQ(byDefault.scales, demo.scales);

    // Only the results come from the file; "HB 300 0" is name, reading and decimals. The scales
    // stay those of the demo.
    const sim::Memory withResults = sim::MemoryFor(sim::ParseCommandLine({"--results", results}));
    EXPECT_EQ(withResults.results, (std::vector<sim::Measurement>{{"HB", 300, 0}}));
    EXPECT_EQ(withResults.scales, demo.scales);

    // HB is given first and last with HV between them. Had the last file been appended after
    // removing the first, HV would come before HB and the comparison would fail.
    const sim::Memory withScales =
        sim::MemoryFor(sim::ParseCommandLine({"--scales", hbAgain, hv, "--scales", hb}));
    EXPECT_EQ(withScales.results, demo.results);
    EXPECT_EQ(withScales.scales, SmallScales());  // the later HB replaced the earlier one in place

    // The EXPECT_THROW covers both parsing and loading, so it does not tell which of the two
    // reports the unreadable file.
    EXPECT_THROW(
        sim::MemoryFor(sim::ParseCommandLine({"--results", dir.File("none.txt").toStdString()})),
        std::runtime_error);
    EXPECT_THROW(
        sim::MemoryFor(sim::ParseCommandLine({"--scales", dir.File("none.sc").toStdString()})),
        std::runtime_error);
}

TEST(CommandLine, HelpNamesEveryOptionAndFault) {
    const std::string help = sim::HelpText();
    // This is a plain substring search, so "count=" carries its equals sign; a bare "count" would
    // already be found in "count-bytes". A new option or fault has to be added to this list by
    // hand.
    for (const char* word :
         {"--demo",        "--results",     "--scales",   "--rate",   "--fast",
          "--fault",       "--link",        "--tcp",      "no-reply", "echo",
          "wrong-reply",   "reply-delay",   "byte-pause", "count=",   "count-bytes",
          "silence-after", "hang-up-after", "decimals",   "name=",    "record-pause=",
          "endless",       "stale="}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace simtest
