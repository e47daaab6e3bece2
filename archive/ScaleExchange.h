// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scale exchanged with the tester as the journal keeps it: which way, the
// 76-byte records, the port and how it ended. How it ended is a short word
// that stays the same in every language and release, so that scripts and
// the lab's server can count on it; the windows put it into sentences.
#include <QByteArray>
#include <QString>
#include <vector>

#include "archive/Journal.h"
#include "instrument/Instrument.h"
#include "instrument/ScaleRecord.h"

namespace archive {

namespace exchange_outcome {
inline constexpr char Written[] = "written";  // the record went out whole
inline constexpr char Read[] = "read";        // every scale came, the tester fell silent
inline constexpr char PortUnavailable[] = "port-unavailable";  // no port, or it did not open
inline constexpr char NoAnswer[] = "no-answer";      // the tester did not reply to the command
inline constexpr char Cancelled[] = "cancelled";     // the operator stopped it
inline constexpr char SendFailed[] = "send-failed";  // the record did not go out whole
inline constexpr char HangUp[] = "hang-up";          // the device went away while reading
inline constexpr char TooMany[] = "too-many";        // more scales than a tester holds
// The tester fell silent inside a scale.
inline constexpr char SilentMidRecord[] = "silent-mid-record";
// The tester answered, but the scale was refused before a byte of it went out.
inline constexpr char Refused[] = "refused";
}  // namespace exchange_outcome

struct ScaleExchange {
    JournalKind kind = JournalKind::ScaleWritten;
    QString port{};
    QString outcome{};
    QByteArray records{};  // one 76-byte record after another
};

// The records' bytes, one after another, as they went over the line.
QByteArray RecordBytes(const std::vector<instrument::TScaleRecord>& records);

// A write: the record only when it was composed (the tester answered).
ScaleExchange WrittenScale(const QString& port, const instrument::ScaleWrite& write,
                           const std::vector<instrument::TScaleRecord>& record);
// A write the tester answered whose record could not be composed.
ScaleExchange RefusedScale(const QString& port);
ScaleExchange ReadScales(const QString& port, const instrument::ScalesDownload& download);

// A reading of scales that ended before the tester had sent them all: cut
// inside a scale, the device gone, stopped, or at the limit.
bool CutShort(const instrument::ScalesDownload& download);

}  // namespace archive
