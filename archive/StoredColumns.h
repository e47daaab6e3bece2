// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the archive's values are written to and read from its columns, the
// same in both databases: bytes as bytes, the ending as a code, times as
// milliseconds and as local text with its offset, limits as nullable doubles.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class QSqlQuery;
#include <optional>
#include <string>

#include "archive/BatchVerdict.h"
#include "archive/Download.h"
#include "archive/Journal.h"
#include "archive/TestConditions.h"

namespace archive::columns {

// Bytes for a column that holds bytes: never a null QByteArray, which binds
// as NULL where the column wants empty bytes.
QByteArray Blob(const char* data, qsizetype size);
QByteArray Blob(const std::string& bytes);
QByteArray Blob(const QByteArray& bytes);
std::string Bytes(const QVariant& value);

// A code this program has no word for (a newer program's, or one written
// to the server by hand) reads back as Unknown, so one such row never
// keeps the others from being listed, loaded or exported.
const char* EndingCode(DownloadEnd end);
DownloadEnd EndingFromCode(const QString& code);

// The wall clock with the offset it had, so the text reads back as the same
// local time wherever the archive is opened later.
QString LocalTimeText(const QDateTime& local);
QDateTime LocalTimeFrom(const QVariant& text);
QDateTime UtcFromMs(qint64 ms);

QVariant Limit(const std::optional<double>& limit);
std::optional<double> LimitFrom(const QVariant& value);

// The rows of an executed query of scale, lower and upper limit; the
// caller checks the query's error afterwards.
ToleranceTable LimitRows(QSqlQuery& query);

// What a filter's text is looked for in: two texts (Windows-1251) as
// lower-case UTF-8, which SQLite cannot fold itself.
QString SearchText(const std::string& first, const std::string& second);

// A batch's conditions in the columns downloads and objects share, in
// this order; a download adds the instrument's. An empty text binds as
// NULL: not stated.
// The column names, each after `table` and a dot when one is given.
QString ConditionColumns(const QString& table = {});   // "material, …, temperature"
QString InstrumentColumns(const QString& table = {});  // "instrument_model, …, device_serial"
constexpr int ConditionColumnCount = 8;
constexpr int InstrumentColumnCount = 4;
// "?, ?, ?" for `count` values.
QString Placeholders(int count);
void BindConditions(QSqlQuery& query, const TestConditions& conditions);
void BindInstrument(QSqlQuery& query, const Instrument& instrument);
// From the query's current row, the condition columns from `first` on.
TestConditions ConditionsAt(const QSqlQuery& query, int first);
Instrument InstrumentAt(const QSqlQuery& query, int first);

const char* VerdictCode(Verdict verdict);
Verdict VerdictFromCode(const QString& code);

const char* JournalKindCode(JournalKind kind);
JournalKind JournalKindFromCode(const QString& code);

}  // namespace archive::columns
