// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a protocol revision says beyond its download's readings, kept as
// text with the revision when it is first issued: the lab's details, the
// method, the day of issue, the limits and the object it judged by, the
// test conditions it stated, the plausible ranges it marked suspect readings
// by, the decimal mark its numbers were printed with, and the program that
// made it. Every later print of that revision is
// made from this, so it says exactly what the first did, whatever changed since.
#include <QDateTime>
#include <QString>
#include <optional>

#include "archive/Download.h"
#include "archive/Protocol.h"

namespace archive {

struct FrozenProtocol {
    LabDetails lab;
    QString method;
    QDateTime issuedAt;  // local, with its offset
    ToleranceTable limits;
    std::optional<TestObject> object;
    QString program;
    TestConditions conditions = {};
    PlausibleRanges plausible = {};
    // The protocol's language's at issue (ProtocolDecimalMark); a revision
    // issued before the mark was kept printed a point.
    char decimalMark = '.';
    // The checks its scales relied on; none for a revision issued before
    // checks were kept, which says nothing of them.
    std::optional<std::vector<ScaleCheck>> checks = {};

    bool operator==(const FrozenProtocol&) const = default;
};

// What a new revision of the download's protocol freezes.
FrozenProtocol FreezeFor(const Download& download, const LabDetails& lab, const QString& method,
                         const QDateTime& issuedAt, const QString& program,
                         const PlausibleRanges& plausible, std::vector<ScaleCheck> checks);

// A JSON object; texts held as Windows-1251 bytes keep every byte.
QString FrozenText(const FrozenProtocol& frozen);
// None when the text is not one FrozenText wrote.
std::optional<FrozenProtocol> ThawedProtocol(const QString& text);

// A download as a revision shows it, with the limits and object it froze.
struct ProtocolOfRevision {
    Download download;
    FrozenProtocol frozen;
    ProtocolIssue issue;

    ProtocolInputs Inputs() const {
        return {download,        frozen.lab,    frozen.method,  issue,
                frozen.issuedAt, frozen.limits, frozen.program, frozen.plausible,
                frozen.decimalMark, frozen.checks};
    }
};

// None when the issue's frozen text cannot be read.
std::optional<ProtocolOfRevision> RevisionOf(const Download& download, const ProtocolIssue& issue);

// The logo file the issue's revision prints; empty when none.
QString LogoOf(const ProtocolIssue& issue);

}  // namespace archive
