// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/scales/fuzz/ScaleInvariants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scales/ScaleFileText.h"
#include "text/VisibleText.h"

namespace scales_fuzz {

namespace {

// Aborting makes the fuzzer stop and keep the input that failed, and unlike assert it also works
// in builds with NDEBUG.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "scale invariant broken: %s\n", what);
    std::abort();
}

// The count is taken as a signed byte before clamping: 20 becomes 16, while 200 is -56 and becomes
// 0.
int Limited(uint8_t count) {
    return std::clamp<int>(static_cast<int8_t>(count), 0, instrument::MaxPoints);
}

}  // namespace

void CheckParsedRecord(const instrument::TScaleRecord& record) {
    Require(record.Name[3] == 0, "name keeps its terminating zero");
    Require(
        record.PointCount <= instrument::MaxPoints && record.PointCount2 <= instrument::MaxPoints,
        "counts 0..16");
    Require(record.Reserved1 == 0 && record.Reserved2 == 0 && record.Reserved3 == 0 &&
                record.Reserved4[0] == 0 && record.Reserved4[1] == 0,
            "reserved bytes zero");
    // The counts were checked above, so the index stays inside both arrays. Both lists are
    // measured against the first count; with 16 points nothing is left to check.
    for (int i = record.PointCount; i < instrument::MaxPoints; ++i)
        Require(record.HlReadings[i] == 0 && record.ScaleReadings[i] == 0,
                "slots beyond the count zero");
}

void CheckFormattedRecordReadsBack(const instrument::TScaleRecord& record) {
    const std::string text = scales::FormatScaleText(record);
    Require(text.size() <= 271, "text within 4 + 3 * 3 + 2 * 16 * 8 + 2 bytes");

    // Control bytes are written as '?', so every file reads back.
    const std::string name = text::VisibleName(instrument::NameOf(record));
    // The sum is cut to one byte: decimals 2 gives '2', and 0xFF gives 0x12F, so 0x2F, which is
    // '/'. 0xDA would give a line feed, which is expected as '?'.
    const char decimals =
        text::VisibleName(std::string(1, static_cast<char>(record.Decimals + '0')))[0];

    // Left without an initializer, so the values CheckParsedRecord demands have to come from
    // ParseScaleText.
    instrument::TScaleRecord read;
    scales::ParseScaleText(read, text, nullptr);
    CheckParsedRecord(read);
    // A parsed name keeps its fourth byte zero, so of a four-byte name "ABCD" only "ABC" can come
    // back.
    Require(instrument::NameOf(read) == std::string_view(name).substr(0, 3), "name");
    Require(read.Decimals == static_cast<uint8_t>(decimals), "decimals");
    const int count = Limited(record.PointCount);
    const int count2 = Limited(record.PointCount2);
    Require(read.PointCount == count && read.PointCount2 == count2, "counts");
    for (int i = 0; i < count; ++i)
        Require(read.HlReadings[i] == record.HlReadings[i], "HL readings");
    // With counts 2 and 5 only two scale readings can return, because slots from the first count
    // on must be zero in a parsed record.
    for (int i = 0; i < std::min(count, count2); ++i)
        Require(read.ScaleReadings[i] == record.ScaleReadings[i], "scale readings");
}

}  // namespace scales_fuzz
