// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class QCoreApplication;

namespace ui {

// Qt's own texts (the Yes and No of a box, Cancel, the file and print
// dialogs) in Russian, like the program's: from Debian's Qt translations.
// False when they are not installed; Qt's English texts stay then.
bool InstallRussianQtTexts(QCoreApplication& application);

}  // namespace ui
