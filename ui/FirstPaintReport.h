// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long the program takes to show itself is measured from outside (the
// start benchmark starts it many times against a bare Qt window). The one
// thing it cannot see from outside is the first paint: when the variable
// VIRAN3K_FIRST_PAINT_FD names an open file descriptor, a line "painted" is
// written to it once the window has painted for the first time, and the
// descriptor is closed. Without the variable nothing happens.
class QWidget;

namespace ui {

void ReportFirstPaint(QWidget& window);

}  // namespace ui
