// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReportMemo.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "text/Cp1251.h"

namespace ui {

QPlainTextEdit* MakeReportMemo(QWidget* parent, const QRect& place) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setGeometry(place);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

std::vector<std::string> DisplayLines(const QPlainTextEdit& memo) {
    std::vector<std::string> lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo.document()->documentLayout());
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        if (layout) layout->ensureBlockLayout(block);
        const QTextLayout* text = block.layout();
        if (!text || text->lineCount() == 0) {
            lines.push_back(text::ToCp1251(block.text()));
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            lines.push_back(text::ToCp1251(block.text().mid(line.textStart(), line.textLength())));
        }
    }
    return lines;
}

void ShowLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    memo.clear();
    for (const std::string& line : lines) memo.appendPlainText(text::FromCp1251(line));
}

}  // namespace ui
