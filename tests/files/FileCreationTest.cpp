/*
 * Checks creating a file and writing it in full, on real files and on Linux device paths.
 * CreateForWrite gives either an open descriptor or the errno of the failure, and WriteAllAndClose
 * takes that descriptor and returns 0 or an errno. Tests therefore assert Opened before they pass
 * a descriptor on.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "files/FileCreation.h"

namespace {

using files::CreateForWrite;
using files::Creation;

// The marker keeps a file that cannot be opened distinct from an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(FileCreation, CreateNewRefusesAnExistingFileAndCreateAlwaysEmptiesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("отчёт.txt"));
    auto file = CreateForWrite(path, Creation::New);
    ASSERT_TRUE(file.Opened());
    EXPECT_EQ(files::WriteAllAndClose(file.descriptor, "long old content"), 0);

    const auto refused = CreateForWrite(path, Creation::New);
    EXPECT_FALSE(refused.Opened());
    EXPECT_EQ(refused.error, EEXIST);

    // The second content is shorter on purpose: without emptying the file first, "new" over "long
    // old content" would leave "newg old content".
    file = CreateForWrite(path, Creation::Replace);
    ASSERT_TRUE(file.Opened());
    EXPECT_EQ(files::WriteAllAndClose(file.descriptor, "new"), 0);
    EXPECT_EQ(Contents(path), QByteArray("new"));
}

TEST(FileCreation, AFailedWriteReportsItsErrorCode) {
    // /dev/full opens normally and fails each write with ENOSPC, so the error can only come from
    // the writing step.
    const auto file = CreateForWrite(QStringLiteral("/dev/full"), Creation::Replace);
    ASSERT_TRUE(file.Opened());
    EXPECT_EQ(files::WriteAllAndClose(file.descriptor, "x"), ENOSPC);
}

TEST(FileCreation, ALongPathIsNeitherCutNorOverflowed) {
    QTemporaryDir dir;
    QString folder = dir.path();
    // Each folder name is 60 letters of two bytes, 120 bytes and so under the 255 allowed for one
    // name. Six of them with their slashes add 726 bytes to the path.
    for (int i = 0; i < 6; ++i) {
        folder += '/' + QString(60, QChar(u'д'));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    const QString path = folder + QStringLiteral("/r.txt");
    ASSERT_GT(QFile::encodeName(path).size(), 600);
    const auto file = CreateForWrite(path, Creation::New);
    ASSERT_TRUE(file.Opened());
    EXPECT_EQ(files::WriteAllAndClose(file.descriptor, ""), 0);
    EXPECT_TRUE(QFile::exists(path));
}

TEST(FileCreation, AMissingFolderCannotBeCreated) {
    const auto file = CreateForWrite(QStringLiteral("/nonexistent/dir/x.txt"), Creation::New);
    EXPECT_FALSE(file.Opened());
    EXPECT_EQ(file.error, ENOENT);
}

}  // namespace
