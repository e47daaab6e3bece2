#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/FileCommands.h"
#include "tests/support/ScriptedUi.h"

namespace {

using platform::WithDefaultExtension;

struct ExtensionCase {
    QString path;
    QString result;
};

class DefaultExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtension, OnlyWhenThePathHoldsNoDot) {
    EXPECT_EQ(WithDefaultExtension(GetParam().path, QStringLiteral(".sc")), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DefaultExtension,
    ::testing::Values(
        ExtensionCase{QStringLiteral("/home/op/HB"), QStringLiteral("/home/op/HB.sc")},
        ExtensionCase{QStringLiteral("/home/op.d/HB"), QStringLiteral("/home/op.d/HB")},
        ExtensionCase{QStringLiteral("C:\\Шкалы\\HB.txt"), QStringLiteral("C:\\Шкалы\\HB.txt")},
        ExtensionCase{QStringLiteral("HB."), QStringLiteral("HB.")},
        ExtensionCase{QString(), QStringLiteral(".sc")}));

TEST(WriteContentAndClose, WritesTheWholeContentWithoutABox) {
    ScriptedUi ui;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HB.sc"));
    const platform::FileHandle file =
        platform::CreateFileForWrite(path, platform::Creation::CreateNew);
    ASSERT_NE(file, platform::INVALID_HANDLE_VALUE);
    platform::WriteContentAndClose(file, std::string_view("HB\r\n0\r\n\0x", 9));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("HB\r\n0\r\n\0x", 9));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(WriteContentAndClose, AFailedWriteShowsItsErrorCodeWithoutCaption) {
    ScriptedUi ui;
    const platform::FileHandle file =
        platform::CreateFileForWrite(QStringLiteral("/dev/full"), platform::Creation::CreateAlways);
    ASSERT_NE(file, platform::INVALID_HANDLE_VALUE);
    platform::WriteContentAndClose(file, "HB\r\n");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].owner, platform::BoxOwner::Application);
    EXPECT_EQ(ui.boxes[0].text, " d GetLastError() " + std::to_string(ENOSPC));
    EXPECT_FALSE(ui.boxes[0].caption.has_value());
    EXPECT_EQ(ui.boxes[0].flags, platform::MB_OK);
}

}  // namespace
