// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StoredColumns.h"

namespace archive::columns {

QByteArray Blob(const char* data, qsizetype size) {
    return size == 0 ? QByteArray("") : QByteArray(data, size);
}
QByteArray Blob(const std::string& bytes) {
    return Blob(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
QByteArray Blob(const QByteArray& bytes) {
    return Blob(bytes.constData(), bytes.size());
}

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
    }
    return "complete";
}

std::optional<DownloadEnd> EndingFromCode(const QString& code) {
    for (const DownloadEnd end :
         {DownloadEnd::Complete, DownloadEnd::SilentMidRecord, DownloadEnd::HangUp,
          DownloadEnd::Cancelled, DownloadEnd::CapReached}) {
        if (code == QLatin1String(EndingCode(end))) return end;
    }
    return std::nullopt;
}

QString LocalTimeText(const QDateTime& local) {
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QDateTime LocalTimeFrom(const QVariant& text) {
    return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

QDateTime UtcFromMs(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QVariant Limit(const std::optional<double>& limit) {
    return limit ? QVariant(*limit) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<double> LimitFrom(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toDouble();
}

}  // namespace archive::columns
