// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>

namespace typeset {

// The windows ask for the class library's "MS Sans Serif" and "Times New
// Roman". Here the first resolves to a metric-compatible sans serif so that
// captions fit the boxes they were laid out for.
void InstallFontSubstitutes();

// "MS Sans Serif" whose character cell (a line) is at most pixelHeight high.
QFont SansSerif(int pixelHeight, bool bold = false);

}  // namespace typeset
