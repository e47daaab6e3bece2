#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/Files.h"

namespace {

using platform::Creation;

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(Files, CreateNewRefusesAnExistingFileAndCreateAlwaysEmptiesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("отчёт.txt"));
    auto file = platform::CreateFileForWrite(path, Creation::CreateNew);
    ASSERT_NE(file, platform::INVALID_HANDLE_VALUE);
    uint32_t written = 0;
    ASSERT_TRUE(platform::WriteFile(file, "long old content", 16, &written));
    EXPECT_EQ(written, 16u);
    platform::CloseHandle(file);

    EXPECT_EQ(platform::CreateFileForWrite(path, Creation::CreateNew),
              platform::INVALID_HANDLE_VALUE);
    EXPECT_EQ(platform::GetLastError(), EEXIST);

    file = platform::CreateFileForWrite(path, Creation::CreateAlways);
    ASSERT_NE(file, platform::INVALID_HANDLE_VALUE);
    ASSERT_TRUE(platform::WriteFile(file, "new", 3, &written));
    platform::CloseHandle(file);
    EXPECT_EQ(Contents(path), QByteArray("new"));
}

TEST(Files, AFailedWriteReportsItsErrorCode) {
    auto file = platform::CreateFileForWrite(QStringLiteral("/dev/full"), Creation::CreateAlways);
    ASSERT_NE(file, platform::INVALID_HANDLE_VALUE);
    uint32_t written = 99;
    EXPECT_FALSE(platform::WriteFile(file, "x", 1, &written));
    EXPECT_EQ(platform::GetLastError(), ENOSPC);
    EXPECT_EQ(written, 0u);
    platform::CloseHandle(file);
}

TEST(Files, ALongPathIsNeitherCutNorOverflowed) {
    QTemporaryDir dir;
    QString folder = dir.path();
    for (int i = 0; i < 6; ++i) {
        folder += '/' + QString(60, QChar(u'д'));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    const QString path = folder + QStringLiteral("/r.txt");
    ASSERT_GT(QFile::encodeName(path).size(), 600);
    auto file = platform::CreateFileForWrite(path, Creation::CreateNew);
    ASSERT_NE(file, platform::INVALID_HANDLE_VALUE);
    platform::CloseHandle(file);
    EXPECT_TRUE(QFile::exists(path));
}

TEST(Files, AMissingFolderCannotBeCreated) {
    EXPECT_EQ(
        platform::CreateFileForWrite(QStringLiteral("/nonexistent/dir/x.txt"), Creation::CreateNew),
        platform::INVALID_HANDLE_VALUE);
    EXPECT_EQ(platform::GetLastError(), ENOENT);
}

}  // namespace
