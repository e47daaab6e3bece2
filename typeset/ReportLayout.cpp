// SPDX-License-Identifier: GPL-3.0-or-later
#include "typeset/ReportLayout.h"

#include <QTextLayout>
#include <QTextOption>

#include "text/Cp1251.h"
#include "typeset/Fonts.h"

namespace typeset {

// Decodes each Windows-1251 report line, lets QTextLayout break it at the report font and
// ReportLineWidth, and encodes the pieces again in their order. A change to the font or the width
// moves the breaks in what ReportDisplayLines returns.
QFont ReportFont() {
    return SansSerif(11);
}

std::vector<QString> WrapLine(const QString& line, const QFont& font, int width) {
    // The options a plain-text memo lays its blocks out with: word wrap that
    // falls back to breaking anywhere.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(line, font);
    layout.setTextOption(option);
    layout.beginLayout();
    // An invalid line means the text is used up. Each piece needs its width before the next is
    // created, because the width decides where the next one starts.
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        piece.setLeadingIncluded(true);
        piece.setLineWidth(width);
    }
    layout.endLayout();
    std::vector<QString> pieces;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine piece = layout.lineAt(i);
        pieces.push_back(line.mid(piece.textStart(), piece.textLength()));
    }
    // Keeps the result from being empty, so a blank report line still takes a row in
    // ReportDisplayLines.
    if (pieces.empty()) pieces.emplace_back();
    return pieces;
}

std::vector<std::string> ReportDisplayLines(const std::vector<std::string>& reportLines) {
    const QFont font = ReportFont();
    std::vector<std::string> shown;
    for (const std::string& line : reportLines)
        for (const QString& piece : WrapLine(text::FromCp1251(line), font, ReportLineWidth))
            shown.push_back(text::ToCp1251(piece));
    return shown;
}

}  // namespace typeset
