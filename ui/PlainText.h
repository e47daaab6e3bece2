// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts that come from outside the program (the tester, a user, the
// settings, a file, the server) shown in a label, a tooltip or a chart.
// Qt takes a text for HTML when it looks like some and then loads any
// picture it names, from any file; these show the characters the text
// holds, no more, and without the direction controls that would change how
// the text around them reads (text::WithoutDirectionControls).
#include <QString>

class QLabel;

namespace ui {

// Shows the text in the label as it is, whatever it looks like.
void ShowPlain(QLabel& label, const QString& text);

// The text as a tooltip that reads as the text is.
QString PlainToolTip(const QString& text);

// The text for a place that always reads HTML (a chart's or an axis's title).
QString PlainHtml(const QString& text);

}  // namespace ui
