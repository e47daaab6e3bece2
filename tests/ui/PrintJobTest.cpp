// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the results into a real PDF file.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

#include "tests/support/ScriptedUi.h"
#include "text/Cp1251.h"
#include "ui/PrintJob.h"
#include "ui/SharedPrinter.h"

namespace {

QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintResultsTest : public ::testing::Test {
protected:
    // Prints into a PDF file; true when the document went out.
    bool PrintToPdf(const QString& pdf) {
        modules::Printer* printer = printers.Get(ui);
        if (!printer) return false;
        printer->printIntoPdf(pdf);
        return ui::PrintResults(ui, *printer, {table, summary, edits});
    }

    QTemporaryDir folder;
    ScriptedUi ui;
    ui::SharedPrinter printers;
    results::ResultTable table{{"                1)   45.5 ABC", "                2)   46.0 ABC",
                                "                3)   47.0 ABC"},
                               3};
    results::Summary summary{"461 ABC", "3"};
    results::ReportEdits edits{text::Cp1251("Образец №7"), text::Cp1251("Иванов"), "01.02.2024"};
};

TEST_F(PrintResultsTest, PrintsOnePageWithTheResults) {
    const QString pdf = folder.filePath("results.pdf");
    ASSERT_TRUE(PrintToPdf(pdf));
    EXPECT_TRUE(ui.boxes.empty());

    EXPECT_TRUE(Output("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
    // pdftotext gives runs of blanks as one.
    const QString text = Output("pdftotext", {pdf, "-"}).simplified();
    for (const char* expected :
         {"Образец №7", "Прибор: ВИРАН-3К v1.0", "Число измерений, проведенных прибором : 3",
          "Результаты :", "1)   45.5 ABC", "2)   46.0 ABC", "3)   47.0 ABC",
          "Среднее значение : 461 ABC", "Дата : 01.02.2024", "Оператор ______________/ Иванов"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).simplified())) << expected << "\n"
                                                                             << text.toStdString();
    }
}

// Every word pdftotext finds, with its page's size: the boxes must lie
// within their pages.
struct WordBox {
    double xMax, yMax, pageWidth, pageHeight;
    QString text;
};

std::vector<WordBox> WordBoxes(const QString& pdf) {
    const QString html = Output("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression tag(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"[0-9.-]+\" "
        "yMin=\"[0-9.-]+\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>");
    std::vector<WordBox> words;
    double width = 0, height = 0;
    for (const auto& match : tag.globalMatch(html)) {
        if (!match.captured(1).isEmpty()) {
            width = match.captured(1).toDouble();
            height = match.captured(2).toDouble();
        } else {
            words.push_back({match.captured(3).toDouble(), match.captured(4).toDouble(), width,
                             height, match.captured(5)});
        }
    }
    return words;
}

// A thousand results, each with its own value, fill several pages; every
// one of them is printed, and nothing reaches past a page's edge.
TEST_F(PrintResultsTest, AThousandResultsArePrintedOnSeveralPages) {
    table.ResultLines.clear();
    for (int k = 1; k <= 1000; ++k)
        table.ResultLines.push_back("                " + std::to_string(k) + ")   " +
                                    std::to_string(100 + k / 10) + "." + std::to_string(k % 10) +
                                    " ABC");
    table.ResultCount = 1000;
    summary.CountText = "1000";
    const QString pdf = folder.filePath("long.pdf");
    ASSERT_TRUE(PrintToPdf(pdf));
    EXPECT_TRUE(ui.boxes.empty());

    const auto pages = QRegularExpression("Pages:\\s+(\\d+)\\n").match(Output("pdfinfo", {pdf}));
    ASSERT_TRUE(pages.hasMatch());
    const int pageCount = pages.captured(1).toInt();
    EXPECT_GE(pageCount, 3);

    // Laid out as on the page, several columns share a line; with runs of
    // blanks made one, each result stands between blanks.
    const QString text = " " + Output("pdftotext", {"-layout", pdf, "-"}).simplified() + " ";
    for (const std::string& line : table.ResultLines) {
        const QString expected = " " + QString::fromStdString(line).simplified() + " ";
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }

    const auto words = WordBoxes(pdf);
    ASSERT_GT(words.size(), 3000u);
    for (const WordBox& word : words) {
        EXPECT_LE(word.xMax, word.pageWidth) << word.text.toStdString();
        EXPECT_LE(word.yMax, word.pageHeight) << word.text.toStdString();
    }
    // The heading on the first page only, the closing lines on the last.
    auto pageText = [&](int page) {
        return Output("pdftotext",
                      {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    };
    EXPECT_TRUE(pageText(1).contains(QString::fromUtf8("Прибор: ВИРАН-3К v1.0")));
    EXPECT_FALSE(pageText(2).contains(QString::fromUtf8("Прибор")));
    EXPECT_FALSE(pageText(1).contains(QString::fromUtf8("Среднее значение")));
    const QString last = pageText(pageCount);
    for (const char* closing : {"Среднее значение : 461 ABC", "Дата : 01.02.2024", "Иванов"})
        EXPECT_TRUE(last.contains(QString::fromUtf8(closing))) << closing;
}

TEST_F(PrintResultsTest, ADocumentThatCannotBeginIsReported) {
    EXPECT_FALSE(PrintToPdf(folder.filePath("missing/folder/results.pdf")));
    EXPECT_EQ(ui.BoxCaptions(), QStringList{QString::fromUtf8("Печать результатов")});
}

}  // namespace
