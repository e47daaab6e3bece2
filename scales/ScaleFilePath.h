// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where reading all scales from the instrument puts each scale file.
#include <QString>

#include "instrument/ScaleRecord.h"

namespace scales {

// The folder of the last results file: `resultsPath` up to and including
// its last "/" or "\"; without either, the empty text (the current folder).
QString ScaleFolderOf(const QString& resultsPath);

// folder + the record's name + ".sc". The name (up to its first zero, at
// most 4 bytes) is decoded from Windows-1251; characters a file name cannot
// hold become "_", so the file always lies in the folder itself, and an
// empty name gives "_.sc", never a hidden ".sc".
QString ScaleFileName(const QString& folder, const instrument::TScaleRecord& record);

}  // namespace scales
