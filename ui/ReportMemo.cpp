// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReportMemo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "text/Cp1251.h"
#include "typeset/ReportLayout.h"

namespace ui {

QPlainTextEdit* MakeReportMemo(QWidget* parent, const QRect& place) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setGeometry(place);
    // The report's own font, whatever the window's: the lines saved are
    // broken for it.
    memo->setFont(typeset::ReportFont());
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

std::vector<std::string> DisplayLines(const QPlainTextEdit& memo) {
    std::vector<std::string> lines;
    // Block by block: the text as shown, no-break spaces kept.
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        lines.push_back(text::ToCp1251(block.text()));
    return typeset::ReportDisplayLines(lines);
}

void ShowLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    // The whole text in one step: a line at a time lays the document out
    // again for each of up to 100,000 lines.
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) text.push_back(text::FromCp1251(line));
    memo.setPlainText(text.join(QLatin1Char('\n')));
    // Where appending left it: at the last line.
    QScrollBar* scroll = memo.verticalScrollBar();
    scroll->setValue(scroll->maximum());
}

}  // namespace ui
