// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "tests/support/TempFolder.h"
#include "tests/support/TinyFileSystem.h"
#include "tests/ui/EditorWindows.h"
#include "text/Cp1251.h"

namespace {

// The scale editor is driven through its load and save buttons, and its fields, its grid and the
// bytes on disk are compared. A test queues the answers for file dialogs and message boxes in ui
// before the click, then reads there what was asked. A scale file holds, line by line, the name,
// the decimals, the row count, the first column, the text of the count field and the second
// column. Tests that load what they saved mostly do so in a fresh editor, so that the values can
// only come from the file.
const QString ScaleFilter = QStringLiteral("Шкалы|*.sc|Все файлы|*.*");
const QByteArray Example = "HB\r\n0\r\n2\r\n200\r\n300\r\n2\r\n90\r\n150\r\n";
// What a new editor saves: no name, decimals 0, one row of empty texts, "3".
const QByteArray NewEditorFile = "\r\n0\r\n1\r\n\r\n3\r\n\r\n";

class EditorFileTest : public EditorTest {
protected:
    void Load(const QByteArray& contents) {
        // Every Load writes over the same file, so a second one in a test replaces the first.
        const QString path = folder.File(QStringLiteral("load.sc"));
        TempFolder::Write(path, contents);
        LoadPath(path);
    }
    void LoadPath(const QString& path) {
        // The path has to be queued before the click that opens the dialog; with none queued the
        // dialog counts as cancelled.
        ui.fileAnswers.push_back(path);
        editor->loadButton->click();
    }
    // Saves under the given name and gives the file written there.
    QByteArray Save(const QString& name, const QString& written) {
        // The two names differ when the editor adds an extension: plain is answered, plain.sc is
        // written.
        ui.fileAnswers.push_back(folder.File(name));
        editor->saveButton->click();
        // This reads whatever stands there after the click, so a refused save gives back the
        // earlier contents.
        return TempFolder::Contents(folder.File(written));
    }
    QByteArray Save() { return Save(QStringLiteral("saved.sc"), QStringLiteral("saved.sc")); }

    TempFolder folder;
};

TEST_F(EditorFileTest, LoadFillsTheEditor) {
    Load(Example);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].kind, ui::FileDialog::Kind::Open);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Загрузить шкалу"));
    EXPECT_EQ(ui.fileDialogs[0].filter, ScaleFilter);
    EXPECT_EQ(editor->nameEdit->text(), QStringLiteral("HB"));
    EXPECT_EQ(editor->decimalsBox->currentIndex(), 0);
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(GridRows(), (Rows{{"200", "90"}, {"300", "150"}}));
    EXPECT_TRUE(editor->pointGrid->Editing());
    // Two points were loaded and this is still 1: it tells whether there are points, not how many.
    EXPECT_EQ(editor->pointsPresent, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(EditorFileTest, LineFeedFileLoadsTheSame) {
    // Bare line feeds are accepted on loading, though saving writes CR LF.
    Load("HB\n1\n2\n200\n300\n2\n90\n150\n");
    EXPECT_EQ(editor->nameEdit->text(), QStringLiteral("HB"));
    EXPECT_EQ(editor->decimalsBox->currentIndex(), 1);
    EXPECT_EQ(GridRows(), (Rows{{"200", "90"}, {"300", "150"}}));
}

TEST_F(EditorFileTest, NegativeReadingShowsItsUnsignedForm) {
    // Readings are taken as 16 bits and shown unsigned: -5 becomes 65536 - 5 = 65531, and -32768
    // becomes 32768.
    Load("A\r\n2\r\n1\r\n-5\r\n1\r\n-32768\r\n");
    EXPECT_EQ(GridRows(), (Rows{{"65531", "32768"}}));
    EXPECT_EQ(editor->decimalsBox->currentIndex(), 2);
}

TEST_F(EditorFileTest, CyrillicNameLoads) {
    // The name is stored in code page 1251, one byte for each Cyrillic letter, and not in UTF-8.
    Load(QByteArray::fromStdString(text::Cp1251("ШК\r\n0\r\n0\r\n0\r\n")));
    EXPECT_EQ(editor->nameEdit->text(), QStringLiteral("ШК"));
}

TEST_F(EditorFileTest, CountZeroLeavesOneRowWithItsTexts) {
    Load(Example);
    // With a count of 0 no readings follow, and the grid does not go below one row, so the first
    // row keeps 200 and 90 from the earlier load. The name and the count field are still replaced.
    Load("N\r\n0\r\n0\r\n4\r\n");
    EXPECT_EQ(GridRows(), (Rows{{"200", "90"}}));
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("4"));
    EXPECT_EQ(editor->nameEdit->text(), QStringLiteral("N"));
}

TEST_F(EditorFileTest, SecondCountDiffersFromTheFirst) {
    // The first count, 2, says how many readings each column has. The second, 5, only goes to the
    // count field; taken as a length it would ask for five readings where two are left.
    Load("S\r\n0\r\n2\r\n1\r\n2\r\n5\r\n3\r\n4\r\n");
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("5"));
    EXPECT_EQ(GridRows(), (Rows{{"1", "3"}, {"2", "4"}}));
}

TEST_F(EditorFileTest, UnknownDecimalsSelectTheFirstItem) {
    // The box starts away from the first item, so that index 0 afterwards shows that the load
    // chose it.
    editor->decimalsBox->setCurrentIndex(2);
    Load("X\r\n7\r\n1\r\n5\r\n1\r\n6\r\n");
    EXPECT_EQ(editor->decimalsBox->currentIndex(), 0);
}

TEST_F(EditorFileTest, OnePointLoadedCountsAsAPoint) {
    Load("X\r\n0\r\n1\r\n500\r\n1\r\n50\r\n");
    // The loaded row must count as a real point: the new one goes in beside it, in ascending
    // order, and does not overwrite it as it would the empty row of a new editor.
    AddPoint("100", "10");
    EXPECT_EQ(GridRows(), (Rows{{"100", "10"}, {"500", "50"}}));
}

TEST_F(EditorFileTest, CancelledLoadOnlyTurnsEditingOn) {
    editor->nameEdit->setText(QStringLiteral("AB"));
    editor->loadButton->click();
    EXPECT_EQ(ui.fileDialogs.size(), 1u);
    // Editing goes on even though no file was chosen; the name, the count and the grid stay as
    // they were.
    EXPECT_TRUE(editor->pointGrid->Editing());
    EXPECT_EQ(editor->nameEdit->text(), QStringLiteral("AB"));
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    EXPECT_EQ(editor->pointsPresent, 0);
}

TEST_F(EditorFileTest, UnopenableFileIsReportedAndChangesNothingElse) {
    Load(Example);
    // The editor now differs from the file loaded before, so a load that changed the grid or the
    // count would show.
    editor->deleteButton->click();  // one point left, editing still on
    const QString missing = folder.File(QStringLiteral("missing.sc"));
    LoadPath(missing);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0], QStringLiteral("Не удается открыть файл\n") + missing);
    EXPECT_EQ(ui.BoxCaptions()[0], QStringLiteral("Загрузить шкалу"));
    EXPECT_EQ(GridRows(), (Rows{{"300", "150"}}));
    EXPECT_EQ(editor->nameEdit->text(), QStringLiteral("HB"));
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("1"));
    EXPECT_TRUE(editor->pointGrid->Editing());
}

// A FIFO nobody writes to, or a device, would hold the window if it were
// opened like a file: it is refused at once, like a file that is missing.
TEST_F(EditorFileTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    const QString fifo = folder.File(QStringLiteral("pipe.sc"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Besides the FIFO, this tries a device whose data never ends and a directory.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), folder.Path()}) {
        // Boxes add up over the rounds, so they are cleared for the count of one to mean this path
        // alone.
        ui.boxes.clear();
        LoadPath(path);
        ASSERT_EQ(ui.boxes.size(), 1u) << path.toStdString();
        EXPECT_EQ(ui.BoxTexts()[0], QStringLiteral("Не удается открыть файл\n") + path);
        EXPECT_EQ(GridRows(), (Rows{{"", ""}}));
    }
}

TEST_F(EditorFileTest, SavedExampleIsExactly32Bytes) {
    // The points go in as 300 then 200, while the file must list 200 first.
    AddPoint("300", "150");
    AddPoint("200", "90");
    editor->nameEdit->setText(QStringLiteral("HB"));
    EXPECT_EQ(Save(), Example);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].kind, ui::FileDialog::Kind::Save);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Сохранить шкалу"));
    EXPECT_EQ(ui.fileDialogs[0].filter, ScaleFilter);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(EditorFileTest, EditorWithoutPointsWritesCountOneAndEmptyReadings) {
    EXPECT_EQ(Save(), NewEditorFile);
}

TEST_F(EditorFileTest, EmptyEditorFileLoadsAsPointZeroZero) {
    Save();
    editor->close();
    DeleteClosedWindows();
    // A fresh editor has a single empty row, so the zeros seen below come from reading the empty
    // lines of the file as 0.
    editor = OpenEditor();
    LoadPath(folder.File(QStringLiteral("saved.sc")));
    EXPECT_EQ(GridRows(), (Rows{{"0", "0"}}));
    EXPECT_EQ(editor->pointCountEdit->text(), QStringLiteral("3"));
}

TEST_F(EditorFileTest, SaveWritesTextsAsTheyStand) {
    Load(Example);
    // The cell is addressed by column, then row: this is the second row's first value. Its leading
    // space and zero must reach the file, so texts are not turned into numbers on saving.
    editor->pointGrid->SetCell(0, 1, " 0300");
    // 7 lands in the second count only; the first count stays 2, the rows in the grid.
    editor->pointCountEdit->setText(QStringLiteral("7"));
    editor->decimalsBox->setCurrentIndex(2);
    EXPECT_EQ(Save(), QByteArray("HB\r\n2\r\n2\r\n200\r\n 0300\r\n7\r\n90\r\n150\r\n"));
}

TEST_F(EditorFileTest, DefaultExtensionOnlyWithoutAnyDot) {
    EXPECT_EQ(Save(QStringLiteral("plain"), QStringLiteral("plain.sc")), NewEditorFile);
    EXPECT_FALSE(TempFolder::Exists(folder.File(QStringLiteral("plain"))));
    EXPECT_EQ(Save(QStringLiteral("other.txt"), QStringLiteral("other.txt")), NewEditorFile);
    QDir(folder.Path()).mkdir(QStringLiteral("a.b"));
    // A dot in a directory name is enough to keep the extension off, even though the file name
    // itself has none.
    EXPECT_EQ(Save(QStringLiteral("a.b/inner"), QStringLiteral("a.b/inner")), NewEditorFile);
    EXPECT_FALSE(TempFolder::Exists(folder.File(QStringLiteral("a.b/inner.sc"))));
}

TEST_F(EditorFileTest, ExistingFileIsReplacedOnlyOnYes) {
    const QString path = folder.File(QStringLiteral("saved.sc"));
    TempFolder::Write(path, "old");
    // The answer No must leave the old bytes untouched; the second save then gets Yes and replaces
    // them.
    ui.boxAnswers.push_back(ui::Answer::No);
    EXPECT_EQ(Save(), QByteArray("old"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0], path + QStringLiteral(" уже существует.\nЗаменить?"));
    EXPECT_EQ(ui.BoxCaptions()[0], QStringLiteral("Сохранить шкалу"));
    ui.boxAnswers.push_back(ui::Answer::Yes);
    EXPECT_EQ(Save(), NewEditorFile);
}

TEST_F(EditorFileTest, FailedWriteShowsTheErrorCodeAndReason) {
    // Not even an empty scale file fits on a disk that is full already.
    TinyFileSystem disk("size=4k");
    // Where the small file system cannot be mounted the test is skipped, not failed.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    TempFolder::Write(disk.Path(QStringLiteral("filler")), QByteArray(4096, 'f'));
    const QString path = disk.Path(QStringLiteral("full.sc"));
    ui.fileAnswers.push_back(path);
    editor->saveButton->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    // 28 is ENOSPC on Linux; the second line is the system's text for it.
    EXPECT_EQ(ui.BoxTexts()[0], QStringLiteral(" d GetLastError() 28\nНет места на устройстве"));
    EXPECT_EQ(ui.boxes[0].caption, std::nullopt);
    // A save that failed must not leave an empty or partial file behind.
    EXPECT_FALSE(TempFolder::Exists(path));
}

TEST_F(EditorFileTest, CancelledSaveWritesNothing) {
    editor->saveButton->click();
    EXPECT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(QDir(folder.Path()).isEmpty());
}

// The readings of n points (negative readings have a test of their own).
Rows PointsFor(int n) {
    Rows rows;
    // For n = 3 the rows are 7 and 0, 107 and 3, 207 and 6: the first column rises, and no reading
    // is negative.
    for (int i = 0; i < n; ++i)
        rows.push_back({std::to_string(100 * i + 7), std::to_string(i * 3)});
    return rows;
}

TEST_F(EditorFileTest, SaveThenLoadRoundTripsUpToSixteenPoints) {
    // Each round opens and closes editors of its own.
    editor->close();
    DeleteClosedWindows();
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        editor = OpenEditor();
        SetGridRows(PointsFor(n));
        // The remainder keeps the name at two characters: round 10 is R0, round 16 is R6. The
        // decimals below run through all three choices in the same way.
        editor->nameEdit->setText(QStringLiteral("R%1").arg(n % 10));
        editor->decimalsBox->setCurrentIndex(n % 3);
        editor->pointCountEdit->setText(QString::number(n));
        // Each round has its own file name, so no question about replacing comes up and the last
        // check can expect no boxes.
        const QString name = QStringLiteral("round%1.sc").arg(n);
        ui.fileAnswers.push_back(folder.File(name));
        editor->saveButton->click();
        editor->close();
        DeleteClosedWindows();

        // Loading into a new editor proves that nothing is left over from the one that saved.
        editor = OpenEditor();
        LoadPath(folder.File(name));
        EXPECT_EQ(GridRows(), PointsFor(n));
        EXPECT_EQ(editor->nameEdit->text(), QStringLiteral("R%1").arg(n % 10));
        EXPECT_EQ(editor->decimalsBox->currentIndex(), n % 3);
        EXPECT_EQ(editor->pointCountEdit->text(), QString::number(n));
        editor->close();
        DeleteClosedWindows();
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(EditorFileTest, NegativeReadingComesBackUnsignedWithTheSameBits) {
    // The file keeps the texts -5 and -1; the change to 65531 and 65535, the same 16 bits read
    // unsigned, comes with loading.
    SetGridRows({{"-5", "-1"}});
    Save();
    LoadPath(folder.File(QStringLiteral("saved.sc")));
    EXPECT_EQ(GridRows(), (Rows{{"65531", "65535"}}));
}

}  // namespace
