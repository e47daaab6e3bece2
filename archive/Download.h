// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One results download as the archive keeps it: what the instrument sent,
// byte for byte, what the inspector typed around it, and the results as the
// report showed them. Texts are Windows-1251 bytes, as they were typed and
// as the instrument sent them; they are decoded only for display.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/ProtocolNumber.h"
#include "archive/TestConditions.h"
#include "archive/TestObject.h"
#include "archive/Tolerance.h"

namespace archive {

using DownloadId = qint64;  // the type Qt binds to SQL INTEGER

// How the line ended the download. Only a line that fell silent after whole
// records gives a complete download; everything else is kept too, because a
// cut-short download still holds the measurements that did arrive.
enum class DownloadEnd {
    Complete,         // silent after whole records
    SilentMidRecord,  // silent inside a record: the last bytes are a partial record
    HangUp,           // the port went away
    Cancelled,        // the inspector stopped it
    CapReached,       // more bytes than the program accepts in one download
    Unknown,          // the archive holds an ending this program has no word for
};

struct StoredResult {
    int32_t number = 0;     // 1-based, in the order the instrument sent them
    std::string scaleName;  // Windows-1251, up to four bytes
    int16_t reading = 0;    // in units of the last digit shown
    uint8_t decimals = 0;   // digits after the point: 455 with 1 is 45.5
    std::string valueText;  // the value as the report showed it ("45.5")

    bool operator==(const StoredResult&) const = default;
};

struct Download {
    std::optional<DownloadId> id;  // set once the archive holds it; each archive has its own

    // Set when the download is first stored: an identity no download of any
    // station shares, and the station it was made on.
    QString uuid;
    QString station;

    // The same instant twice: the wall clock the inspector saw (with its
    // offset, so a later change of time zone does not move it) and UTC,
    // which orders and filters the archive.
    QDateTime localTime;
    QDateTime utcTime;

    std::string portName;    // "COM1"
    std::string devicePath;  // the device the port name led to

    // As typed, Windows-1251.
    std::string description;
    std::string operatorName;
    std::string inspectionDate;

    // Everything after the instrument's reply byte: the 4 count bytes and the
    // 7-byte records, including a partial record the line broke off in.
    QByteArray rawBytes;
    DownloadEnd end = DownloadEnd::Complete;

    std::vector<StoredResult> results;

    // What was inspected, when the inspector named it.
    std::optional<TestObject> object;
    // The limits the download is judged by: those in force for its object
    // (or, without one, for its scale names) when it was stored, or those
    // set for it later on purpose. Only its own scales have entries.
    ToleranceTable limits;
    // How it was tested: what the inspector stated, completed from the
    // object's defaults when it was stored, or set for it later on purpose.
    TestConditions conditions;
    // The login name of who stored it; empty for downloads stored before
    // the archive kept it.
    QString storedBy;
    // A check of the tester on this reference block (its id), not a batch
    // of any object; empty: a batch.
    std::string checkBlock;
    // The number of its inspection protocol, once one was issued; read
    // from the archive, never stored with the download.
    std::optional<ProtocolNumber> protocolNumber;
};

}  // namespace archive
