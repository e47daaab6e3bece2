// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/Reasons.h"
#include "files/WholeFile.h"
#include "tests/files/Child.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TinyFileSystem.h"

namespace {

using files::WriteWholeFile;

// A results file as it goes to disk: Windows-1251, CR LF, and any byte.
const QByteArray NewBytes = QByteArray("\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\xFB\r\n") +
                            QByteArray("1)   45.5 ABC\r\n\0\xFF", 18);
// Shares no beginning with the new bytes, so a file that was partly overwritten matches neither.
const QByteArray OldBytes = "the file as it was\r\n";

// Holds for failures told in the system's own words. A refusal with a reason of its own, such as a
// FIFO or an owner that cannot be kept, is checked in its test instead.
void ExpectFailure(const files::WriteResult& result, int error) {
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, error) << result.reason;
    EXPECT_EQ(result.reason, files::SystemReason(error));
}

TEST(WholeFile, WritesANewFileByteForByte) {
    TempFolder scratch;
    const auto result = WriteWholeFile(scratch.File("r.txt"), NewBytes.toStdString());
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(scratch.Get("r.txt"), NewBytes);
    // The folder's listing shows that the temporary file used for the save is gone.
    EXPECT_EQ(scratch.Names(), QStringList{"r.txt"});
}

TEST(WholeFile, ReplacesAFileKeepingItsPermissions) {
    TempFolder scratch;
    // The old content is doubled to 40 bytes, longer than the 30 new ones, so any tail left from
    // it would show in the comparison.
    scratch.Put("r.txt", OldBytes + OldBytes, 0640);
    ASSERT_TRUE(WriteWholeFile(scratch.File("r.txt"), NewBytes.toStdString()));
    EXPECT_EQ(scratch.Get("r.txt"), NewBytes);
    struct stat info {};
    ASSERT_EQ(stat(scratch.SystemPath("r.txt").constData(), &info), 0);
    // The mask drops the file type from st_mode and keeps the permissions with the setuid, setgid
    // and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(scratch.Names(), QStringList{"r.txt"});
}

constexpr uid_t Nobody = 65534;

// If stat fails, the zeroed structure comes back and would read as owned by root; the failed
// expectation still marks the test. The word struct is needed in the return type because a
// function has the same name.
struct stat StatOf(const QByteArray& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.constData(), &info), 0) << path.toStdString();
    return info;
}

// Root saving over a user's private file, directly or through a link:
// the file stays the user's, private, and a link stays a link.
TEST(WholeFile, ReplacingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a file another user's";
    // Each round has its own folder with both the file and the link, so only the path given to the
    // save differs.
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "the file itself");
        TempFolder scratch;
        scratch.Put("r.txt", OldBytes, 0600);
        ASSERT_EQ(chown(scratch.SystemPath("r.txt").constData(), Nobody, Nobody), 0);
        // The target is relative and is looked up from the link's folder, so it means the r.txt
        // beside it.
        ASSERT_EQ(symlink("r.txt", scratch.SystemPath("link.txt").constData()), 0);
        const QString saved = scratch.File(throughLink ? "link.txt" : "r.txt");

        const auto result = WriteWholeFile(saved, NewBytes.toStdString());
        ASSERT_TRUE(result) << result.reason;
        EXPECT_EQ(scratch.Get("r.txt"), NewBytes);
        const struct stat info = StatOf(scratch.SystemPath("r.txt"));
        EXPECT_EQ(info.st_uid, Nobody);
        EXPECT_EQ(info.st_gid, Nobody);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        struct stat link {};
        // lstat looks at the link itself where stat would follow it. A save that renamed its new
        // file over the path it was given would leave a regular file here.
        ASSERT_EQ(lstat(scratch.SystemPath("link.txt").constData(), &link), 0);
        EXPECT_TRUE(S_ISLNK(link.st_mode));
        EXPECT_EQ(scratch.Names(), (QStringList{"link.txt", "r.txt"}));
    }
}

// In a folder everyone may write, a user who may not give the file back to
// its owner leaves it as it was and is told whose it is.
TEST(WholeFile, AFileWhoseOwnerCannotBeKeptIsLeftAsItWasAndTheReasonSaysWhose) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a file another user's";
    TempFolder scratch;
    scratch.OpenToEveryone();
    // Mode 0666 in an open folder removes the obstacles of permission, leaving the owner as the
    // one thing that stops the save: a new file would belong to 65534, and only a privileged
    // process may give it to user 0.
    scratch.Put("r.txt", OldBytes, 0666);
    const QString path = scratch.File("r.txt");
    // The first number is the errno, or 0 if the file was written after all. The second is 1 when
    // the reason names the owner, "user 0, group 0", because the text itself cannot come through
    // the pipe.
    const std::vector<int> error = AsNobody([&] {
        const auto result = WriteWholeFile(path, NewBytes.toStdString());
        return std::vector<int>{
            result.written ? 0 : result.error,
            result.reason.find("пользователю 0, группе 0") != std::string::npos};
    });
    EXPECT_EQ(error, (std::vector<int>{EPERM, 1}));
    EXPECT_EQ(scratch.Get("r.txt"), OldBytes);
    EXPECT_EQ(StatOf(scratch.SystemPath("r.txt")).st_uid, 0u);
    EXPECT_EQ(scratch.Names(), QStringList{"r.txt"});
}

TEST(WholeFile, NothingToWriteLeavesAnEmptyFile) {
    TempFolder scratch;
    scratch.Put("r.txt", OldBytes);
    // Empty content is a valid save, not a reason to skip writing: the old bytes must go.
    ASSERT_TRUE(WriteWholeFile(scratch.File("r.txt"), ""));
    EXPECT_EQ(scratch.Get("r.txt"), "");
}

// A name inside the scratch folder that cannot be saved to, and the errno that says why.
struct RefusalCase {
    const char* label;
    QString name;
    int error;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.label; }
};

class WholeFileRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Refused before anything is written: the folder keeps exactly what it had.
TEST_P(WholeFileRefusals, LeaveTheFolderAsItWas) {
    TempFolder scratch;
    scratch.Put("r.txt", OldBytes);
    ASSERT_EQ(mkdir(scratch.SystemPath("sub").constData(), 0755), 0);
    // The listing is taken after the file and the subfolder are made, so any difference later
    // comes from the refused save.
    const QStringList before = scratch.Names();
    ExpectFailure(WriteWholeFile(scratch.File(GetParam().name), NewBytes.toStdString()),
                  GetParam().error);
    EXPECT_EQ(scratch.Names(), before);
    EXPECT_EQ(scratch.Get("r.txt"), OldBytes);
}

// The last name has 250 bytes, within the 255 allowed for one name, but the temporary name beside
// it needs 7 more and would reach 257. "r.txt/r.txt" uses the existing file as a folder, hence
// ENOTDIR.
INSTANTIATE_TEST_SUITE_P(Targets, WholeFileRefusals,
                         ::testing::Values(RefusalCase{"folder", "sub", EISDIR},
                                           RefusalCase{"missing folder", "nowhere/r.txt", ENOENT},
                                           RefusalCase{"file as folder", "r.txt/r.txt", ENOTDIR},
                                           RefusalCase{"name too long", QString(250, 'n'),
                                                       ENAMETOOLONG}),
                         CaseName());

// The reason is compared directly because no errno belongs to it. The closing stat shows that the
// FIFO is still there and was not swapped for a regular file.
TEST(WholeFile, AFifoIsNotReplaced) {
    TempFolder scratch;
    ASSERT_EQ(mkfifo(scratch.SystemPath("fifo").constData(), 0666), 0);
    const auto result = WriteWholeFile(scratch.File("fifo"), NewBytes.toStdString());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "FIFO, а не обычный файл");
    struct stat info {};
    ASSERT_EQ(stat(scratch.SystemPath("fifo").constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// 64 KiB of tmpfs holds the old file; the new one, four times that, runs
// the disk full part way through.
class FullDisk : public ::testing::Test {
protected:
    // Mounting is not possible everywhere; a skip in SetUp also keeps the test's body from
    // running. The disk is a member, so each test starts on an empty one.
    void SetUp() override {
        if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    }
    TinyFileSystem disk{"size=64k"};
    const std::string tooMuch = std::string(256 * 1024, 'x');
};

TEST_F(FullDisk, KeepsTheOldFileWhole) {
    TempFolder::Write(disk.Path("r.txt"), OldBytes);
    // The content of 256 KiB cannot fit in 64 KiB, so the failure comes after some of it has been
    // written, when a save straight into the old file would already have destroyed it.
    ExpectFailure(WriteWholeFile(disk.Path("r.txt"), tooMuch), ENOSPC);
    EXPECT_EQ(TempFolder::Contents(disk.Path("r.txt")), OldBytes);
    EXPECT_EQ(TempFolder::NamesIn(disk.Folder()), QStringList{"r.txt"});
    // The failed file's space came back: a file of most of the disk fits.
    EXPECT_TRUE(WriteWholeFile(disk.Path("r.txt"), std::string(40 * 1024, 'y')));
}

// With no old file to fall back on, a failed save must leave nothing at all, neither a partial
// r.txt nor a temporary file.
TEST_F(FullDisk, LeavesNoFileWhereThereWasNone) {
    const auto result = WriteWholeFile(disk.Path("r.txt"), tooMuch);
    ExpectFailure(result, ENOSPC);
    EXPECT_EQ(result.reason, "Нет места на устройстве");
    EXPECT_TRUE(TempFolder::NamesIn(disk.Folder()).isEmpty());
}

TEST(WholeFile, ADiskThatTurnedReadOnlyIsReported) {
    TinyFileSystem disk("size=64k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
    TempFolder::Write(disk.Path("r.txt"), OldBytes);
    // The old file has to be written before this, since nothing can be added to the disk
    // afterwards.
    ASSERT_TRUE(disk.MakeReadOnly());
    ExpectFailure(WriteWholeFile(disk.Path("r.txt"), NewBytes.toStdString()), EROFS);
    // A new name is tried as well as the existing one, since a read-only disk must be reported for
    // both.
    ExpectFailure(WriteWholeFile(disk.Path("new.txt"), NewBytes.toStdString()), EROFS);
    EXPECT_EQ(TempFolder::Contents(disk.Path("r.txt")), OldBytes);
    EXPECT_EQ(TempFolder::NamesIn(disk.Folder()), QStringList{"r.txt"});
}

// Runs where no file system can be mounted too: a write beyond the process's
// file size limit fails like a write to a full disk.
TEST(WholeFile, AWriteBeyondTheSizeLimitKeepsTheOldFile) {
    TempFolder scratch;
    scratch.Put("r.txt", OldBytes);
    const QString path = scratch.File("r.txt");
    // The limit is set in a child because it covers the whole process: in the test itself it would
    // also cut off later tests and their output files.
    const std::vector<int> error = InChild([&] {
        // By default SIGXFSZ ends the process at the limit. Ignored, it lets the write fail with
        // EFBIG, which the save can then report.
        signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are both 4096 bytes, so of the 64 KiB only the first 4 KiB can
        // be written before the failure.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        return std::vector<int>{WriteWholeFile(path, std::string(64 * 1024, 'x')).error};
    });
    EXPECT_EQ(error, std::vector<int>{EFBIG});
    EXPECT_EQ(scratch.Get("r.txt"), OldBytes);
    EXPECT_EQ(scratch.Names(), QStringList{"r.txt"});
}

TEST(WholeFile, AnImmutableFileIsKept) {
    TempFolder scratch;
    scratch.Put("r.txt", OldBytes);
    const std::string path = scratch.SystemPath("r.txt").toStdString();
    if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not possible here";
    // The result is kept and the flag cleared before the checks, so the scratch folder can be
    // removed whatever they find.
    const auto result = WriteWholeFile(scratch.File("r.txt"), NewBytes.toStdString());
    std::system(("chattr -i '" + path + "'").c_str());
    ExpectFailure(result, EPERM);
    EXPECT_EQ(scratch.Get("r.txt"), OldBytes);
}

// Two different refusals give the same errno: r.txt has mode 0644 in a folder open to everyone,
// and closed/new.txt would be new in a folder only its owner may write. In the first the folder
// would allow a replacement, so it is the file's own mode that must be respected.
TEST(WholeFile, AsAUserWhoMayNotWriteNothingChanges) {
    TempFolder scratch;
    scratch.OpenToEveryone();
    scratch.Put("r.txt", OldBytes, 0644);
    const QString readOnly = scratch.File("r.txt");
    ASSERT_EQ(mkdir(scratch.SystemPath("closed").constData(), 0755), 0);
    const QString inClosed = scratch.File("closed/new.txt");
    const std::vector<int> errors = AsNobody([&] {
        return std::vector<int>{WriteWholeFile(readOnly, NewBytes.toStdString()).error,
                                WriteWholeFile(inClosed, NewBytes.toStdString()).error};
    });
    // A child that could not run would give an empty list, which does not equal the two errors, so
    // it cannot pass as a refusal.
    EXPECT_EQ(errors, (std::vector<int>{EACCES, EACCES}));
    EXPECT_EQ(scratch.Get("r.txt"), OldBytes);
    EXPECT_TRUE(TempFolder::NamesIn(scratch.File("closed")).isEmpty());
}

}  // namespace
