// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the report into real files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TinyFileSystem.h"
#include "text/Cp1251.h"
#include "ui/ResultsFileSave.h"

namespace {

// Saves lists of report lines through ui::SaveResultsFile and compares the bytes on disk. Each
// line must be followed by CR LF, the first empty line ends the file, and a file that exists is
// replaced only after a Yes. The failure tests make the target immutable or the disk too small and
// check that the old contents survive. The tests judge a save by the file and by the boxes in
// ui.boxes, not by a return value.
const QString Caption = QStringLiteral("Сохранить шкалу");

class ResultsFileTest : public ::testing::Test {
protected:
    // Looks at box 0, because the question comes before any message about a failure. Tests that
    // expect a second box check that one themselves.
    void ExpectReplacePrompt(const QString& path) {
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes[0].owner, ui::Box::Owner::None);
        EXPECT_EQ(ui.BoxTexts()[0], path + QStringLiteral(" уже существует.\nЗаменить?"));
        EXPECT_EQ(ui.BoxCaptions()[0], Caption);
        EXPECT_EQ(ui.boxes[0].buttons, ui::Box::Buttons::YesNo);
        EXPECT_TRUE(ui.boxes[0].noByDefault);
    }

    ScriptedUi ui;
    TempFolder folder;
    // The lines are already in Windows-1251. The third consists of 52 spaces, which is not an
    // empty line and so must not end the file.
    const std::vector<std::string> report = {
        text::Cp1251("Образец №7"), std::string(34, ' ') + text::Cp1251("Результаты измерений"),
        std::string(52, ' '), "                1)   45.5 ABC", "461 ABC"};
    // Declared after report because members are initialized in the order of their declaration and
    // this one reads report.
    const QByteArray reportBytes =
        QByteArray::fromStdString(report[0] + "\r\n" + report[1] + "\r\n" + report[2] + "\r\n" +
                                  report[3] + "\r\n" + report[4] + "\r\n");
};

TEST_F(ResultsFileTest, ANewFileHoldsEveryLineWithCrLf) {
    const QString path = folder.File(QStringLiteral("отчёт.txt"));
    ui::SaveResultsFile(ui, path, report);
    EXPECT_TRUE(ui.boxes.empty());
    const QByteArray written = TempFolder::Contents(path);
    EXPECT_EQ(written, reportBytes);
    // Adds up the size without using reportBytes: each line counts its own bytes plus 2 for CR LF,
    // so "461 ABC" takes 7 + 2 = 9.
    size_t size = 0;
    for (const auto& line : report) size += line.size() + 2;
    EXPECT_EQ(static_cast<size_t>(written.size()), size);
}

TEST_F(ResultsFileTest, TheFileEndsBeforeTheFirstEmptyLine) {
    struct Case {
        std::vector<std::string> lines;
        QByteArray bytes;
    };
    // The first list ends before its empty third line, so "c" is not written, while the spaces
    // around "b" are kept. A list that starts with an empty line and a list with no lines both
    // give a file of zero bytes, which must still be created.
    const Case cases[] = {
        {{"a", "  b  ", "", "c"}, "a\r\n  b  \r\n"},
        {{"", "a"}, ""},
        {{}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a name of its own, r0.txt to r2.txt, so no question about replacing comes
        // up.
        const QString path = folder.File(QStringLiteral("r%1.txt").arg(n++));
        ui::SaveResultsFile(ui, path, c.lines);
        EXPECT_TRUE(TempFolder::Exists(path));
        EXPECT_EQ(TempFolder::Contents(path), c.bytes);
    }
}

TEST_F(ResultsFileTest, ReplacingAnExistingFileAsksAndLeavesNoTail) {
    const QString path = folder.File(QStringLiteral("report.txt"));
    // Much longer than the new report, so old bytes left behind its end would show in the
    // comparison.
    TempFolder::Write(path, QByteArray(20000, 'x'));
    ui.boxAnswers = {ui::Answer::Yes};
    ui::SaveResultsFile(ui, path, report);
    ASSERT_EQ(ui.boxes.size(), 1u);
    ExpectReplacePrompt(path);
    EXPECT_EQ(TempFolder::Contents(path), reportBytes);
}

TEST_F(ResultsFileTest, DecliningLeavesTheExistingFileUntouched) {
    const QString path = folder.File(QStringLiteral("report.txt"));
    TempFolder::Write(path, "old");
    ui.boxAnswers = {ui::Answer::No};
    ui::SaveResultsFile(ui, path, report);
    ASSERT_EQ(ui.boxes.size(), 1u);
    ExpectReplacePrompt(path);
    EXPECT_EQ(TempFolder::Contents(path), "old");
}

TEST_F(ResultsFileTest, AReadOnlyFileIsReportedInTheApplicationBox) {
    const QString path = folder.File(QStringLiteral("report.txt"));
    TempFolder::Write(path, "old");
    // Set after the old contents are written, as an immutable file takes no more of them.
    ImmutableFile readOnly(path);
    if (!readOnly.Available()) GTEST_SKIP() << "chattr +i is not available here";
    ui.boxAnswers = {ui::Answer::Yes};
    ui::SaveResultsFile(ui, path, report);
    ASSERT_EQ(ui.boxes.size(), 2u);
    ExpectReplacePrompt(path);
    EXPECT_EQ(ui.boxes[1].owner, ui::Box::Owner::MainWindow);
    // The wording begins with "Этот файл", the one that ui::ReadAllReadOnlyText() gives, and not
    // with the "Файл" of ui::SaveReadOnlyText().
    EXPECT_EQ(ui.BoxTexts()[1],
              path + QStringLiteral("\nЭтот файл существует и доступен только для чтения.\n"
                                    "Укажите другое имя файла."));
    EXPECT_EQ(ui.BoxCaptions()[1], Caption);
    EXPECT_EQ(ui.boxes[1].buttons, ui::Box::Buttons::Ok);
    EXPECT_EQ(TempFolder::Contents(path), "old");
}

// A disk that runs full part way through a long report: no line of the old
// file is lost, no part of the new one is left.
TEST_F(ResultsFileTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
    TinyFileSystem disk("size=64k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    const QString path = disk.Path(QStringLiteral("report.txt"));
    TempFolder::Write(path, "old report");
    std::vector<std::string> lines;
    // Each line takes 16 spaces, the number, 12 more characters and CR LF, which makes 31 to 34
    // bytes. The 5000 lines come to 168893 bytes, more than twice the 65536 of the disk.
    for (int i = 1; i <= 5000; ++i)
        lines.push_back(std::string(16, ' ') + std::to_string(i) + ")   45.5 ABC");
    ui.boxAnswers = {ui::Answer::Yes};
    ui::SaveResultsFile(ui, path, lines);
    ASSERT_EQ(ui.boxes.size(), 2u);
    ExpectReplacePrompt(path);
    EXPECT_EQ(ui.boxes[1].owner, ui::Box::Owner::MainWindow);
    // 28 is the value of ENOSPC on Linux.
    EXPECT_EQ(ui.BoxTexts()[1], QStringLiteral(" d GetLastError() 28\nНет места на устройстве"));
    EXPECT_EQ(ui.BoxCaptions()[1], QStringLiteral("<none>"));
    EXPECT_EQ(TempFolder::Contents(path), "old report");
    // Lists hidden files as well, so that an unfinished temporary file would be noticed.
    EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});
}

TEST_F(ResultsFileTest, TxtIsAddedOnlyWhenThePathHoldsNoDot) {
    ASSERT_TRUE(QDir().mkpath(folder.File(QStringLiteral("v1.2"))));
    struct Case {
        QString chosen;
        QString written;
    };
    // The dot is looked for in the whole path and not just in the file's name: for "v1.2/report"
    // the dot of the folder is enough to keep ".txt" from being added.
    const Case cases[] = {
        {folder.File(QStringLiteral("v1.2/report")), folder.File(QStringLiteral("v1.2/report"))},
        {folder.File(QStringLiteral("report.csv")), folder.File(QStringLiteral("report.csv"))},
    };
    for (const Case& c : cases) {
        ui::SaveResultsFile(ui, c.chosen, report);
        EXPECT_EQ(TempFolder::Contents(c.written), reportBytes) << c.written.toStdString();
        EXPECT_FALSE(TempFolder::Exists(c.written + QStringLiteral(".txt")));
    }

    // The temporary folder's own path must be free of dots for this case.
    const QString plain = QDir::tempPath() + QStringLiteral("/viran3k-results-plain");
    if (plain.contains(QLatin1Char('.'))) GTEST_SKIP() << "the temporary folder's path holds a dot";
    // This name is fixed and lies outside the test's own folder. A file left there by an earlier
    // run would bring up the question about replacing, and its default No would keep the old
    // bytes.
    QFile::remove(plain + QStringLiteral(".txt"));
    ui::SaveResultsFile(ui, plain, report);
    EXPECT_EQ(TempFolder::Contents(plain + QStringLiteral(".txt")), reportBytes);
    EXPECT_FALSE(TempFolder::Exists(plain));
    QFile::remove(plain + QStringLiteral(".txt"));
}

TEST_F(ResultsFileTest, LongPathsAndLongReportsAreWrittenWhole) {
    QString deep = folder.Path();
    // Each letter takes two bytes in UTF-8, so a folder name has 100 bytes and stays under the
    // usual limit of 255 for one name. Six of them with their slashes add 6 * 51 = 306 characters,
    // which takes the path past 256 even at one byte each.
    for (int i = 0; i < 6; ++i) deep += QString(50, QChar(u'п')) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = deep + QStringLiteral("report.txt");
    ASSERT_GT(text::ToCp1251(path).size(), 256u);

    std::vector<std::string> lines;
    QByteArray expected;
    for (int i = 1; i <= 500; ++i) {
        lines.push_back(std::string(16, ' ') + std::to_string(i) + ")   45.5 ABC");
        expected += QByteArray::fromStdString(lines.back()) + "\r\n";
    }
    // Makes sure the report is as long as the test needs; the 500 lines come to 16392 bytes.
    ASSERT_GT(expected.size(), 8256);
    ui::SaveResultsFile(ui, path, lines);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(TempFolder::Contents(path), expected);
}

}  // namespace
