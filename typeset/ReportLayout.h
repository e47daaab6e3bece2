// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report as its memo shows it: each line broken where the memo breaks
// it, computed from the text and the report font's metrics alone, so that
// the main window, the archive and the command line save the same lines
// without a window being laid out. Needs a QGuiApplication (the offscreen
// platform will do) with the font substitutes installed.
#include <QFont>
#include <QString>
#include <string>
#include <vector>

namespace typeset {

// The memo's font: the main window's.
QFont ReportFont();

// The width in pixels a memo line may take: the memo (377 pixels wide)
// less its frame, its vertical scroll bar and the text's margins.
inline constexpr int ReportLineWidth = 353;

// A line broken as a plain-text memo of that font and line width breaks
// it: after the last blank that fits, or between characters where a word
// alone is wider. Blanks at a break stay at the end of the piece before it.
// An empty text is one empty piece.
std::vector<QString> WrapLine(const QString& line, const QFont& font, int width);

// The report's lines (Windows-1251) as the memo displays them, a wrapped
// line as its pieces: the lines of the results file.
std::vector<std::string> ReportDisplayLines(const std::vector<std::string>& reportLines);

}  // namespace typeset
