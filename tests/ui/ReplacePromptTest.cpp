#include <gtest/gtest.h>

#include <optional>

#include "platform/Cp1251.h"
#include "scales/ScaleFile.h"
#include "tests/scales/TempFolder.h"
#include "tests/support/ScriptedUi.h"

namespace {

using platform::INVALID_HANDLE_VALUE;
using scales::CreateScaleFile;

const QString Caption = QStringLiteral("Сохранить шкалу");
const QString ReadOnly =
    QStringLiteral("\nФайл существует и доступен только для чтения.\nУкажите другое имя файла.");

class CreateScaleFileTest : public ::testing::Test {
protected:
    // Creates, writes "new" and closes; true when a file was given.
    bool CreateAndWrite(const QString& path) {
        const platform::FileHandle file = CreateScaleFile(path, scales::SaveReadOnlyText());
        if (file == INVALID_HANDLE_VALUE) return false;
        platform::WriteFile(file, "new", 3, nullptr);
        platform::CloseHandle(file);
        return true;
    }

    void ExpectReplacePrompt(size_t index, const QString& path) {
        ASSERT_GT(ui.boxes.size(), index);
        EXPECT_EQ(ui.boxes[index].owner, platform::BoxOwner::None);
        EXPECT_EQ(ui.BoxTexts()[index], path + QStringLiteral(" уже существует.\nЗаменить?"));
        EXPECT_EQ(ui.BoxCaptions()[index], Caption);
        EXPECT_EQ(ui.boxes[index].flags,
                  platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_TASKMODAL);
    }

    void ExpectReadOnlyMessage(size_t index, const QString& path) {
        ASSERT_GT(ui.boxes.size(), index);
        EXPECT_EQ(ui.boxes[index].owner, platform::BoxOwner::None);
        EXPECT_EQ(ui.BoxTexts()[index], path + ReadOnly);
        EXPECT_EQ(ui.BoxCaptions()[index], Caption);
        EXPECT_EQ(ui.boxes[index].flags, platform::MB_TASKMODAL);
    }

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
    std::optional<int> answer;  // none: the prompt's default button
    bool created;
    QByteArray contents;
    friend void PrintTo(const ExistingFileCase& c, std::ostream* out) { *out << c.label; }
};

class ExistingFile : public CreateScaleFileTest,
                     public ::testing::WithParamInterface<ExistingFileCase> {};

TEST_P(ExistingFile, IsReplacedOnlyOnYes) {
    const QString path = folder.File(QStringLiteral("Шкала.sc"));
    TempFolder::Write(path, "old contents");
    if (GetParam().answer) ui.boxAnswers = {*GetParam().answer};
    EXPECT_EQ(CreateAndWrite(path), GetParam().created);
    ASSERT_EQ(ui.boxes.size(), 1u);
    ExpectReplacePrompt(0, path);
    EXPECT_EQ(TempFolder::Contents(path), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExistingFile,
    ::testing::Values(ExistingFileCase{"No", platform::IDNO, false, "old contents"},
                      ExistingFileCase{"default", std::nullopt, false, "old contents"},
                      ExistingFileCase{"Yes", platform::IDYES, true, "new"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CreateScaleFileTest, ReadOnlyFileAnsweredYesShowsTheReadOnlyText) {
    const QString path = folder.File(QStringLiteral("HB.sc"));
    TempFolder::Write(path, "old contents");
    ImmutableFile readOnly(path);
    if (!readOnly.Available()) GTEST_SKIP() << "chattr +i is not available here";
    ui.boxAnswers = {platform::IDYES};
    EXPECT_FALSE(CreateAndWrite(path));
    ASSERT_EQ(ui.boxes.size(), 2u);
    ExpectReplacePrompt(0, path);
    ExpectReadOnlyMessage(1, path);
    EXPECT_EQ(TempFolder::Contents(path), "old contents");
}

// Whatever makes the first creation fail, the operator is asked.
TEST_F(CreateScaleFileTest, MissingFolderAsksAndThenReportsTheFailure) {
    const QString path = folder.File(QStringLiteral("missing/HB.sc"));
    ui.boxAnswers = {platform::IDYES};
    EXPECT_FALSE(CreateAndWrite(path));
    ASSERT_EQ(ui.boxes.size(), 2u);
    ExpectReplacePrompt(0, path);
    ExpectReadOnlyMessage(1, path);
    EXPECT_FALSE(TempFolder::Exists(path));
}

// The results file shows its read-only message in the application's box.
TEST_F(CreateScaleFileTest, ReadOnlyMessageCanGoToTheApplicationBox) {
    const QString path = folder.File(QStringLiteral("missing/results.txt"));
    ui.boxAnswers = {platform::IDYES};
    EXPECT_EQ(CreateScaleFile(path, scales::SaveReadOnlyText(), platform::BoxOwner::Application),
              INVALID_HANDLE_VALUE);
    ASSERT_EQ(ui.boxes.size(), 2u);
    ExpectReplacePrompt(0, path);
    EXPECT_EQ(ui.boxes[1].owner, platform::BoxOwner::Application);
    EXPECT_EQ(ui.BoxTexts()[1], path + ReadOnly);
    EXPECT_EQ(ui.BoxCaptions()[1], Caption);
    EXPECT_EQ(ui.boxes[1].flags, platform::MB_OK);
}

TEST(ReadOnlyTexts, DifferBetweenSaveAndReadingAllScales) {
    EXPECT_EQ(platform::FromCp1251(scales::SaveReadOnlyText()), ReadOnly);
    EXPECT_EQ(
        platform::FromCp1251(scales::ReadAllReadOnlyText()),
        QStringLiteral(
            "\nЭтот файл существует и доступен только для чтения.\nУкажите другое имя файла."));
}

}  // namespace
