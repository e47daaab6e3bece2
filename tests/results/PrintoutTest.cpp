// SPDX-License-Identifier: GPL-3.0-or-later
// The printout's layout on a canvas of fixed metrics: every character 10
// units wide, every line 40 units high.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "results/Printout.h"
#include "text/Cp1251.h"

namespace {

struct Font {
    std::string family;
    int points = 0;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

struct Text {
    int x, y;
    std::string text;  // UTF-8
    Font font;
    int page = 0;  // counted from 0
    bool operator==(const Text&) const = default;
};

struct Rule {
    int x0, x1, y;
    int page = 0;
    bool operator==(const Rule&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << "(" << t.x << "," << t.y << " '" << t.text << "' " << t.font.family << " "
               << t.font.points << (t.font.italic ? " italic" : "") << " page " << t.page << ")";
}
std::ostream& operator<<(std::ostream& out, const Rule& r) {
    return out << "(" << r.x0 << "-" << r.x1 << " @" << r.y << " page " << r.page << ")";
}

class RecordingCanvas : public results::PrintCanvas {
public:
    RecordingCanvas(int width, int height) : width_(width), height_(height) {}

    void SetFont(const std::string& family, int points, bool italic) override {
        font_ = {family, points, italic};
    }
    int TextWidth(const std::string& text) override { return 10 * static_cast<int>(text.size()); }
    int TextHeight(const std::string&) override { return 40; }
    void TextOut(int x, int y, const std::string& text) override {
        texts.push_back({x, y, text::FromCp1251(text).toStdString(), font_, pages - 1});
        if (x < 0 || y < 0 || x + TextWidth(text) > width_ || y + 40 > height_)
            outside.push_back(texts.back());
    }
    void Line(int x0, int x1, int y) override { rules.push_back({x0, x1, y, pages - 1}); }
    void NewPage() override { ++pages; }
    int PageWidth() override { return width_; }
    int PageHeight() override { return height_; }

    std::vector<Text> texts;
    std::vector<Rule> rules;
    int pages = 1;
    std::vector<Text> outside;  // texts that reach past an edge of their page

    // Texts in the result font, in the order drawn.
    std::vector<Text> ResultTexts() const {
        std::vector<Text> out;
        for (const auto& t : texts)
            if (t.font == Font{"Times New Roman", 10, false} && t.text.rfind("    Среднее", 0) != 0)
                out.push_back(t);
        return out;
    }
    // The texts from the first that starts with `prefix` to the last.
    std::vector<Text> TextsFrom(const std::string& prefix) const {
        return std::vector<Text>(texts.begin() + Index(prefix), texts.end());
    }
    // The texts from the first that starts with `first`, up to the first
    // after it that starts with `next` (to the end when `next` is empty),
    // joined: a text wrapped over several lines, whole again.
    std::string JoinedBetween(const std::string& first, const std::string& next) const {
        std::string joined;
        for (size_t k = Index(first); k < texts.size(); ++k) {
            if (!next.empty() && k > Index(first) && texts[k].text.rfind(next, 0) == 0) break;
            joined += texts[k].text;
        }
        return joined;
    }
    size_t Index(const std::string& prefix) const {
        for (size_t k = 0; k < texts.size(); ++k)
            if (texts[k].text.rfind(prefix, 0) == 0) return k;
        throw std::runtime_error("not drawn: " + prefix);
    }
    const Text& TextStarting(const std::string& prefix) const {
        for (const auto& t : texts)
            if (t.text.rfind(prefix, 0) == 0) return t;
        throw std::runtime_error("not drawn: " + prefix);
    }

private:
    int width_, height_;
    Font font_;
};

std::vector<Rule> Block(int first, int lines, int width) {
    std::vector<Rule> block;
    for (int i = 0; i < lines; ++i) block.push_back({420, width, first + i});
    return block;
}

class PrintoutTest : public ::testing::Test {
protected:
    void LayOut(RecordingCanvas& canvas) {
        results::LayOutPrintout(canvas, {table, summary, edits});
    }

    results::ResultTable table;
    results::Summary summary{"461 ABC", "3"};
    results::ReportEdits edits{text::Cp1251("Образец"), text::Cp1251("Иванов"), "01.02.2024"};
};

const Font Heading18{"MS Sans Serif", 18, true};
const Font Heading10{"MS Sans Serif", 10, false};
const Font Body{"Times New Roman", 10, false};
const Font BodyItalic{"Times New Roman", 10, true};

TEST_F(PrintoutTest, WithoutResultsTheAverageStandsFiftyBelowTheHeading) {
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);

    const std::vector<Text> expected = {
        {4000 - 70, 50, "Образец", Heading18},
        {420, 155, "Прибор: ВИРАН-3К v1.0", Heading10},
        {420, 245, "Число измерений, проведенных прибором : 3", Heading10},
        {420, 335, "Результаты : ", Heading10},
        {420, 335 + 40 + 50 + 50, "    Среднее значение : 461 ABC", Body},
        {1220, 621, "Дата : 01.02.2024", BodyItalic},
        {1220, 761, "Оператор ______________/ Иванов", BodyItalic},
    };
    EXPECT_EQ(canvas.texts, expected);
    std::vector<Rule> rules = Block(90, 8, 4000);
    for (const auto& block : {Block(102, 3, 4000), Block(565, 6, 4000)})
        rules.insert(rules.end(), block.begin(), block.end());
    EXPECT_EQ(canvas.rules, rules);
}

TEST_F(PrintoutTest, AnEmptyDescriptionDrawsNothing) {
    edits.description.clear();
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);
    EXPECT_EQ(canvas.texts.front().text, "Прибор: ВИРАН-3К v1.0");
    EXPECT_EQ(canvas.texts.front().y, 155);
    EXPECT_EQ(canvas.rules.front(), (Rule{420, 4000, 90}));
}

// Wrapped at the page's width, each line flush right; the rules move down.
TEST_F(PrintoutTest, ADescriptionWiderThanThePageIsWrappedFlushRight) {
    edits.description = std::string(500, 'W');
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);
    EXPECT_EQ(canvas.texts[0], (Text{0, 50, std::string(400, 'W'), Heading18}));
    EXPECT_EQ(canvas.texts[1], (Text{3000, 90, std::string(100, 'W'), Heading18}));
    EXPECT_EQ(canvas.rules.front(), (Rule{420, 4000, 130}));
    EXPECT_EQ(canvas.TextStarting("Прибор").y, 155 + 40);
    EXPECT_TRUE(canvas.outside.empty()) << canvas.outside.front();
}

TEST_F(PrintoutTest, ADescriptionIsWrappedAfterWords) {
    std::string words;
    for (int k = 0; k < 60; ++k) words += text::Cp1251("Образец ");
    edits.description = words;
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);
    // 8 bytes a word: 50 words make a line of exactly 4000.
    EXPECT_EQ(canvas.texts[0].x, 0);
    EXPECT_EQ(canvas.texts[1].x, 4000 - 800);
    EXPECT_EQ(canvas.texts[0].text.back(), ' ');
    EXPECT_EQ(text::Cp1251(canvas.texts[0].text + canvas.texts[1].text), words);
}

// Column top 425; with a height of 1785 the last line that may start in a
// column stands at 585 = H - 1200, so each column holds five lines.
TEST_F(PrintoutTest, ALongListWrapsIntoColumnsOffsetByFiveQuartersOfTheWidest) {
    const std::vector<size_t> lengths = {20, 30, 25, 10, 12, 41, 8, 9, 10, 11, 5, 6, 7};
    for (size_t k = 0; k < lengths.size(); ++k)
        table.ResultLines.push_back(std::string(lengths[k], 'a' + static_cast<char>(k)));
    table.ResultCount = static_cast<int32_t>(lengths.size());
    RecordingCanvas canvas(4000, 1785);
    LayOut(canvas);

    const auto results = canvas.ResultTexts();
    ASSERT_EQ(results.size(), lengths.size());
    const int columnX[] = {420, 420 + 300 * 5 / 4, 795 + 410 * 5 / 4};  // 420, 795, 1307
    for (size_t k = 0; k < results.size(); ++k) {
        EXPECT_EQ(results[k].x, columnX[k / 5]) << k;
        EXPECT_EQ(results[k].y, 425 + 40 * static_cast<int>(k % 5)) << k;
        EXPECT_EQ(results[k].text, table.ResultLines[k]);
    }
    // Below the point where the last wrap happened, at the left margin.
    const Text& average = canvas.TextStarting("    Среднее значение : ");
    EXPECT_EQ(average.x, 420);
    EXPECT_EQ(average.y, 625 + 50);
}

TEST_F(PrintoutTest, ALineExactlyAtTheReserveStaysInItsColumn) {
    for (int k = 0; k < 5; ++k) table.ResultLines.push_back("line");
    table.ResultCount = 5;
    RecordingCanvas canvas(4000, 1785);
    LayOut(canvas);
    const auto results = canvas.ResultTexts();
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results.back().x, 420);
    EXPECT_EQ(results.back().y, 585);
    // No line remained, so no wrap: the text goes on below the last line.
    EXPECT_EQ(canvas.TextStarting("    Среднее").y, 625 + 50);

    RecordingCanvas lower(4000, 1784);
    LayOut(lower);
    EXPECT_EQ(lower.ResultTexts().back().x, 420 + 40 * 5 / 4);
    EXPECT_EQ(lower.ResultTexts().back().y, 425);
}

TEST_F(PrintoutTest, EveryRecordOfALongTableIsPrinted) {
    for (int k = 1; k <= 250; ++k)
        table.ResultLines.push_back("                " + std::to_string(k) + ")   1 HB");
    table.ResultCount = 250;
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);
    const auto results = canvas.ResultTexts();
    ASSERT_EQ(results.size(), 250u);
    EXPECT_EQ(results.back().text, "                250)   1 HB");
}

TEST_F(PrintoutTest, ACountBeyondTheTableNeverReadsPastIt) {
    table.ResultLines = {"one", "two"};
    table.ResultCount = 5;
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);
    EXPECT_EQ(canvas.ResultTexts().size(), 2u);
}

// Wrapped between the signature indent and the page edge: every character
// is printed, on as many lines as it takes.
TEST_F(PrintoutTest, LongTypedTextsArePrintedWhole) {
    edits.inspectionDate = std::string(3000, '1');
    edits.operatorName = std::string(3000, 'x');
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);
    EXPECT_EQ(canvas.JoinedBetween("Дата : ", "Оператор"), "Дата : " + std::string(3000, '1'));
    EXPECT_EQ(canvas.JoinedBetween("Оператор", ""),
              "Оператор ______________/ " + std::string(3000, 'x'));
    for (const Text& t : canvas.TextsFrom("Дата : ")) EXPECT_EQ(t.x, 1220);
    EXPECT_TRUE(canvas.outside.empty()) << canvas.outside.front();
}

// Five lines a column as above; lines of 40 characters are 400 wide, so
// columns stand at 420, 920, 1420, 1920. A column that would end past the
// page width starts a new page, at the left margin and the top, 50.
struct PageWidthCase {
    const char* label;
    int pageWidth;
    size_t onFirstPage;
    friend void PrintTo(const PageWidthCase& c, std::ostream* out) { *out << c.label; }
};

class PrintoutPages : public PrintoutTest, public ::testing::WithParamInterface<PageWidthCase> {};

TEST_P(PrintoutPages, ContinueWhenThePageWidthIsUsedUp) {
    for (int k = 0; k < 18; ++k)
        table.ResultLines.push_back(std::string(40, static_cast<char>('a' + k)));
    table.ResultCount = 18;
    RecordingCanvas canvas(GetParam().pageWidth, 1785);
    LayOut(canvas);

    const auto results = canvas.ResultTexts();
    ASSERT_EQ(results.size(), 18u);
    const size_t first = GetParam().onFirstPage;
    for (size_t k = 0; k < results.size(); ++k) {
        const int row = static_cast<int>(k < first ? k % 5 : k - first);
        const Text expected = k < first ? Text{420 + 500 * static_cast<int>(k / 5), 425 + 40 * row,
                                               table.ResultLines[k], Body, 0}
                                        : Text{420, 50 + 40 * row, table.ResultLines[k], Body, 1};
        EXPECT_EQ(results[k], expected) << k;
    }
    EXPECT_EQ(canvas.pages, first < 18 ? 2 : 1);
    // The heading only on the first page; the closing lines after the last
    // result, on its page.
    EXPECT_EQ(canvas.TextStarting("Прибор").page, 0);
    EXPECT_EQ(canvas.TextStarting("    Среднее").page, results.back().page);
    EXPECT_EQ(canvas.TextStarting("Оператор").page, results.back().page);
    EXPECT_TRUE(canvas.outside.empty()) << canvas.outside.front();
}

INSTANTIATE_TEST_SUITE_P(Widths, PrintoutPages,
                         ::testing::Values(PageWidthCase{"third_column_one_unit_short", 1819, 10},
                                           PageWidthCase{"third_column_exactly_fits", 1820, 15},
                                           PageWidthCase{"fourth_column_one_unit_short", 2319, 15},
                                           PageWidthCase{"fourth_column_exactly_fits", 2320, 18}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PrintoutTest, TheClosingLinesOfAContinuedListFollowItsLastLine) {
    for (int k = 0; k < 13; ++k) table.ResultLines.push_back(std::string(40, 'r'));
    table.ResultCount = 13;
    RecordingCanvas canvas(1819, 1785);
    LayOut(canvas);
    // Page 2 holds three results, 50 to 170; no wrap there.
    EXPECT_EQ(canvas.TextStarting("    Среднее"),
              (Text{420, 220, "    Среднее значение : 461 ABC", Body, 1}));
    EXPECT_EQ(canvas.rules.back(), (Rule{420, 1819, 315, 1}));
    EXPECT_EQ(canvas.TextStarting("Дата"), (Text{1220, 366, "Дата : 01.02.2024", BodyItalic, 1}));
    EXPECT_EQ(canvas.TextStarting("Оператор").y, 506);
}

// In the second column (x 920) a line of 100 characters would reach 1920.
TEST_F(PrintoutTest, ALineThatWouldReachPastTheEdgeGoesToTheNextPage) {
    for (int k = 0; k < 10; ++k) table.ResultLines.push_back(std::string(k == 7 ? 100 : 40, 'r'));
    table.ResultCount = 10;
    RecordingCanvas canvas(1819, 1785);
    LayOut(canvas);
    const auto results = canvas.ResultTexts();
    ASSERT_EQ(results.size(), 10u);
    EXPECT_EQ(results[6], (Text{920, 465, table.ResultLines[6], Body, 0}));
    EXPECT_EQ(results[7], (Text{420, 50, table.ResultLines[7], Body, 1}));
    EXPECT_EQ(results[9], (Text{420, 130, table.ResultLines[9], Body, 1}));
    EXPECT_TRUE(canvas.outside.empty()) << canvas.outside.front();
}

// From y 675 the closing lines take 286 and 40 for each line of the
// signature: its label alone, then 278 characters a line. Twenty lines end
// at 1761, within 1785; twenty-one would not.
struct ClosingCase {
    const char* label;
    size_t operatorLength;
    int averagePage;
    int averageY;
    friend void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.label; }
};

class PrintoutClosing : public PrintoutTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(PrintoutClosing, MovesToANewPageWhenItDoesNotFit) {
    for (int k = 0; k < 5; ++k) table.ResultLines.push_back("line");
    table.ResultCount = 5;
    edits.operatorName = std::string(GetParam().operatorLength, 'x');
    RecordingCanvas canvas(4000, 1785);
    LayOut(canvas);
    const Text& average = canvas.TextStarting("    Среднее");
    EXPECT_EQ(average.page, GetParam().averagePage);
    EXPECT_EQ(average.y, GetParam().averageY);
    EXPECT_EQ(canvas.ResultTexts().back().page, 0);
    EXPECT_EQ(canvas.pages, GetParam().averagePage + 1);
    for (const Text& t : canvas.TextsFrom("    Среднее")) EXPECT_EQ(t.page, average.page);
    EXPECT_TRUE(canvas.outside.empty()) << canvas.outside.front();
}

INSTANTIATE_TEST_SUITE_P(Signatures, PrintoutClosing,
                         ::testing::Values(ClosingCase{"fits_below_the_results", 278 * 19, 0, 675},
                                           ClosingCase{"one_line_too_many", 278 * 20, 1, 50}),
                         [](const auto& info) { return std::string(info.param.label); });

// Typed texts longer than a page: the printout runs on over as many pages
// as they take, every line within its page, every character printed.
TEST_F(PrintoutTest, TextsLongerThanAPageRunOnToFurtherPages) {
    edits.description = std::string(40000, 'D');
    edits.operatorName = std::string(30000, 'x');
    for (int k = 1; k <= 30; ++k)
        table.ResultLines.push_back("                " + std::to_string(k) + ")   1 HB");
    table.ResultCount = 30;
    RecordingCanvas canvas(4000, 1785);
    LayOut(canvas);
    EXPECT_TRUE(canvas.outside.empty()) << canvas.outside.front();
    EXPECT_EQ(canvas.JoinedBetween("DDD", "Прибор"), edits.description);
    EXPECT_EQ(canvas.JoinedBetween("Оператор", ""),
              "Оператор ______________/ " + edits.operatorName);
    const auto results = canvas.ResultTexts();
    ASSERT_EQ(results.size(), 30u);
    for (size_t k = 0; k < results.size(); ++k) EXPECT_EQ(results[k].text, table.ResultLines[k]);
    EXPECT_GT(canvas.pages, 5);
}

TEST_F(PrintoutTest, AThousandResultsAllStayOnTheirPages) {
    for (int k = 1; k <= 1000; ++k)
        table.ResultLines.push_back("                " + std::to_string(k) + ")   45.5 ABC");
    table.ResultCount = 1000;
    summary.CountText = "1000";
    // A small page: eleven columns a page.
    RecordingCanvas canvas(4792, 3000);
    LayOut(canvas);

    const auto results = canvas.ResultTexts();
    ASSERT_EQ(results.size(), 1000u);
    std::set<std::tuple<int, int, int>> places;
    for (size_t k = 0; k < results.size(); ++k) {
        EXPECT_EQ(results[k].text, table.ResultLines[k]);
        places.insert({results[k].page, results[k].x, results[k].y});
        if (k > 0) {
            EXPECT_GE(results[k].page, results[k - 1].page);
        }
    }
    EXPECT_EQ(places.size(), 1000u) << "two results drawn in one place";
    EXPECT_GT(canvas.pages, 1);
    EXPECT_EQ(canvas.TextStarting("Число измерений").page, 0);
    EXPECT_EQ(canvas.TextStarting("    Среднее").page, canvas.pages - 1);
    EXPECT_TRUE(canvas.outside.empty()) << canvas.outside.front();
}

}  // namespace
