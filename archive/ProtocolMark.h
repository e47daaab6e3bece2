// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The highest protocol number a station's archive file has given, kept in a
// small file beside it ("archive.sqlite.protocol-mark"): a number once on
// paper is never given again, even when the archive file is set aside as
// damaged, replaced or lost.
#include <QString>
#include <cstdint>
#include <optional>

namespace archive {

QString ProtocolMarkPath(const QString& archivePath);
// Zero when there is no mark yet, or it cannot be read as a number.
int64_t ReadProtocolMark(const QString& archivePath);
// Writes the mark whole or not at all; why it could not be, or nothing.
std::optional<QString> WriteProtocolMark(const QString& archivePath, int64_t number);

}  // namespace archive
