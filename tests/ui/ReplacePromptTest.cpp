// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TinyFileSystem.h"
#include "text/Cp1251.h"
#include "ui/ReplacePrompt.h"

namespace {

using ui::Answer;
using ui::Box;

// Drives ui::SaveWithReplacePrompt against real files and checks which boxes were shown, in which
// order, and what the disk holds afterwards. The fixture's ScriptedUi takes its answers from
// boxAnswers and records the boxes in ui.boxes, so a test queues its answers first, saves, and
// then looks at the boxes by index. Where the file already exists, box 0 is the question about
// replacing it and box 1, if there is one, tells why the save failed. Tests that need an immutable
// file or a small disk are skipped where the system does not grant it.
const QString Caption = QStringLiteral("Сохранить шкалу");
const QString ReadOnly =
    QStringLiteral("\nФайл существует и доступен только для чтения.\nУкажите другое имя файла.");

class CreateScaleFileTest : public ::testing::Test {
protected:
    // Saves "new"; true when it was written.
    bool CreateAndWrite(const QString& path) {
        // The fourth initializer, the owner of the read-only box, is left out here;
        // ExpectReadOnlyMessage expects the owner None in that case.
        return ui::SaveWithReplacePrompt(ui, {path, "new", ui::SaveReadOnlyText()});
    }

    // A failed ASSERT_GT leaves only this helper and not the calling test, so the tests assert the
    // number of boxes themselves before they call it.
    void ExpectReplacePrompt(size_t index, const QString& path) {
        ASSERT_GT(ui.boxes.size(), index);
        EXPECT_EQ(ui.boxes[index].owner, Box::Owner::None);
        EXPECT_EQ(ui.BoxTexts()[index], path + QStringLiteral(" уже существует.\nЗаменить?"));
        EXPECT_EQ(ui.BoxCaptions()[index], Caption);
        EXPECT_EQ(ui.boxes[index].buttons, Box::Buttons::YesNo);
        // With No as the default button, a prompt that gets no answer must keep the file; the
        // "default" case below rests on this.
        EXPECT_TRUE(ui.boxes[index].noByDefault);
    }

    void ExpectReadOnlyMessage(size_t index, const QString& path) {
        ASSERT_GT(ui.boxes.size(), index);
        EXPECT_EQ(ui.boxes[index].owner, Box::Owner::None);
        // ReadOnly begins with its own line break, so the path stands alone on the first line of
        // the box.
        EXPECT_EQ(ui.BoxTexts()[index], path + ReadOnly);
        EXPECT_EQ(ui.BoxCaptions()[index], Caption);
        EXPECT_EQ(ui.boxes[index].buttons, Box::Buttons::Ok);
    }

    // googletest builds a new fixture object for each test and each parameter, so boxes and queued
    // answers do not pass from one test to the next.
    ScriptedUi ui;
    TempFolder folder;
};

TEST_F(CreateScaleFileTest, NewFileIsCreatedWithoutAsking) {
    const QString path = folder.File(QStringLiteral("HB.sc"));
    EXPECT_TRUE(CreateAndWrite(path));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(TempFolder::Contents(path), "new");
}

struct ExistingFileCase {
    const char* label;
    std::optional<Answer> answer;  // none: the prompt's default button
    bool created;
    QByteArray contents;
    // googletest finds this by argument-dependent lookup and prints the label in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ExistingFileCase& c, std::ostream* out) { *out << c.label; }
};

class ExistingFile : public CreateScaleFileTest,
                     public ::testing::WithParamInterface<ExistingFileCase> {};

// The return value and the contents are checked together: No and the default button must both give
// false and leave the old bytes, while Yes gives true and "new".
TEST_P(ExistingFile, IsReplacedOnlyOnYes) {
    const QString path = folder.File(QStringLiteral("Шкала.sc"));
    TempFolder::Write(path, "old contents");
    // An empty optional must not be dereferenced, so such a case leaves the queue of answers
    // empty.
    if (GetParam().answer) ui.boxAnswers = {*GetParam().answer};
    EXPECT_EQ(CreateAndWrite(path), GetParam().created);
    ASSERT_EQ(ui.boxes.size(), 1u);
    ExpectReplacePrompt(0, path);
    EXPECT_EQ(TempFolder::Contents(path), GetParam().contents);
}

// The lambda makes the label the last part of the test's name, so labels must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExistingFile,
    ::testing::Values(ExistingFileCase{"No", Answer::No, false, "old contents"},
                      ExistingFileCase{"default", std::nullopt, false, "old contents"},
                      ExistingFileCase{"Yes", Answer::Yes, true, "new"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CreateScaleFileTest, ReadOnlyFileAnsweredYesShowsTheReadOnlyText) {
    const QString path = folder.File(QStringLiteral("HB.sc"));
    TempFolder::Write(path, "old contents");
    // Made immutable only after the old contents are in, since they could not be written any more
    // afterwards. The attribute stops root as well, which cleared write permissions would not do.
    ImmutableFile readOnly(path);
    if (!readOnly.Available()) GTEST_SKIP() << "chattr +i is not available here";
    ui.boxAnswers = {Answer::Yes};
    EXPECT_FALSE(CreateAndWrite(path));
    ASSERT_EQ(ui.boxes.size(), 2u);
    ExpectReplacePrompt(0, path);
    ExpectReadOnlyMessage(1, path);
    EXPECT_EQ(TempFolder::Contents(path), "old contents");
}

// A name that cannot be saved at all is told so, with its path and the
// reason, and nothing is asked about replacing a file that is not there.
struct UnsavableCase {
    const char* label;
    QString name;     // inside the test's folder
    QString because;  // the line after the path
    friend void PrintTo(const UnsavableCase& c, std::ostream* out) { *out << c.label; }
};

class UnsavableName : public CreateScaleFileTest,
                      public ::testing::WithParamInterface<UnsavableCase> {};

TEST_P(UnsavableName, IsToldWithoutAsking) {
    // Both folders are made before the lock is set. An immutable folder takes no new entries, so
    // "locked/HB.sc" fails although its folder exists.
    ASSERT_TRUE(QDir().mkpath(folder.File(QStringLiteral("sub"))));
    ASSERT_TRUE(QDir().mkpath(folder.File(QStringLiteral("locked"))));
    ImmutableFile locked(folder.File(QStringLiteral("locked")));
    // Only the case inside "locked" needs the attribute; the others run without it.
    if (GetParam().name.startsWith(QStringLiteral("locked/")) && !locked.Available())
        GTEST_SKIP() << "chattr +i is not available here";
    const QString path = folder.File(GetParam().name);
    EXPECT_FALSE(CreateAndWrite(path));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].owner, Box::Owner::None);
    EXPECT_EQ(ui.boxes[0].buttons, Box::Buttons::Ok);
    EXPECT_EQ(ui.BoxCaptions()[0], Caption);
    const QString shown = ui.BoxTexts()[0];
    // After the path come the reason, the advice and a part in brackets, of which only the opening
    // and closing bracket are checked.
    EXPECT_TRUE(shown.startsWith(path + QLatin1Char('\n') + GetParam().because +
                                 QStringLiteral("\nУкажите другое имя файла.\n(")))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QLatin1Char(')')));
    // In the "folder" case the path does exist, as a directory, so existence alone would be the
    // wrong test; what must be absent is a regular file.
    EXPECT_FALSE(TempFolder::Exists(path) && QFileInfo(path).isFile());
}

// The long name has 300 + 3 = 303 bytes, more than the 255 that common Linux file systems allow
// for one name.
INSTANTIATE_TEST_SUITE_P(
    Names, UnsavableName,
    ::testing::Values(UnsavableCase{"missingFolder", QStringLiteral("missing/HB.sc"),
                                    QStringLiteral("Такой папки нет.")},
                      UnsavableCase{"folder", QStringLiteral("sub"),
                                    QStringLiteral("Это имя папки, а не файла.")},
                      UnsavableCase{"nameTooLong",
                                    QString(300, QLatin1Char('n')) + QStringLiteral(".sc"),
                                    QStringLiteral("Слишком длинное имя файла.")},
                      UnsavableCase{"lockedFolder", QStringLiteral("locked/HB.sc"),
                                    QStringLiteral("В эту папку нельзя записать файл.")}),
    [](const auto& info) { return std::string(info.param.label); });

// The results file shows its read-only message in the application's box.
TEST_F(CreateScaleFileTest, ReadOnlyMessageCanGoToTheApplicationBox) {
    const QString path = folder.File(QStringLiteral("results.txt"));
    TempFolder::Write(path, "old contents");
    ImmutableFile readOnly(path);
    if (!readOnly.Available()) GTEST_SKIP() << "chattr +i is not available here";
    ui.boxAnswers = {Answer::Yes};
    // The fourth initializer changes the owner of the read-only box alone: the question before it
    // still has the owner None, as ExpectReplacePrompt checks.
    EXPECT_FALSE(ui::SaveWithReplacePrompt(
        ui, {path, "new", ui::SaveReadOnlyText(), Box::Owner::MainWindow}));
    ASSERT_EQ(ui.boxes.size(), 2u);
    ExpectReplacePrompt(0, path);
    EXPECT_EQ(ui.boxes[1].owner, Box::Owner::MainWindow);
    EXPECT_EQ(ui.BoxTexts()[1], path + ReadOnly);
    EXPECT_EQ(ui.BoxCaptions()[1], Caption);
    EXPECT_EQ(ui.boxes[1].buttons, Box::Buttons::Ok);
}

TEST_F(CreateScaleFileTest, WritesTheWholeContentWithoutABox) {
    const QString path = folder.File(QStringLiteral("HB.sc"));
    // The length is given because the contents hold a zero byte. "HB", CR LF, "0" and CR LF make 7
    // bytes, the zero and "x" make 9; a view built from the bare literal would end after the
    // seventh.
    EXPECT_TRUE(ui::SaveWithReplacePrompt(
        ui, {path, std::string_view("HB\r\n0\r\n\0x", 9), ui::SaveReadOnlyText()}));
    EXPECT_EQ(TempFolder::Contents(path), QByteArray("HB\r\n0\r\n\0x", 9));
    EXPECT_TRUE(ui.boxes.empty());
}

// A disk that runs full under the save: the old file stays whole, and the
// code comes with its reason in words.
TEST_F(CreateScaleFileTest, AFailedWriteShowsItsErrorCodeAndReasonAndKeepsTheOldFile) {
    TinyFileSystem disk("size=64k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    const QString path = disk.Path(QStringLiteral("HB.sc"));
    // The few old bytes fit on the disk, so it is the new contents, 256 KiB against 64 KiB, that
    // run out of space.
    TempFolder::Write(path, "old contents");
    ui.boxAnswers = {Answer::Yes};
    EXPECT_FALSE(ui::SaveWithReplacePrompt(
        ui, {path, std::string(256 * 1024, 'x'), ui::SaveReadOnlyText()}));
    ASSERT_EQ(ui.boxes.size(), 2u);
    ExpectReplacePrompt(0, path);
    EXPECT_EQ(ui.boxes[1].owner, Box::Owner::MainWindow);
    // ENOSPC is 28 on Linux, so the first line ends in 28. Unlike the read-only message, this one
    // does not name the path.
    EXPECT_EQ(ui.BoxTexts()[1],
              QStringLiteral(" d GetLastError() %1\nНет места на устройстве").arg(ENOSPC));
    EXPECT_FALSE(ui.boxes[1].caption.has_value());
    EXPECT_EQ(ui.boxes[1].buttons, Box::Buttons::Ok);
    EXPECT_EQ(TempFolder::Contents(path), "old contents");
    // Hidden files are listed too, so a temporary file left beside the target would be seen.
    EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"HB.sc"});
}

TEST(ReadOnlyTexts, DifferBetweenSaveAndReadingAllScales) {
    EXPECT_EQ(ui::SaveReadOnlyText(), ReadOnly);
    // Only the opening words differ, "Файл" for saving and "Этот файл" for reading all scales.
    EXPECT_EQ(
        ui::ReadAllReadOnlyText(),
        QStringLiteral(
            "\nЭтот файл существует и доступен только для чтения.\nУкажите другое имя файла."));
}

}  // namespace
