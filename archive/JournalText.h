// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A journal entry in the user's words, the same in the journal window and
// on the command line: what kind of entry, what changed ("было → стало":
// objects, limits, the protocol's designation, in the list or deleted), and
// a scale exchange's "порт: итог".
#include <QString>

#include "archive/Journal.h"

namespace archive {

QString JournalKindText(JournalKind kind);
QString JournalChangeText(const JournalEntry& entry);
QString JournalExchangeText(const JournalEntry& entry);
// The download as the archive list names it: "15.12.2026 10:42:05 — «Вал
// №7», протокол № 12, изм. 2"; its identity when this archive lacks it;
// empty for a scale exchange.
QString JournalDownloadText(const JournalEntry& entry);

}  // namespace archive
