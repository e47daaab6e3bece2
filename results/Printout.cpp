#include "results/Printout.h"

#include <algorithm>

#include "results/ReportTexts.h"
#include "text/Cp1251.h"

namespace results {

namespace {

constexpr int LeftMargin = 420;
constexpr int SignatureIndent = 800;
// No result line starts within this distance of the page foot; the space is
// kept for the lines that follow the list.
constexpr int FootReserve = 1200;

// The heading lines are set in the class library's default canvas typeface
// on every printout, so that a first and a later printout look alike.
const char* const HeadingTypeface = "MS Sans Serif";
const char* const BodyTypeface = "Times New Roman";

// n lines one unit apart, from the left margin to the page edge; gives the
// y below the block.
int DrawRuleBlock(PrintCanvas& canvas, int y, int lines, int gap) {
    for (int i = 0; i < lines; ++i) canvas.Line(LeftMargin, canvas.PageWidth(), y + i);
    return y + lines + gap;
}

// Draws a text and gives the y below it plus the gap.
int DrawLine(PrintCanvas& canvas, int x, int y, const std::string& text, int gap) {
    canvas.TextOut(x, y, text);
    return y + canvas.TextHeight(text) + gap;
}

// The result lines top-down in columns. Before each line: a line that would
// start below the reserve goes to the top of a new column, offset by five
// quarters of the widest line drawn so far. Gives the y at which the text
// continues: below the last wrap point, or below the last line.
int DrawResultColumns(PrintCanvas& canvas, int top, const ResultTable& table) {
    const auto count = static_cast<size_t>(
        std::clamp<int64_t>(table.ResultCount, 0, static_cast<int64_t>(table.ResultLines.size())));
    int x = LeftMargin;
    int y = top;
    int widest = 0;
    bool wrapped = false;
    int yAtLastWrap = 0;
    for (size_t k = 0; k < count; ++k) {
        if (y > canvas.PageHeight() - FootReserve) {
            wrapped = true;
            yAtLastWrap = y;
            y = top;
            x += widest * 5 / 4;
        }
        const std::string& line = table.ResultLines[k];
        canvas.TextOut(x, y, line);
        y += canvas.TextHeight(line);
        widest = std::max(widest, canvas.TextWidth(line));
    }
    return wrapped ? yAtLastWrap : y;
}

}  // namespace

void LayOutPrintout(PrintCanvas& canvas, const PrintInputs& inputs) {
    canvas.SetFont(HeadingTypeface, 18, true);
    const std::string& description = inputs.edits.description;
    if (!description.empty())
        canvas.TextOut(canvas.PageWidth() - canvas.TextWidth(description), 50, description);
    int y = 50 + canvas.TextHeight(description);
    y = DrawRuleBlock(canvas, y, 8, 4);
    y = DrawRuleBlock(canvas, y, 3, 50);

    canvas.SetFont(HeadingTypeface, 10, false);
    y = DrawLine(canvas, LeftMargin, y, text::Cp1251("Прибор: ВИРАН-3К v1.0"), 50);
    y = DrawLine(canvas, LeftMargin, y, CountLabel() + inputs.summary.CountText, 50);
    y = DrawLine(canvas, LeftMargin, y, text::Cp1251("Результаты : "), 50);

    canvas.SetFont(BodyTypeface, 10, false);
    y = DrawResultColumns(canvas, y, inputs.table) + 50;
    y = DrawLine(canvas, LeftMargin, y, AverageLabel() + inputs.summary.AverageText, 50);
    y = DrawRuleBlock(canvas, y, 6, 50);

    canvas.SetFont(BodyTypeface, 10, true);
    const int signatureX = LeftMargin + SignatureIndent;
    y = DrawLine(canvas, signatureX, y, DateLabel() + inputs.edits.inspectionDate, 100);
    canvas.TextOut(signatureX, y,
                   text::Cp1251("Оператор ______________/ ") + inputs.edits.operatorName);
}

}  // namespace results
