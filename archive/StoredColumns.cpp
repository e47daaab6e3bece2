// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StoredColumns.h"

#include <QSqlQuery>

#include "text/Cp1251.h"

namespace archive::columns {

// Converts the archive's values to the form its columns hold and back. Codes are written by a
// switch and read by trying that switch on each known value, so each spelling stands in one place.
// Conditions and instruments go by position: the column list, the binding and the reading must
// keep the same order, or values land in the wrong columns. Values that are not stated are written
// as NULL and come back as empty.
QByteArray Blob(const char* data, qsizetype size) {
    return size == 0 ? QByteArray("") : QByteArray(data, size);
}
QByteArray Blob(const std::string& bytes) {
    return Blob(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
QByteArray Blob(const QByteArray& bytes) {
    return Blob(bytes.constData(), bytes.size());
}

// NULL gives an empty string, so a text that Stated wrote as NULL reads back as it was.
std::string Bytes(const QVariant& value) {
    return value.toByteArray().toStdString();
}

const char* EndingCode(DownloadEnd end) {
    switch (end) {
        case DownloadEnd::Complete:
            return "complete";
        case DownloadEnd::SilentMidRecord:
            return "silent-mid-record";
        case DownloadEnd::HangUp:
            return "hang-up";
        case DownloadEnd::Cancelled:
            return "cancelled";
        case DownloadEnd::CapReached:
            return "cap-reached";
        case DownloadEnd::Unknown:
            break;
    }
    return "unknown";
}

// A new ending must be added to this list as well as to EndingCode, or it is written properly and
// read back as Unknown.
DownloadEnd EndingFromCode(const QString& code) {
    for (const DownloadEnd end :
         {DownloadEnd::Complete, DownloadEnd::SilentMidRecord, DownloadEnd::HangUp,
          DownloadEnd::Cancelled, DownloadEnd::CapReached}) {
        if (code == QLatin1String(EndingCode(end))) return end;
    }
    return DownloadEnd::Unknown;
}

// ISO text of a plain local time carries no offset. Converting to a fixed offset first puts it in
// the text, for example "+03:00", without changing the clock time.
QString LocalTimeText(const QDateTime& local) {
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QDateTime LocalTimeFrom(const QVariant& text) {
    return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

QDateTime UtcFromMs(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// The null variant still has the type double and binds as NULL, which keeps "no limit" apart from
// a limit of 0.
QVariant Limit(const std::optional<double>& limit) {
    return limit ? QVariant(*limit) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<double> LimitFrom(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toDouble();
}

namespace {

// With the table "d" the names become "d.material, d.impact_device"; with an empty one they stay
// bare.
QString ColumnList(std::initializer_list<const char*> names, const QString& table) {
    QStringList columns;
    for (const char* name : names)
        columns << (table.isEmpty() ? QString::fromLatin1(name)
                                    : table + QLatin1Char('.') + QLatin1String(name));
    return columns.join(QStringLiteral(", "));
}

// Unlike Blob, which keeps empty bytes as a value, this writes an empty text as NULL.
QVariant Stated(const std::string& bytes) {
    return bytes.empty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(Blob(bytes));
}

}  // namespace

// The order here is the one BindConditions binds in and ConditionsAt counts by. A new column
// changes all three and ConditionColumnCount.
QString ConditionColumns(const QString& table) {
    return ColumnList({"material", "impact_device", "impact_direction", "test_standard", "surface",
                       "temperature", "acceptance", "minimum_impacts"},
                      table);
}

// A count of 0 gives an empty string.
QString Placeholders(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QString InstrumentColumns(const QString& table) {
    return ColumnList({"instrument_model", "instrument_serial", "device_type", "device_serial"},
                      table);
}

// Adds eight values whatever is stated, since a skipped one would shift every later value onto the
// wrong placeholder.
void BindConditions(QSqlQuery& query, const TestConditions& conditions) {
    query.addBindValue(Stated(conditions.material));
    query.addBindValue(Stated(conditions.impactDevice));
    // An empty code means the direction is not stated and becomes NULL; the acceptance below is
    // treated the same way.
    const char* direction = DirectionCode(conditions.direction);
    query.addBindValue(*direction ? QVariant(QString::fromLatin1(direction))
                                  : QVariant(QMetaType(QMetaType::QString)));
    query.addBindValue(Stated(conditions.standard));
    query.addBindValue(Stated(conditions.surface));
    query.addBindValue(Limit(conditions.temperature));
    const char* acceptance = AcceptanceCode(conditions.acceptance);
    query.addBindValue(*acceptance ? QVariant(QString::fromLatin1(acceptance))
                                   : QVariant(QMetaType(QMetaType::QString)));
    query.addBindValue(conditions.minimumImpacts ? QVariant(*conditions.minimumImpacts)
                                                 : QVariant(QMetaType(QMetaType::Int)));
}

void BindInstrument(QSqlQuery& query, const Instrument& instrument) {
    for (const std::string* text :
         {&instrument.model, &instrument.serial, &instrument.deviceType, &instrument.deviceSerial})
        query.addBindValue(Stated(*text));
}

// Column numbers are relative to the first condition column: when that is 5, the temperature is
// read from 10.
TestConditions ConditionsAt(const QSqlQuery& query, int first) {
    TestConditions conditions;
    conditions.material = Bytes(query.value(first));
    conditions.impactDevice = Bytes(query.value(first + 1));
    conditions.direction = DirectionFromCode(query.value(first + 2).toString());
    conditions.standard = Bytes(query.value(first + 3));
    conditions.surface = Bytes(query.value(first + 4));
    conditions.temperature = LimitFrom(query.value(first + 5));
    conditions.acceptance = AcceptanceFromCode(query.value(first + 6).toString());
    // A minimum this program would not have written is not stated.
    bool number = false;
    const int minimum = query.value(first + 7).toInt(&number);
    // Both ends of the range are accepted. The 0 that toInt gives for a value it cannot read falls
    // below it and leaves the minimum unset.
    if (number && minimum >= 1 && minimum <= LargestMinimumImpacts)
        conditions.minimumImpacts = minimum;
    return conditions;
}

// All four members are strings, so a changed order would still compile and silently swap, say,
// model and serial.
Instrument InstrumentAt(const QSqlQuery& query, int first) {
    return {Bytes(query.value(first)), Bytes(query.value(first + 1)), Bytes(query.value(first + 2)),
            Bytes(query.value(first + 3))};
}

// If a scale name comes twice, the later row replaces the earlier. A failed query looks like the
// end of the rows, so the table may then be empty or cut short.
ToleranceTable LimitRows(QSqlQuery& query) {
    ToleranceTable table;
    while (query.next())
        table[Bytes(query.value(0))] = {LimitFrom(query.value(1)), LimitFrom(query.value(2))};
    return table;
}

// The line break keeps a search from matching across the end of one text and the start of the
// other: "ab" and "cd" are not found by "bc".
QString SearchText(const std::string& first, const std::string& second) {
    return (text::FromCp1251(first) + QLatin1Char('\n') + text::FromCp1251(second)).toLower();
}

const char* VerdictCode(Verdict verdict) {
    switch (verdict) {
        case Verdict::Within:
            return "within";
        case Verdict::Outside:
            return "outside";
        case Verdict::NotJudged:
            return "not-judged";
        case Verdict::Unknown:
            break;
    }
    return "unknown";
}

// Unknown is left out of the list because it is also the result when nothing matches.
Verdict VerdictFromCode(const QString& code) {
    for (const Verdict verdict : {Verdict::Within, Verdict::Outside, Verdict::NotJudged}) {
        if (code == QLatin1String(VerdictCode(verdict))) return verdict;
    }
    return Verdict::Unknown;
}

// The codes are what stored rows hold, so changing one makes the rows already written read back as
// Unknown.
const char* JournalKindCode(JournalKind kind) {
    switch (kind) {
        case JournalKind::ObjectSet:
            return "object-set";
        case JournalKind::LimitsSet:
            return "limits-set";
        case JournalKind::ProtocolIssued:
            return "protocol-issued";
        case JournalKind::Deleted:
            return "deleted";
        case JournalKind::Restored:
            return "restored";
        case JournalKind::ScaleWritten:
            return "scale-written";
        case JournalKind::ScalesRead:
            return "scales-read";
        case JournalKind::ConditionsSet:
            return "conditions-set";
        case JournalKind::BlockSaved:
            return "block-saved";
        case JournalKind::CheckMade:
            return "check-made";
        case JournalKind::Unknown:
            break;
    }
    return "unknown";
}

// A new kind belongs both here and in JournalKindCode. Listed only here, its code would be
// "unknown", and every row with that code would read back as the new kind.
JournalKind JournalKindFromCode(const QString& code) {
    for (const JournalKind kind :
         {JournalKind::ObjectSet, JournalKind::LimitsSet, JournalKind::ProtocolIssued,
          JournalKind::Deleted, JournalKind::Restored, JournalKind::ScaleWritten,
          JournalKind::ScalesRead, JournalKind::ConditionsSet, JournalKind::BlockSaved,
          JournalKind::CheckMade}) {
        if (code == QLatin1String(JournalKindCode(kind))) return kind;
    }
    return JournalKind::Unknown;
}

}  // namespace archive::columns
