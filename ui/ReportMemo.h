// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memo a report is shown in: the main window's, and the same kind of
// memo for a report from the archive, so that both show and save the same
// lines.
#include <QRect>
#include <string>
#include <vector>

class QPlainTextEdit;
class QWidget;

namespace ui {

// Read-only, vertical scroll bar only, lines wrapped at the memo's width.
QPlainTextEdit* MakeReportMemo(QWidget* parent, const QRect& place);

// The report the memo holds as it displays it, one entry per display line
// (a wrapped line as its pieces), Windows-1251: the lines of the results
// file, broken by the report's own layout, not by the widget's.
std::vector<std::string> DisplayLines(const QPlainTextEdit& memo);

// Replaces the memo's text by the report's lines, Windows-1251. A long
// report is broken into display lines on a worker and filled in steps, the
// window painting meanwhile and the operator's input held.
void ShowLines(QPlainTextEdit& memo, const std::vector<std::string>& lines);

}  // namespace ui
