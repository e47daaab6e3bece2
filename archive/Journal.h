// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive's journal: every change to a stored download after it was
// stored, every check of a tester on a reference block and every block
// registered, and every scale written into the tester or read from it, with
// who, when and where. Entries are only ever added; each has an identity
// of its own so that it reaches the lab's server exactly once.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "archive/ProtocolNumber.h"

namespace archive {

enum class JournalKind {
    ObjectSet,       // a download's object changed
    LimitsSet,       // a download's own limits set on purpose
    ProtocolIssued,  // an inspection protocol issued (or reissued)
    Deleted,         // a download taken out of the list, with a reason
    Restored,        // a deleted download back in the list
    ScaleWritten,    // a scale written into the tester
    ScalesRead,      // the tester's scales read
    ConditionsSet,   // a download's test conditions changed
    BlockSaved,      // a reference block registered or replaced
    CheckMade,       // a check of a tester on a reference block stored
    Unknown,         // the archive holds a kind this program has no word for
};

// The download an entry concerns, as the archive list names it.
struct JournalDownload {
    QDateTime localTime{};
    std::string description{};  // Windows-1251, as typed
    std::optional<ProtocolNumber> protocolNumber{};
    int protocolRevision = 1;
    QDateTime protocolIssued{};  // when its number was first given

    bool operator==(const JournalDownload&) const = default;
};

struct JournalEntry {
    qint64 id = 0;  // this archive's own number; the uuid is everyone's
    QString uuid{};
    QDateTime utcTime{};
    QString who{};  // the login name
    QString station{};
    JournalKind kind = JournalKind::ObjectSet;
    QString downloadUuid{};  // the download concerned; empty for scale exchanges
    QString before{};        // JSON text; empty when nothing was there
    QString after{};
    QString reason{};      // why a download was deleted
    QString port{};        // a scale exchange's port
    QString outcome{};     // how a scale exchange ended, in words
    QByteArray records{};  // the 76-byte scale records exchanged, one after another
    // Read with the entry when this archive holds the download; never stored.
    std::optional<JournalDownload> download{};
};

struct JournalFilter {
    QString downloadUuid{};             // empty: every download and none
    std::optional<JournalKind> kind{};  // none: every kind
    // Of the download with this protocol only; without a prefix, the
    // sequence under any prefix.
    std::optional<ProtocolNumber> protocol{};
};

}  // namespace archive
