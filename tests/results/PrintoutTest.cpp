// The printout's layout on a canvas of fixed metrics: every character 10
// units wide, every line 40 units high.
#include <gtest/gtest.h>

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
    bool operator==(const Text&) const = default;
};

struct Rule {
    int x0, x1, y;
    bool operator==(const Rule&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << "(" << t.x << "," << t.y << " '" << t.text << "' " << t.font.family << " "
               << t.font.points << (t.font.italic ? " italic" : "") << ")";
}
std::ostream& operator<<(std::ostream& out, const Rule& r) {
    return out << "(" << r.x0 << "-" << r.x1 << " @" << r.y << ")";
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
        texts.push_back({x, y, text::FromCp1251(text).toStdString(), font_});
    }
    void Line(int x0, int x1, int y) override { rules.push_back({x0, x1, y}); }
    int PageWidth() override { return width_; }
    int PageHeight() override { return height_; }

    std::vector<Text> texts;
    std::vector<Rule> rules;

    // Texts in the result font, in the order drawn.
    std::vector<Text> ResultTexts() const {
        std::vector<Text> out;
        for (const auto& t : texts)
            if (t.font == Font{"Times New Roman", 10, false} && t.text.rfind("    Среднее", 0) != 0)
                out.push_back(t);
        return out;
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

TEST_F(PrintoutTest, ADescriptionWiderThanThePageStartsLeftOfIt) {
    edits.description = std::string(500, 'W');
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);
    EXPECT_EQ(canvas.texts.front().x, -1000);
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

TEST_F(PrintoutTest, LongTypedTextsArePrintedWhole) {
    edits.inspectionDate = std::string(3000, '1');
    edits.operatorName = std::string(3000, 'x');
    RecordingCanvas canvas(4000, 6000);
    LayOut(canvas);
    EXPECT_EQ(canvas.TextStarting("Дата : ").text.size(), std::string("Дата : ").size() + 3000);
    EXPECT_EQ(canvas.TextStarting("Оператор").text.size(),
              std::string("Оператор ______________/ ").size() + 3000);
}

}  // namespace
