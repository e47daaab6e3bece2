// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ScaleExchange.h"

#include <optional>

namespace archive {

namespace {

// How the exchange ended when it never reached its data phase.
std::optional<QString> Unstarted(const instrument::ExchangeStart& start) {
    // Cancellation is tested before the outcome, so a start the operator stopped is recorded as
    // cancelled whatever outcome it also holds.
    if (start.cancelled) return QString::fromLatin1(exchange_outcome::Cancelled);
    switch (start.outcome) {
        case instrument::ExchangeOutcome::PortFailure:
            return QString::fromLatin1(exchange_outcome::PortUnavailable);
        case instrument::ExchangeOutcome::NoConnection:
            return QString::fromLatin1(exchange_outcome::NoAnswer);
        case instrument::ExchangeOutcome::Connected:
            // An empty result says the data phase was reached; the callers then fill in their own
            // word with value_or.
            return std::nullopt;
    }
    return std::nullopt;
}

// A download normally ends in silence, so only the byte count tells a complete one from a broken
// one. With 76-byte records, 152 bytes are two whole scales, while 160 leave 8 bytes of a third.
// Zero bytes count as whole.
bool SilentInsideRecord(const instrument::ScalesDownload& download) {
    return download.end == instrument::DataEnd::Silence &&
           download.bytes % sizeof(instrument::TScaleRecord) != 0;
}

const char* DataOutcome(const instrument::ScalesDownload& download) {
    switch (download.end) {
        case instrument::DataEnd::Silence:
            return SilentInsideRecord(download) ? exchange_outcome::SilentMidRecord
                                                : exchange_outcome::Read;
        case instrument::DataEnd::HangUp:
            return exchange_outcome::HangUp;
        case instrument::DataEnd::Cancelled:
            return exchange_outcome::Cancelled;
        case instrument::DataEnd::Cap:
            return exchange_outcome::TooMany;
    }
    return exchange_outcome::Read;
}

}  // namespace

QByteArray RecordBytes(const std::vector<instrument::TScaleRecord>& records) {
    QByteArray bytes;
    for (const instrument::TScaleRecord& record : records) {
        // The bytes are encoded again from the parsed record, so the result holds whole records
        // only.
        const auto encoded = instrument::EncodeScaleRecord(record);
        bytes.append(reinterpret_cast<const char*>(encoded.data()),
                     static_cast<qsizetype>(encoded.size()));
    }
    return bytes;
}

ScaleExchange WrittenScale(const QString& port, const instrument::ScaleWrite& write,
                           const std::vector<instrument::TScaleRecord>& record) {
    // The start is judged first: recordWriteFailed decides the word only when the exchange got as
    // far as sending the record.
    const QString outcome =
        Unstarted(write.start)
            .value_or(QString::fromLatin1(write.recordWriteFailed ? exchange_outcome::SendFailed
                                                                  : exchange_outcome::Written));
    return {JournalKind::ScaleWritten, port, outcome, RecordBytes(record)};
}

ScaleExchange RefusedScale(const QString& port) {
    // The records stay empty because no record was composed; the outcome alone tells what
    // happened.
    return {JournalKind::ScaleWritten, port, QString::fromLatin1(exchange_outcome::Refused), {}};
}

ScaleExchange ReadScales(const QString& port, const instrument::ScalesDownload& download) {
    const QString outcome =
        Unstarted(download.start).value_or(QString::fromLatin1(DataOutcome(download)));
    // The scales that did arrive are kept even when the outcome says the download ended early.
    return {JournalKind::ScalesRead, port, outcome, RecordBytes(download.scales)};
}

bool CutShort(const instrument::ScalesDownload& download) {
    // Silence is the only end that can be complete, and then only on a record boundary. This looks
    // at the data phase alone and does not consult download.start.
    return download.end != instrument::DataEnd::Silence || SilentInsideRecord(download);
}

}  // namespace archive
