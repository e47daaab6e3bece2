// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name a protocol's PDF is offered under: one that says which protocol
// of which object it is, so two of them never look alike in a folder.
#include <QString>

#include "archive/Download.h"

namespace documents {

// "Протокол № 12 КВ-101 2026-03-14.pdf": the number when the download has
// one, the object's designation when it has one, the day it was measured.
// Characters a file name cannot hold (a slash, control characters) become
// "-".
QString ProtocolFileName(const archive::Download& download);

}  // namespace documents
