// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/JournalText.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include "archive/CheckText.h"
#include "archive/ConditionsText.h"
#include "archive/Protocol.h"
#include "archive/StatisticsText.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

// Both texts in the pattern, or the one there is: "было → стало", a
// scale exchange's "порт: итог".
QString Both(const char* pattern, const QString& first, const QString& second) {
    // With one side empty the pattern is dropped, so no stray arrow or colon is printed; with both
    // empty the result is empty. The pattern arrives as a variable, which is why the callers mark
    // their literals with QT_TRANSLATE_NOOP for the translation tools.
    if (first.isEmpty()) return second;
    if (second.isEmpty()) return first;
    return QCoreApplication::translate("JournalText", pattern).arg(first, second);
}

// A limit as the statistics window shows it; "—" for none.
QString LimitOrDash(const QJsonValue& limit) {
    // A missing key and a null both fail isDouble and read as no limit.
    return limit.isDouble() ? QString::fromStdString(archive::LimitText(limit.toDouble()))
                            : QStringLiteral("—");
}

// One side of a change, as the journal keeps it (JSON), in words: the
// object, the limits, the protocol's designation, in the list or deleted;
// as kept for anything else.
QString SideText(JournalKind kind, const QString& json) {
    // Text that does not parse gives an empty object. The cases below then fall back to their
    // wording for "nothing there", to default values or to the text as kept.
    const QJsonObject side = QJsonDocument::fromJson(json.toUtf8()).object();
    switch (kind) {
        case JournalKind::ObjectSet: {
            const QJsonObject object = side.value(QStringLiteral("object")).toObject();
            // A null object, a missing one and an empty one all read the same here.
            if (object.isEmpty()) return QCoreApplication::translate("JournalText", "без объекта");
            const QString name = object.value(QStringLiteral("name")).toString();
            const QString designation = object.value(QStringLiteral("designation")).toString();
            // Without a name the designation stands alone, with no empty brackets after it; with
            // both, designation "12" and name "Вал" give "12 (Вал)".
            if (name.isEmpty()) return designation;
            return QCoreApplication::translate("JournalText", "%1 (%2)").arg(designation, name);
        }
        case JournalKind::LimitsSet: {
            const QJsonObject scales = side.value(QStringLiteral("limits")).toObject();
            if (scales.isEmpty()) return QCoreApplication::translate("JournalText", "без допусков");
            QStringList limits;
            // One piece per scale, in the key order of the JSON object, joined by semicolons. A
            // scale "HRC" with a lower limit of 45 and no upper one reads "HRC: 45…—".
            for (auto scale = scales.begin(); scale != scales.end(); ++scale) {
                const QJsonObject limit = scale.value().toObject();
                limits << QCoreApplication::translate("JournalText", "%1: %2…%3")
                              .arg(scale.key(), LimitOrDash(limit.value(QStringLiteral("lower"))),
                                   LimitOrDash(limit.value(QStringLiteral("upper"))));
            }
            return limits.join(QStringLiteral("; "));
        }
        case JournalKind::ProtocolIssued: {
            // A side without a revision counts as revision 1, for which ProtocolDesignation adds
            // no "изм.".
            const QString designation =
                ProtocolDesignation({side.value(QStringLiteral("prefix")).toString(),
                                     side.value(QStringLiteral("protocol")).toInteger()},
                                    side.value(QStringLiteral("revision")).toInt(1));
            // Entries made before revisions were kept say "reissued".
            if (side.value(QStringLiteral("reprint")).toBool() ||
                side.value(QStringLiteral("reissued")).toBool())
                return QCoreApplication::translate("JournalText", "№ %1, напечатан повторно")
                    .arg(designation);
            return QCoreApplication::translate("JournalText", "№ %1").arg(designation);
        }
        case JournalKind::ConditionsSet: {
            const auto conditions =
                ConditionsFromJson(side.value(QStringLiteral("conditions")).toObject());
            // Conditions that cannot be read are shown as the raw JSON, so the journal still tells
            // what was recorded. The block and check cases do the same.
            return conditions ? ConditionsLine(*conditions) : json;
        }
        case JournalKind::BlockSaved: {
            const auto block = BlockFromJson(side.value(QStringLiteral("block")).toObject(), BlockTexts::Decoded);
            return block ? BlockFields(*block, QStringLiteral("dd.MM.yyyy"))
                               .join(QStringLiteral("; "))
                         : json;
        }
        case JournalKind::CheckMade: {
            const auto block = BlockFromJson(side.value(QStringLiteral("block")).toObject(), BlockTexts::Decoded);
            const QJsonValue passed = side.value(QStringLiteral("passed"));
            // The verdict must be a real boolean: toBool on a missing value gives false, and the
            // entry would then report a failed check that nobody recorded.
            if (!block || !passed.isBool()) return json;
            return QCoreApplication::translate("JournalText", "%1: %2")
                .arg(BlockText(*block), CheckVerdictText(passed.toBool()));
        }
        case JournalKind::Deleted:
        case JournalKind::Restored:
            // Both kinds read the same flag, so a deletion whose sides hold false and then true
            // reads "в списке → удалено", and a restoration with the opposite sides reads the
            // other way round.
            return side.value(QStringLiteral("deleted")).toBool()
                       ? QCoreApplication::translate("JournalText", "удалено")
                       : QCoreApplication::translate("JournalText", "в списке");
        default:
            // Scale exchanges and unknown kinds have no wording for their sides and show the JSON
            // unchanged.
            return json;
    }
}

}  // namespace

QString JournalKindText(JournalKind kind) {
    switch (kind) {
        case JournalKind::ObjectSet:
            return QCoreApplication::translate("JournalText", "объект контроля изменён");
        case JournalKind::LimitsSet:
            return QCoreApplication::translate("JournalText", "допуски изменены");
        case JournalKind::ProtocolIssued:
            return QCoreApplication::translate("JournalText", "протокол выдан");
        case JournalKind::Deleted:
            return QCoreApplication::translate("JournalText", "удалено");
        case JournalKind::Restored:
            return QCoreApplication::translate("JournalText", "восстановлено");
        case JournalKind::ScaleWritten:
            return QCoreApplication::translate("JournalText", "шкала записана в прибор");
        case JournalKind::ConditionsSet:
            return QCoreApplication::translate("JournalText", "условия контроля изменены");
        case JournalKind::BlockSaved:
            return QCoreApplication::translate("JournalText", "мера твёрдости записана");
        case JournalKind::CheckMade:
            return QCoreApplication::translate("JournalText", "проверка прибора по мере");
        case JournalKind::ScalesRead:
            // Leaves the switch for the return at the end, which also gives the function a result
            // for a value outside the enumeration.
            break;
        case JournalKind::Unknown:
            return QCoreApplication::translate("JournalText", "неизвестная запись");
    }
    return QCoreApplication::translate("JournalText", "шкалы считаны из прибора");
}

QString JournalChangeText(const JournalEntry& entry) {
    // An empty side must not reach SideText, which would parse it as an empty object and say "без
    // объекта" or "без допусков". Kept empty, it makes Both show the other side alone.
    const QString change =
        Both(QT_TRANSLATE_NOOP("JournalText", "%1 → %2"),
             entry.before.isEmpty() ? QString() : SideText(entry.kind, entry.before),
             entry.after.isEmpty() ? QString() : SideText(entry.kind, entry.after));
    // A deletion withdraws the protocol its download had by then.
    const auto& d = entry.download;
    // The note needs a number that already existed at the time of the deletion. A protocol issued
    // at 10:00 is not named by a deletion of 09:00, as happens when the download was restored and
    // only then given a number.
    if (entry.kind != JournalKind::Deleted || !d || !d->protocolNumber ||
        !d->protocolIssued.isValid() || d->protocolIssued > entry.utcTime)
        return change;
    // The number is named without its revision. Both texts go in through one arg call, so a
    // percent sign typed into an object's name is not taken for a placeholder.
    return QCoreApplication::translate("JournalText", "%1; протокол № %2 аннулирован")
        .arg(change, DesignationOf(*d->protocolNumber));
}

QString JournalExchangeText(const JournalEntry& entry) {
    return Both(QT_TRANSLATE_NOOP("JournalText", "%1: %2"), entry.port, entry.outcome);
}

QString JournalDownloadText(const JournalEntry& entry) {
    // Without the download only its uuid is left to show, and for a scale exchange that is empty
    // too.
    if (!entry.download) return entry.downloadUuid;
    const JournalDownload& d = *entry.download;
    QString name = QCoreApplication::translate("JournalText", "%1 — «%2»")
                       .arg(d.localTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                            text::FromCp1251(d.description));
    // The suffix is filled in by itself and then appended, so placeholders typed in the
    // description stay as typed.
    if (d.protocolNumber)
        name += QCoreApplication::translate("JournalText", ", протокол № %1")
                    .arg(ProtocolDesignation(*d.protocolNumber, d.protocolRevision));
    return name;
}

}  // namespace archive
