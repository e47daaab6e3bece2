// Printing the results into a real PDF file.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "tests/support/ScriptedUi.h"
#include "text/Cp1251.h"
#include "ui/PrintJob.h"

namespace {

QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintResultsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "results_print_test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            application_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Before static destruction, which is too late for Qt.
    static void TearDownTestSuite() { application_.reset(); }

    bool Print(QPrinter& printer) { return ui::PrintResults(ui, printer, {table, summary, edits}); }

    static inline std::unique_ptr<QGuiApplication> application_;
    QTemporaryDir folder;
    ScriptedUi ui;
    results::ResultTable table{{"                1)   45.5 ABC", "                2)   46.0 ABC",
                                "                3)   47.0 ABC"},
                               3};
    results::Summary summary{"461 ABC", "3"};
    results::ReportEdits edits{text::Cp1251("Образец №7"), text::Cp1251("Иванов"), "01.02.2024"};
};

TEST_F(PrintResultsTest, PrintsOnePageWithTheResults) {
    const QString pdf = folder.filePath("results.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(Print(printer));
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

// Columns run on to the right and past the page edge, where they are cut
// off; the document keeps its one page.
TEST_F(PrintResultsTest, ALongListStaysOnOnePage) {
    table.ResultLines.clear();
    for (int k = 1; k <= 250; ++k)
        table.ResultLines.push_back("                " + std::to_string(k) + ")   45.5 ABC");
    table.ResultCount = 250;
    const QString pdf = folder.filePath("long.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(Print(printer));
    EXPECT_TRUE(Output("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
    const QString text = Output("pdftotext", {pdf, "-"});
    for (const char* line : {"\n1)", "\n62)", "\n200)"}) EXPECT_TRUE(text.contains(line)) << line;
}

TEST_F(PrintResultsTest, ADocumentThatCannotBeginIsReported) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("missing/folder/results.pdf"));
    EXPECT_FALSE(Print(printer));
    EXPECT_EQ(ui.BoxCaptions(), QStringList{QString::fromUtf8("Печать результатов")});
}

}  // namespace
