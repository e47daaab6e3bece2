// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DownloadShortfall.h"

#include <QCoreApplication>

#include "instrument/ResultRecord.h"

namespace archive {

namespace {

// Complete and any value outside the enum give an empty text; the caller adds the text just for
// endings other than Complete.
QString EndText(DownloadEnd end) {
    switch (end) {
        case DownloadEnd::Complete:
            break;
        case DownloadEnd::SilentMidRecord:
            return QCoreApplication::translate("DownloadShortfall", "связь смолкла посреди записи");
        case DownloadEnd::HangUp:
            return QCoreApplication::translate("DownloadShortfall", "связь с прибором оборвалась");
        case DownloadEnd::Cancelled:
            return QCoreApplication::translate("DownloadShortfall", "загрузка отменена");
        case DownloadEnd::CapReached:
            return QCoreApplication::translate("DownloadShortfall",
                                               "загрузка остановлена на пределе объёма");
        case DownloadEnd::Unknown:
            return QCoreApplication::translate("DownloadShortfall",
                                               "как закончилась загрузка, неизвестно");
    }
    return {};
}

}  // namespace

std::optional<QString> ShortfallText(const QByteArray& countBytes, int64_t received,
                                     DownloadEnd end) {
    std::optional<int64_t> announced;
    // With fewer bytes than a whole count, announced stays empty and the text shows a dash in its
    // place.
    if (countBytes.size() >= instrument::CountSize) {
        uint8_t count[instrument::CountSize];
        for (size_t i = 0; i < instrument::CountSize; ++i)
            count[i] = static_cast<uint8_t>(countBytes[static_cast<qsizetype>(i)]);
        announced = instrument::DecodeCount(count);
    }
    // An empty announced equals no number, so a download without a count gets a text even when it
    // ended as Complete. More results than announced are reported as well as fewer.
    if (announced == received && end == DownloadEnd::Complete) return std::nullopt;
    QString text =
        QCoreApplication::translate("DownloadShortfall", "объявлено прибором: %1, получено: %2")
            .arg(announced ? QString::number(*announced) : QStringLiteral("—"))
            .arg(received);
    // With 10 announced, 1 received and HangUp this gives "объявлено прибором: 10, получено: 1;
    // связь с прибором оборвалась".
    if (end != DownloadEnd::Complete) text += QStringLiteral("; ") + EndText(end);
    return text;
}

std::optional<QString> ShortfallText(const Download& download) {
    return ShortfallText(download.rawBytes.left(instrument::CountSize),
                         static_cast<int64_t>(download.results.size()), download.end);
}

// Stricter than ShortfallText: without an announced count the answer is false, and so it is when
// more results came than announced. 10 announced and 9 stored gives true, 10 and 11 false.
bool FewerThanAnnounced(const Download& download) {
    const std::optional<int32_t> announced = instrument::AnnouncedCount(std::string_view(
        download.rawBytes.constData(), static_cast<size_t>(download.rawBytes.size())));
    return announced && *announced > static_cast<int64_t>(download.results.size());
}

// A bad ending is enough by itself, even when the announced number of results arrived.
bool FellShort(const Download& download) {
    return download.end != DownloadEnd::Complete || FewerThanAnnounced(download);
}

}  // namespace archive
