// SPDX-License-Identifier: GPL-3.0-or-later
// The report's lines broken by font metrics alone, against the memo that
// shows them: a widget laid out on the offscreen platform breaks every line
// where the function does.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>

#include "text/Cp1251.h"
#include "typeset/ReportLayout.h"
#include "ui/ReportMemo.h"

namespace {

// The report memo in the main window's place, in a window on the offscreen
// platform.
struct ShownMemo {
    QWidget window;
    QPlainTextEdit* memo = ui::MakeReportMemo(&window, {0, 96, 377, 257});
    ShownMemo() {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(400, 400);
        window.show();
    }
};

// The lines as the widget itself lays them out, piece by piece.
std::vector<std::string> MemoPieces(const QPlainTextEdit& memo) {
    std::vector<std::string> pieces;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo.document()->documentLayout());
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
        const QTextLayout* text = block.layout();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            pieces.push_back(text::ToCp1251(block.text().mid(line.textStart(), line.textLength())));
        }
    }
    return pieces;
}

struct Case {
    const char* what;
    QString line;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

const std::vector<Case> kCases = {
    {"a short line stays whole", QString::fromUtf8("Результаты измерений")},
    {"a spacer of blanks", QString(40, QLatin1Char(' '))},
    {"an empty line", QString()},
    {"a description of many words",
     QString::fromUtf8("Контроль твёрдости ").repeated(12).trimmed()},
    {"blanks where the line breaks", QString::fromUtf8("Вал ведущий      ").repeated(9)},
    {"one word wider than the memo", QString(120, QChar(0x0416))},
    {"leading blanks before a long word",
     QString(6, QLatin1Char(' ')) + QString(90, QLatin1Char('W'))},
    {"hyphens and digits", QString::fromUtf8("45.5-46.0-47.5 HRC; образец №12-34/56 ").repeated(5)},
    {"a no-break space", QString::fromUtf8("Оператор\u00A0Иванов ").repeated(10)},
};

class ReportLayout : public ::testing::TestWithParam<Case> {};

// The memo in a window on the offscreen platform breaks the line exactly
// where the function does, so the saved pieces are the shown ones.
TEST_P(ReportLayout, BreaksEveryLineWhereTheMemoDoes) {
    ShownMemo shown;
    QPlainTextEdit* memo = shown.memo;
    const std::string line = text::ToCp1251(GetParam().line);
    // The widget's own breaking, the text handed to it whole.
    memo->setPlainText(GetParam().line);
    const std::vector<std::string> pieces = typeset::ReportDisplayLines({line});
    EXPECT_EQ(pieces, MemoPieces(*memo));
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, line);
}

// A report long enough to be filled in steps arrives already broken: the
// memo breaks none of its pieces again, shows them as it would have broken
// the lines itself, and gives back the same display lines.
TEST_P(ReportLayout, ALongReportShowsThePiecesTheMemoWouldHaveMade) {
    ShownMemo shown;
    QPlainTextEdit* memo = shown.memo;
    const std::string line = text::ToCp1251(GetParam().line);
    const std::vector<std::string> lines(2000, line + "#");
    ui::ShowLines(*memo, lines);
    const std::vector<std::string> pieces = typeset::ReportDisplayLines(lines);
    EXPECT_EQ(memo->document()->blockCount(), static_cast<int>(pieces.size()));
    EXPECT_EQ(MemoPieces(*memo), pieces);
    EXPECT_EQ(ui::DisplayLines(*memo), pieces);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReportLayout, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(ReportLayoutWidth, IsTheMemosTextWidth) {
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    QPlainTextEdit* memo = ui::MakeReportMemo(&window, {0, 96, 377, 257});
    window.show();
    const qreal margins = 2 * memo->document()->documentMargin();
    EXPECT_EQ(memo->viewport()->width() - margins, typeset::ReportLineWidth);
}

TEST(ReportLayoutPieces, ALongDescriptionTakesSeveralLinesEachWithinTheWidth) {
    const QString description = QString::fromUtf8("Контроль твёрдости ").repeated(12).trimmed();
    const std::vector<QString> pieces =
        typeset::WrapLine(description, typeset::ReportFont(), typeset::ReportLineWidth);
    ASSERT_GE(pieces.size(), 3u);
    const QFontMetrics metrics(typeset::ReportFont());
    for (const QString& piece : pieces)
        EXPECT_LE(metrics.horizontalAdvance(piece.trimmed()), typeset::ReportLineWidth)
            << piece.toStdString();
    // Broken after words: every piece but the last ends with the blank.
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        EXPECT_TRUE(pieces[i].endsWith(QLatin1Char(' ')));
}

TEST(ReportLayoutPieces, AnEmptyReportIsOneEmptyLine) {
    EXPECT_EQ(typeset::ReportDisplayLines({""}), std::vector<std::string>{""});
    EXPECT_TRUE(typeset::ReportDisplayLines({}).empty());
}

}  // namespace

// A whole report reads back line for line, empty lines and all, with the
// memo showing its end as appending a line at a time did.
TEST(ReportMemoLines, AWholeReportReadsBackLineForLineShowingItsEnd) {
    ShownMemo shown;
    QPlainTextEdit* memo = shown.memo;
    std::vector<std::string> lines = {"", text::ToCp1251(QString::fromUtf8("Протокол")), ""};
    for (int i = 0; i < 100000; ++i) lines.push_back("HRC 45.5 #" + std::to_string(i));
    ui::ShowLines(*memo, lines);
    EXPECT_EQ(ui::DisplayLines(*memo), lines);
    const QScrollBar* scroll = memo->verticalScrollBar();
    EXPECT_GT(scroll->maximum(), 0);
    EXPECT_EQ(scroll->value(), scroll->maximum());
    ui::ShowLines(*memo, {});
    EXPECT_TRUE(memo->document()->isEmpty());
}
