// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A download that brought less than the tester announced, or that ended
// before the line fell quiet after whole records, said plainly: the archive
// list and the protocol show this one text.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "archive/Download.h"

namespace archive {

// countBytes: the count block as received (fewer than 4 bytes when the line
// broke off inside it). "объявлено прибором: 10, получено: 1", followed by
// how the download ended when it was cut short; nothing when the count
// agrees and the download is complete.
std::optional<QString> ShortfallText(const QByteArray& countBytes, int64_t received,
                                     DownloadEnd end);

// The same for a whole download.
std::optional<QString> ShortfallText(const Download& download);

// Fewer whole results than the count the tester announced.
bool FewerThanAnnounced(const Download& download);

// The download holds less than the tester meant to send: it did not end
// complete, or it brought fewer results than announced.
bool FellShort(const Download& download);

}  // namespace archive
