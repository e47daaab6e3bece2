// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlainText.h"

#include <QLabel>
#include <QTextDocument>

#include "text/VisibleText.h"

namespace ui {

void ShowPlain(QLabel& label, const QString& text) {
    label.setTextFormat(Qt::PlainText);
    label.setText(text::WithoutDirectionControls(text));
}

QString PlainToolTip(const QString& text) {
    // A tooltip has no text format of its own: one that Qt would take for
    // HTML goes as HTML with every character escaped, so it reads as typed.
    const QString shown = text::WithoutDirectionControls(text);
    return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown) : shown;
}

QString PlainHtml(const QString& text) {
    return text::WithoutDirectionControls(text).toHtmlEscaped();
}

}  // namespace ui
