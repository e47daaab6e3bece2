// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/FrozenProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "archive/FrozenBytes.h"

namespace archive {

namespace {

// Turns a FrozenProtocol into compact JSON text and back, so that an issued revision can be
// printed again from what it froze. FreezeFor gathers the values at issue, FrozenText writes them,
// ThawedProtocol reads them, and RevisionOf lays the thawed limits, object and conditions over
// those the download has now. Writer and reader must agree on every key name, so the two change
// together. Conditions, plausible ranges, checks and the decimal mark may be missing and then take
// the struct's defaults, but one that is there and cannot be read refuses the whole text.
QJsonValue LimitValue(const std::optional<double>& limit) {
    return limit ? QJsonValue(*limit) : QJsonValue();
}

// A limit is a number or null; anything else is not a frozen limit.
bool ReadLimit(const QJsonValue& value, std::optional<double>& limit) {
    // Null leaves the limit as the caller passed it, which is none for a fresh Tolerance. A
    // missing key is undefined rather than null and is refused below, since LimitValue writes a
    // number or a null in every case.
    if (value.isNull()) return true;
    if (!value.isDouble()) return false;
    limit = value.toDouble();
    return true;
}

QJsonArray PlausibleJson(const PlausibleRanges& ranges) {
    QJsonArray array;
    for (const PlausibleRange& range : ranges)
        array.append(QJsonObject{{QStringLiteral("prefix"), range.prefix},
                                 {QStringLiteral("lower"), range.lower},
                                 {QStringLiteral("upper"), range.upper}});
    return array;
}

// Revisions issued before ranges were kept marked no reading suspect, and
// reprint so.
std::optional<PlausibleRanges> PlausibleFromJson(const QJsonValue& value) {
    if (value.isUndefined()) return PlausibleRanges{};
    if (!value.isArray()) return std::nullopt;
    PlausibleRanges ranges;
    for (const QJsonValue& entry : value.toArray()) {
        // An entry that is no object becomes an empty one, whose values are all undefined, so the
        // type check below refuses it as well.
        const QJsonObject range = entry.toObject();
        const QJsonValue prefix = range.value(QStringLiteral("prefix"));
        const QJsonValue lower = range.value(QStringLiteral("lower"));
        const QJsonValue upper = range.value(QStringLiteral("upper"));
        if (!prefix.isString() || !lower.isDouble() || !upper.isDouble()) return std::nullopt;
        ranges.push_back({prefix.toString(), lower.toDouble(), upper.toDouble()});
    }
    return ranges;
}

}  // namespace

QString FrozenText(const FrozenProtocol& frozen) {
    // One entry per scale, with an absent bound written as null: a scale with a lower limit of 45
    // and no upper one gives "lower": 45 and "upper": null.
    QJsonArray limits;
    for (const auto& [scale, tolerance] : frozen.limits)
        limits.append(QJsonObject{{QStringLiteral("scale"), FrozenBytesText(scale)},
                                  {QStringLiteral("lower"), LimitValue(tolerance.lower)},
                                  {QStringLiteral("upper"), LimitValue(tolerance.upper)}});
    // Starts as JSON null and stays so without an object. ThawedProtocol tells that null from a
    // missing key, which it refuses.
    QJsonValue object;
    if (frozen.object)
        object = QJsonObject{
            {QStringLiteral("designation"), FrozenBytesText(frozen.object->designation)},
            {QStringLiteral("name"), FrozenBytesText(frozen.object->name)}};
    const QJsonObject lab{{QStringLiteral("organisation"), frozen.lab.organisation},
                          {QStringLiteral("department"), frozen.lab.department},
                          {QStringLiteral("address"), frozen.lab.address},
                          {QStringLiteral("accreditation"), frozen.lab.accreditation},
                          {QStringLiteral("logo"), frozen.lab.logoPath}};
    QJsonObject whole{{QStringLiteral("lab"), lab},
                      {QStringLiteral("method"), frozen.method},
                      {QStringLiteral("issuedAt"), frozen.issuedAt.toString(Qt::ISODateWithMs)},
                      {QStringLiteral("limits"), limits},
                      {QStringLiteral("object"), object},
                      {QStringLiteral("program"), frozen.program},
                      {QStringLiteral("conditions"), ConditionsJson(frozen.conditions)},
                      {QStringLiteral("plausible"), PlausibleJson(frozen.plausible)},
                      {QStringLiteral("decimalMark"), QString(QLatin1Char(frozen.decimalMark))}};
    // The key is left out only when there is no table of checks. An empty table is still written,
    // because a print treats "no checks kept" and "no check found" differently.
    if (frozen.checks) whole.insert(QStringLiteral("checks"), ChecksJson(*frozen.checks));
    return QString::fromUtf8(QJsonDocument(whole).toJson(QJsonDocument::Compact));
}

std::optional<FrozenProtocol> ThawedProtocol(const QString& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject whole = document.object();
    const QJsonObject lab = whole.value(QStringLiteral("lab")).toObject();
    // Members not named here keep the struct's defaults, a point as decimal mark and no checks
    // among them; the steps below replace them only when their key is present. A missing text
    // among the lab's details reads as an empty one.
    FrozenProtocol frozen{
        .lab = {lab.value(QStringLiteral("organisation")).toString(),
                lab.value(QStringLiteral("department")).toString(),
                lab.value(QStringLiteral("address")).toString(),
                lab.value(QStringLiteral("accreditation")).toString(),
                lab.value(QStringLiteral("logo")).toString()},
        .method = whole.value(QStringLiteral("method")).toString(),
        .issuedAt = QDateTime::fromString(whole.value(QStringLiteral("issuedAt")).toString(),
                                          Qt::ISODateWithMs),
        .limits = {},
        .object = std::nullopt,
        .program = whole.value(QStringLiteral("program")).toString()};
    // The first value that must be there: an empty JSON object parses well enough and is turned
    // away here for want of a date.
    if (!frozen.issuedAt.isValid()) return std::nullopt;
    for (const QJsonValue& entry : whole.value(QStringLiteral("limits")).toArray()) {
        const QJsonObject limit = entry.toObject();
        const auto scale = ThawedBytes(limit.value(QStringLiteral("scale")));
        Tolerance tolerance;
        if (!scale || !ReadLimit(limit.value(QStringLiteral("lower")), tolerance.lower) ||
            !ReadLimit(limit.value(QStringLiteral("upper")), tolerance.upper))
            return std::nullopt;
        // Assignment by scale, so if a scale stood twice in the array the later entry would win.
        frozen.limits[*scale] = tolerance;
    }
    const QJsonValue object = whole.value(QStringLiteral("object"));
    if (object.isObject()) {
        const auto designation =
            ThawedBytes(object.toObject().value(QStringLiteral("designation")));
        const auto name = ThawedBytes(object.toObject().value(QStringLiteral("name")));
        if (!designation || !name) return std::nullopt;
        frozen.object = TestObject{*designation, *name};
    } else if (!object.isNull()) {
        return std::nullopt;
    }
    // Protocols issued before conditions were kept stated none.
    const QJsonValue conditions = whole.value(QStringLiteral("conditions"));
    if (conditions.isObject()) {
        auto thawed = ConditionsFromJson(conditions.toObject());
        if (!thawed) return std::nullopt;
        frozen.conditions = std::move(*thawed);
    } else if (!conditions.isUndefined()) {
        return std::nullopt;
    }
    auto plausible = PlausibleFromJson(whole.value(QStringLiteral("plausible")));
    if (!plausible) return std::nullopt;
    frozen.plausible = std::move(*plausible);
    // Protocols issued before checks were kept say nothing of them.
    const QJsonValue checks = whole.value(QStringLiteral("checks"));
    if (!checks.isUndefined()) {
        // A key that is present but unreadable has to refuse the text. Passing on the empty
        // optional would make the revision look like one issued before checks were kept.
        frozen.checks = ChecksFromJson(checks);
        if (!frozen.checks) return std::nullopt;
    }
    // Protocols issued before the mark was kept printed a point.
    const QJsonValue mark = whole.value(QStringLiteral("decimalMark"));
    // A comma is taken over, a point or a missing key leaves the default point, and any other
    // value refuses the text.
    if (mark == QJsonValue(QStringLiteral(",")))
        frozen.decimalMark = ',';
    else if (mark != QJsonValue(QStringLiteral(".")) && !mark.isUndefined())
        return std::nullopt;
    return frozen;
}

FrozenProtocol FreezeFor(const Download& download, const LabDetails& lab, const QString& method,
                         const QDateTime& issuedAt, const QString& program,
                         const PlausibleRanges& plausible, std::vector<ScaleCheck> checks) {
    // The values are matched to the struct's members by position, so this list must follow their
    // order of declaration. The checks become an engaged optional even when the vector is empty,
    // which marks the revision as one that kept them.
    return {lab,
            method,
            issuedAt,
            download.limits,
            download.object,
            program,
            download.conditions,
            plausible,
            ProtocolDecimalMark(),
            std::move(checks)};
}

std::optional<ProtocolOfRevision> RevisionOf(const Download& download, const ProtocolIssue& issue) {
    auto frozen = ThawedProtocol(issue.frozen);
    if (!frozen) return std::nullopt;
    // The thawed value is moved into the revision here, so the lines below read revision.frozen
    // and not the emptied local. The readings and the rest of the download stay as the caller
    // passed them; the number comes from the issue.
    ProtocolOfRevision revision{download, std::move(*frozen), issue};
    revision.download.limits = revision.frozen.limits;
    revision.download.object = revision.frozen.object;
    revision.download.conditions = revision.frozen.conditions;
    revision.download.protocolNumber = issue.number;
    return revision;
}

QString LogoOf(const ProtocolIssue& issue) {
    const auto frozen = ThawedProtocol(issue.frozen);
    return frozen ? frozen->lab.logoPath : QString();
}

}  // namespace archive
