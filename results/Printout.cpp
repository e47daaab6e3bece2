// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/Printout.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

#include "results/ReportTexts.h"
#include "results/WrapText.h"
#include "text/Cp1251.h"

namespace results {

namespace {

constexpr int LeftMargin = 420;
constexpr int SignatureIndent = 800;
// No result line starts within this distance of the page foot; the space is
// kept for the lines that follow the list.
constexpr int FootReserve = 1200;
// The description stands this far below the top of the first page; every
// later page starts there.
constexpr int TopMargin = 50;

// The heading lines are set in the class library's default canvas typeface
// on every printout, so that a first and a later printout look alike.
const char* const HeadingTypeface = "MS Sans Serif";
const char* const BodyTypeface = "Times New Roman";

enum class Alignment { FromX, FlushRight };

// The y at which a block `height` high is drawn: y itself, or the top of a
// new page when the block would pass the foot of this one. A page with
// nothing on it yet keeps even a block taller than itself, so that the
// printout always moves on.
int MakeRoom(PrintCanvas& canvas, int y, int height) {
    if (y <= TopMargin || y + height <= canvas.PageHeight()) return y;
    canvas.NewPage();
    return TopMargin;
}

// n lines one unit apart, from the left margin to the page edge; gives the
// y below the block.
int DrawRuleBlock(PrintCanvas& canvas, int y, int lines, int gap) {
    y = MakeRoom(canvas, y, lines);
    for (int i = 0; i < lines; ++i) canvas.Line(LeftMargin, canvas.PageWidth(), y + i);
    return y + lines + gap;
}

// Draws a text between x and the page edge, wrapped into as many lines as
// it needs, and gives the y below it plus the gap. An empty line is not
// drawn but takes its height.
int DrawText(PrintCanvas& canvas, int x, int y, const std::string& text, int gap,
             Alignment alignment = Alignment::FromX) {
    for (const std::string& line : WrapToWidth(canvas, text, canvas.PageWidth() - x)) {
        const int height = canvas.TextHeight(line);
        y = MakeRoom(canvas, y, height);
        if (!line.empty()) {
            const int lineX = alignment == Alignment::FlushRight
                                  ? canvas.PageWidth() - canvas.TextWidth(line)
                                  : x;
            canvas.TextOut(lineX, y, line);
        }
        y += height;
    }
    return y + gap;
}

// The result lines top-down in columns. Before each line: a line that would
// start below the reserve goes to the top of a new column, offset by five
// quarters of the widest line drawn so far; when that column would not fit
// in the page's width, or a line would reach past the page's right edge,
// the line goes to the top of a new page and the columns begin again at the
// left margin. Gives the y at which the text continues on the last page:
// below the last wrap point there, or below the last line.
int DrawResultColumns(PrintCanvas& canvas, int top, const ResultTable& table) {
    const auto count = static_cast<size_t>(
        std::clamp<int64_t>(table.ResultCount, 0, static_cast<int64_t>(table.ResultLines.size())));
    // A heading so tall that not even one line fits below it.
    if (count > 0) top = MakeRoom(canvas, top, canvas.TextHeight(table.ResultLines[0]));
    int x = LeftMargin;
    int y = top;
    int widest = 0;
    int linesInColumn = 0;
    bool wrapped = false;
    int yAtLastWrap = 0;
    for (size_t k = 0; k < count; ++k) {
        const std::string& line = table.ResultLines[k];
        const int width = canvas.TextWidth(line);
        const bool columnFull = linesInColumn > 0 && y > canvas.PageHeight() - FootReserve;
        const int nextX = x + widest * 5 / 4;
        if (columnFull && nextX + std::max(widest, width) <= canvas.PageWidth()) {
            wrapped = true;
            yAtLastWrap = y;
            y = top;
            x = nextX;
            linesInColumn = 0;
        } else if (columnFull || (x > LeftMargin && x + width > canvas.PageWidth())) {
            canvas.NewPage();
            wrapped = false;
            top = TopMargin;
            y = top;
            x = LeftMargin;
            linesInColumn = 0;
        }
        canvas.TextOut(x, y, line);
        y += canvas.TextHeight(line);
        widest = std::max(widest, width);
        ++linesInColumn;
    }
    return wrapped ? yAtLastWrap : y;
}

struct ClosingTexts {
    std::string average;
    std::string date;
    std::string signature;
};

// The lines after the results: the average, the rules, the date and the
// signature line. Gives the y below them.
int DrawClosing(PrintCanvas& canvas, int y, const ClosingTexts& texts) {
    canvas.SetFont(BodyTypeface, 10, false);
    y = DrawText(canvas, LeftMargin, y, texts.average, 50);
    y = DrawRuleBlock(canvas, y, 6, 50);

    canvas.SetFont(BodyTypeface, 10, true);
    const int signatureX = LeftMargin + SignatureIndent;
    y = DrawText(canvas, signatureX, y, texts.date, 100);
    return DrawText(canvas, signatureX, y, texts.signature, 0);
}

// Lays out nothing: measures with the real canvas's fonts and width on a
// page without a foot, to learn how tall a block will be.
class MeasuringCanvas : public PrintCanvas {
public:
    explicit MeasuringCanvas(PrintCanvas& real) : real_(real) {}
    void SetFont(const std::string& family, int points, bool italic) override {
        real_.SetFont(family, points, italic);
    }
    int TextWidth(const std::string& text) override { return real_.TextWidth(text); }
    int TextHeight(const std::string& text) override { return real_.TextHeight(text); }
    void TextOut(int, int, const std::string&) override {}
    void Line(int, int, int) override {}
    void NewPage() override {}
    int PageWidth() override { return real_.PageWidth(); }
    int PageHeight() override { return std::numeric_limits<int>::max() / 2; }

private:
    PrintCanvas& real_;
};

// The closing lines stay together: when they do not fit below the results,
// they all start on a new page. Gives the y at which they start.
int KeepClosingTogether(PrintCanvas& canvas, int y, const ClosingTexts& texts) {
    MeasuringCanvas measure(canvas);
    return MakeRoom(canvas, y, DrawClosing(measure, TopMargin, texts) - TopMargin);
}

}  // namespace

void LayOutPrintout(PrintCanvas& canvas, const PrintInputs& inputs) {
    canvas.SetFont(HeadingTypeface, 18, true);
    int y = DrawText(canvas, 0, TopMargin, inputs.edits.description, 0, Alignment::FlushRight);
    y = DrawRuleBlock(canvas, y, 8, 4);
    y = DrawRuleBlock(canvas, y, 3, 50);

    canvas.SetFont(HeadingTypeface, 10, false);
    y = DrawText(canvas, LeftMargin, y,
                 text::ToCp1251(QCoreApplication::translate("Printout", "Прибор: ВИРАН-3К v1.0")),
                 50);
    y = DrawText(canvas, LeftMargin, y, CountLabel() + inputs.summary.CountText, 50);
    y = DrawText(canvas, LeftMargin, y,
                 text::ToCp1251(QCoreApplication::translate("Printout", "Результаты : ")), 50);

    canvas.SetFont(BodyTypeface, 10, false);
    y = DrawResultColumns(canvas, y, inputs.table) + 50;
    const ClosingTexts closing{
        AverageLabel() + inputs.summary.AverageText, DateLabel() + inputs.edits.inspectionDate,
        text::ToCp1251(QCoreApplication::translate("Printout", "Оператор ______________/ ")) +
            inputs.edits.operatorName};
    DrawClosing(canvas, KeepClosingTogether(canvas, y, closing), closing);
}

}  // namespace results
