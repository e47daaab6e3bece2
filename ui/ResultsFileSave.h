// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <string>
#include <vector>

#include "ui/UserDialogs.h"

namespace ui {

// Writes the report into the file the operator chose in the save dialog
// (".txt" added when the path holds no "." at all), asking before an
// existing file is replaced; its read-only message is the application's box.
// reportLines: the report as the memo displays it, Windows-1251.
void SaveResultsFile(UserDialogs& dialogs, const QString& chosenPath,
                     const std::vector<std::string>& reportLines);

}  // namespace ui
