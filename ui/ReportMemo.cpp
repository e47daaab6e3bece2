// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReportMemo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <vector>

#include "text/Cp1251.h"
#include "typeset/ReportLayout.h"
#include "ui/InputHold.h"
#include "ui/WaitOffThread.h"

namespace ui {

namespace {

// A report longer than this (a download of garbage may hold a line of
// megabytes, or 100,000 of them) is not handed to the memo in one step:
// laying it out there holds the window for seconds.
constexpr size_t LongReportBytes = 64 * 1024;

// How long one step of filling the memo may hold the window.
constexpr qint64 StepMs = 20;

// The lines as the memo displays them, each wrapped line as its pieces,
// one text with a line break between pieces, and where each step of a few
// hundred pieces begins in it: a single text is released at once where
// hundreds of thousands of pieces would hold the window again.
struct DisplayText {
    QString text;
    std::vector<qsizetype> stepStarts;
};

DisplayText BreakForDisplay(const std::vector<std::string>& lines) {
    constexpr int PiecesPerStep = 256;
    const QFont font = typeset::ReportFont();
    DisplayText shown;
    int pieces = 0;
    for (const std::string& line : lines)
        for (const QString& piece :
             typeset::WrapLine(text::FromCp1251(line), font, typeset::ReportLineWidth)) {
            if (pieces > 0) shown.text.append(QLatin1Char('\n'));
            if (pieces++ % PiecesPerStep == 0) shown.stepStarts.push_back(shown.text.size());
            shown.text.append(piece);
        }
    return shown;
}

// Appends the text a step at a time, each piece a line the memo does not
// break again, letting the window paint between steps while the operator's
// input is held. False when the memo went meanwhile.
bool FillInSteps(QPlainTextEdit& memo, const DisplayText& shown) {
    const InputHold hold;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QPointer<QPlainTextEdit> alive(&memo);
    QTextCursor end(memo.document());
    size_t step = 0;
    while (alive && step < shown.stepStarts.size()) {
        QElapsedTimer clock;
        clock.start();
        do {
            // From the line break before the step's first piece, but for the
            // first step.
            const qsizetype from = step == 0 ? 0 : shown.stepStarts[step] - 1;
            const qsizetype to = step + 1 < shown.stepStarts.size() ? shown.stepStarts[step + 1] - 1
                                                                     : shown.text.size();
            end.movePosition(QTextCursor::End);
            end.insertText(shown.text.sliced(from, to - from));
            ++step;
        } while (step < shown.stepStarts.size() && clock.elapsed() < StepMs);
        QCoreApplication::processEvents();
    }
    QApplication::restoreOverrideCursor();
    return !alive.isNull();
}

size_t TotalBytes(const std::vector<std::string>& lines) {
    size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 1;
    return bytes;
}

}  // namespace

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
    // Nothing to undo in a read-only memo; a report filled in steps would
    // otherwise be kept twice.
    memo->setUndoRedoEnabled(false);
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
    if (TotalBytes(lines) <= LongReportBytes) {
        // The whole text in one step: a line at a time lays the document
        // out again for each line.
        QStringList text;
        text.reserve(static_cast<qsizetype>(lines.size()));
        for (const std::string& line : lines) text.push_back(text::FromCp1251(line));
        memo.setPlainText(text.join(QLatin1Char('\n')));
    } else {
        // Broken off the window thread where the memo would break them, so
        // that no block is wider than the memo and each lays out at once.
        const QPointer<QPlainTextEdit> alive(&memo);
        const DisplayText shown =
            WaitOffThread<DisplayText>([&lines] { return BreakForDisplay(lines); });
        if (!alive) return;
        memo.clear();
        if (!FillInSteps(memo, shown)) return;
    }
    // Where appending left it: at the last line.
    QScrollBar* scroll = memo.verticalScrollBar();
    scroll->setValue(scroll->maximum());
}

}  // namespace ui
