// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Протокол контроля твёрдости": the document a lab signs for one stored
// download. Its header names the lab and the protocol's number; then what
// was inspected and how the download went; per scale the numbered readings
// in columns (continued over pages), the statistics, the limits and the
// verdict, and the run chart; then the signature lines. Every page carries
// the protocol's number, "Лист N из M" and the program that made it.
#include <QDateTime>
#include <QString>

#include "archive/ArchiveStore.h"
#include "archive/Download.h"
#include "archive/PlausibleRange.h"
#include "archive/ProtocolCanvas.h"
#include "archive/ScaleCheck.h"
#include "archive/Tolerance.h"

namespace archive {

// Entered once in "Реквизиты лаборатории", kept in the user's settings.
struct LabDetails {
    QString organisation;
    QString department;
    QString address;
    QString accreditation;  // the accreditation certificate's number
    QString logoPath;       // a picture file; empty: none
    // The prefix of this station's protocol numbers ("ЛНК2", see
    // ProtocolNumber). Fixed once a protocol was issued under it: from then
    // on the archive keeps the station's own, and the number printed
    // carries it, so a revision never freezes it.
    QString protocolPrefix = {};
    bool prefixFixed = false;

    bool operator==(const LabDetails&) const = default;
};

// The decimal mark of the language the protocol is written in, which is the
// language its texts are translated into: "," in Russian, "." in English.
char ProtocolDecimalMark();

struct ProtocolInputs {
    const Download& download;
    LabDetails lab;
    QString method;  // "Метод контроля", as typed
    ProtocolIssue issue;
    QDateTime issuedAt;  // this issue
    ToleranceTable tolerances;
    QString program;  // "viran3k 1.02"
    // Readings outside these are marked suspect; none: no reading is.
    PlausibleRanges plausible = {};
    // Every number with decimals is printed with it; a revision freezes it.
    char decimalMark = ProtocolDecimalMark();
    // The checks of the tester each scale relies on; none: not stated.
    std::optional<std::vector<ScaleCheck>> checks = {};
};

// "ЛНК2-0012", and "ЛНК2-0012, изм. 2" from the second revision on.
QString ProtocolDesignation(const ProtocolNumber& number, int revision);
// "Протокол контроля твёрдости № 12, изм. 2"
QString ProtocolTitle(const ProtocolIssue& issue);
// The archive list's cell: the designation, and that the protocol is
// withdrawn while its download is deleted.
QString ProtocolStateText(const ProtocolState& state);

// Lays the whole protocol out, every page, and returns the number of pages.
int LayOutProtocol(ProtocolCanvas& canvas, const ProtocolInputs& inputs);

}  // namespace archive
