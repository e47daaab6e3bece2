// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a person reads in a label, a box or a tooltip: Qt shows a text that
// looks like HTML as HTML unless it is told the text is plain.
#include <QString>
#include <QStringList>
#include <QTextDocument>

inline QString ShownText(const QString& text, Qt::TextFormat format = Qt::AutoText) {
    const bool html =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!html) return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Texts from outside that look like markup, one naming a picture (a file in
// the test's folder that does not exist, so nothing is read even if loaded).
inline QStringList MarkupTexts(const QString& picture) {
    return {QStringLiteral("<b>x</b>"), QStringLiteral("<img src=%1>").arg(picture)};
}
