// SPDX-License-Identifier: GPL-3.0-or-later
// How a scale exchange ended, in the journal's words, for every way the
// tester's conversation can end; and the records as they went over the line.
#include <gtest/gtest.h>

#include <cstring>

#include "archive/ScaleExchange.h"

namespace archive {
namespace {

using instrument::DataEnd;
using instrument::ExchangeOutcome;
using instrument::ExchangeStart;

instrument::TScaleRecord Record(const char* name, int16_t firstReading) {
    instrument::TScaleRecord record{};
    std::strncpy(record.Name, name, sizeof record.Name);
    record.PointCount = 1;
    record.HlReadings[0] = firstReading;
    return record;
}

TEST(ScaleExchangeTest, AWriteEndsInOneWord) {
    const ExchangeStart connected{ExchangeOutcome::Connected};
    const struct {
        ExchangeStart start;
        bool recordWriteFailed;
        const char* outcome;
    } cases[] = {
        {connected, false, "written"},
        {connected, true, "send-failed"},
        {{ExchangeOutcome::PortFailure}, false, "port-unavailable"},
        {{ExchangeOutcome::NoConnection}, false, "no-answer"},
        {{ExchangeOutcome::NoConnection, false, true}, false, "cancelled"},
    };
    const std::vector<instrument::TScaleRecord> record{Record("HB", 200)};
    for (const auto& each : cases) {
        const ScaleExchange exchange =
            WrittenScale(QStringLiteral("COM2"), {each.start, each.recordWriteFailed}, record);
        EXPECT_EQ(exchange.outcome, QLatin1String(each.outcome));
        EXPECT_EQ(exchange.kind, JournalKind::ScaleWritten);
        EXPECT_EQ(exchange.port, QStringLiteral("COM2"));
    }
    EXPECT_EQ(RefusedScale(QStringLiteral("COM1")).outcome, QStringLiteral("refused"));
    EXPECT_TRUE(RefusedScale(QStringLiteral("COM1")).records.isEmpty());
}

TEST(ScaleExchangeTest, AReadEndsInOneWordAndKeepsEveryRecordReceived) {
    const struct {
        ExchangeStart start;
        DataEnd end;
        const char* outcome;
    } cases[] = {
        {{ExchangeOutcome::Connected}, DataEnd::Silence, "read"},
        {{ExchangeOutcome::Connected}, DataEnd::HangUp, "hang-up"},
        {{ExchangeOutcome::Connected}, DataEnd::Cancelled, "cancelled"},
        {{ExchangeOutcome::Connected}, DataEnd::Cap, "too-many"},
        {{ExchangeOutcome::PortFailure}, DataEnd::Silence, "port-unavailable"},
        {{ExchangeOutcome::NoConnection}, DataEnd::Silence, "no-answer"},
    };
    instrument::ScalesDownload download;
    download.scales = {Record("HB", 200), Record("HRC", -3)};
    for (const auto& each : cases) {
        download.start = each.start;
        download.end = each.end;
        EXPECT_EQ(ReadScales(QStringLiteral("COM1"), download).outcome,
                  QLatin1String(each.outcome));
    }
    const QByteArray records = ReadScales(QStringLiteral("COM1"), download).records;
    ASSERT_EQ(records.size(), 2 * 76);
    EXPECT_EQ(records.mid(0, 4), QByteArray("HB\0\0", 4));
    EXPECT_EQ(records.mid(76, 4), QByteArray("HRC\0", 4));
    EXPECT_EQ(records.mid(76 + 8, 2), QByteArray("\xfd\xff", 2));  // -3, little-endian
}

}  // namespace
}  // namespace archive
