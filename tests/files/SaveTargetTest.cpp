// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/Reasons.h"
#include "files/SaveTarget.h"
#include "tests/files/Child.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using files::CheckSaveTarget;
using files::TargetKind;

// Puts names in place of numbers in failure messages. The switch has no default, so a compiler can
// warn about a kind left out; "?" is for a number outside the enum, possible because one test
// casts it from a child's answer.
const char* Name(TargetKind kind) {
    switch (kind) {
        case TargetKind::Creatable:
            return "Creatable";
        case TargetKind::Replaceable:
            return "Replaceable";
        case TargetKind::NotReplaceable:
            return "NotReplaceable";
        case TargetKind::Folder:
            return "Folder";
        case TargetKind::FolderMissing:
            return "FolderMissing";
        case TargetKind::FolderNotWritable:
            return "FolderNotWritable";
        case TargetKind::NameTooLong:
            return "NameTooLong";
    }
    return "?";
}

// The state's kind, errno and words, checked together: a kind with a
// system error carries exactly that error's words.
void ExpectState(const files::TargetState& state, TargetKind kind, int error) {
    EXPECT_STREQ(Name(state.kind), Name(kind));
    EXPECT_EQ(state.error, error) << std::strerror(state.error);
    if (error != 0) {
        // With error 0 the words depend on what was found, so those tests check the reason
        // themselves.
        EXPECT_EQ(state.reason, files::SystemReason(error));
    }
    // Usable must hold for exactly two kinds, a new name and a replaceable file, and is checked
    // here for each state that passes through.
    EXPECT_EQ(state.Usable(), kind == TargetKind::Creatable || kind == TargetKind::Replaceable);
}

QString Repeat(const QString& text, int times) {
    return text.repeated(times);
}

// The name is joined to the scratch folder's path, so a long name counts in full as a file name
// while the whole path is longer still.
struct TargetCase {
    const char* label;
    QString name;  // inside the scratch folder, which holds "file.txt" and "sub/"
    TargetKind kind;
    int error;
    friend void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.label; }
};

// Each case gets a fresh folder with the same two entries, so a name can meet an existing file, an
// existing folder or nothing. The folder member is ready before the constructor's body fills it.
class SaveTargetCases : public ::testing::TestWithParam<TargetCase> {
protected:
    SaveTargetCases() {
        scratch.Put("file.txt", "old");
        mkdir(scratch.SystemPath("sub").constData(), 0755);
    }
    TempFolder scratch;
};

// FolderMissing covers two errors: ENOENT when part of the path is absent and ENOTDIR when a file
// stands where a folder is needed. A final slash does not hide that "sub/" is a folder. The last
// case has names of one byte each, but 2100 times "d/" makes 4200 bytes, over the 4096 of
// PATH_MAX, so the path as a whole is too long.
TEST_P(SaveTargetCases, AreTold) {
    ExpectState(CheckSaveTarget(scratch.File(GetParam().name)), GetParam().kind, GetParam().error);
}

// Folder names hold at most 255 bytes; a replace also needs 7 more for the
// temporary name beside the file, so 248 is the longest usable name.
INSTANTIATE_TEST_SUITE_P(
    Targets, SaveTargetCases,
    ::testing::Values(
        TargetCase{"new name", "new.txt", TargetKind::Creatable, 0},
        TargetCase{"existing file", "file.txt", TargetKind::Replaceable, 0},
        TargetCase{"new name in a subfolder", "sub/new.txt", TargetKind::Creatable, 0},
        TargetCase{"folder", "sub", TargetKind::Folder, EISDIR},
        TargetCase{"folder with a slash", "sub/", TargetKind::Folder, EISDIR},
        TargetCase{"missing folder", "nowhere/new.txt", TargetKind::FolderMissing, ENOENT},
        TargetCase{"missing folder with a slash", "nowhere/", TargetKind::FolderMissing, ENOENT},
        TargetCase{"file as folder", "file.txt/new.txt", TargetKind::FolderMissing, ENOTDIR},
        TargetCase{"longest usable name", Repeat("n", 248), TargetKind::Creatable, 0},
        TargetCase{"no room for the temporary name", Repeat("n", 249), TargetKind::NameTooLong,
                   ENAMETOOLONG},
        TargetCase{"name over the limit", Repeat("n", 256), TargetKind::NameTooLong, ENAMETOOLONG},
        // Two bytes a letter in UTF-8: 124 letters are 248 bytes, 125 are 250.
        TargetCase{"Cyrillic name that fits", Repeat(QString::fromUtf8("ж"), 124),
                   TargetKind::Creatable, 0},
        TargetCase{"Cyrillic name too long in bytes", Repeat(QString::fromUtf8("ж"), 125),
                   TargetKind::NameTooLong, ENAMETOOLONG},
        TargetCase{"too long a folder name", Repeat("d", 300) + "/new.txt", TargetKind::NameTooLong,
                   ENAMETOOLONG},
        TargetCase{"path over PATH_MAX", Repeat("d/", 2100) + "new.txt", TargetKind::NameTooLong,
                   ENAMETOOLONG}),
    CaseName());

TEST(SaveTarget, AnEmptyNameHasNoFolder) {
    ExpectState(CheckSaveTarget(QString()), TargetKind::FolderMissing, ENOENT);
}

// A FIFO or a device in the file's place is nothing a file could replace.
TEST(SaveTarget, SpecialFilesAreNotReplaceable) {
    TempFolder scratch;
    ASSERT_EQ(mkfifo(scratch.SystemPath("fifo").constData(), 0666), 0);
    const auto fifo = CheckSaveTarget(scratch.File("fifo"));
    // Nothing failed in the system, so the error is 0 even though the target is unusable; the
    // reason names the kind of file.
    ExpectState(fifo, TargetKind::NotReplaceable, 0);
    EXPECT_EQ(fifo.reason, "FIFO, а не обычный файл");
    const auto device = CheckSaveTarget("/dev/null");
    ExpectState(device, TargetKind::NotReplaceable, 0);
    EXPECT_EQ(device.reason, "символьное устройство, а не обычный файл");
}

// The immutable flag stops root as well, which permission bits cannot do. It gives EPERM, where
// missing permissions give EACCES.
TEST(SaveTarget, AnImmutableFileIsNotReplaceableEvenForRoot) {
    TempFolder scratch;
    scratch.Put("locked.txt", "old");
    const std::string path = scratch.SystemPath("locked.txt").toStdString();
    // Setting the flag needs privileges and a file system that supports it, so a failing chattr
    // skips the test. The quotes keep the path one word for the shell.
    if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not possible here";
    const auto state = CheckSaveTarget(scratch.File("locked.txt"));
    // The flag is cleared before anything is checked, because an immutable file would keep the
    // scratch folder from being removed.
    std::system(("chattr -i '" + path + "'").c_str());
    ExpectState(state, TargetKind::NotReplaceable, EPERM);
}

// One set of permissions and what an ordinary user must be told about it. Both modes are octal,
// and the sticky bit is part of the folder's.
struct NobodyCase {
    const char* label;
    int folderMode;  // of the folder "f" that holds the file
    int fileMode;    // of "f/file.txt", owned by root; -1: there is none
    TargetKind kind;
    int error;
    friend void PrintTo(const NobodyCase& c, std::ostream* out) { *out << c.label; }
};

class SaveTargetAsNobody : public ::testing::TestWithParam<NobodyCase> {};

TEST_P(SaveTargetAsNobody, IsToldForThatUser) {
    const NobodyCase& c = GetParam();
    TempFolder scratch;
    scratch.OpenToEveryone();
    const QByteArray folder = scratch.SystemPath("f");
    // The folder starts private and gets its real mode last, after the file is in it. chmod is
    // needed because mkdir's mode is reduced by the umask, which would turn 0777 into 0755 under
    // the common 022.
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    if (c.fileMode >= 0) scratch.Put("f/file.txt", "old", c.fileMode);
    ASSERT_EQ(chmod(folder.constData(), static_cast<mode_t>(c.folderMode)), 0);

    const QString path = scratch.File("f/file.txt");
    // The check runs as the other user, but the comparison stays in the parent, where a failure
    // can be reported. The state is sent as two numbers, kind and errno; its words do not cross.
    const std::vector<int> seen = AsNobody([&] {
        const auto state = CheckSaveTarget(path);
        return std::vector<int>{static_cast<int>(state.kind), state.error};
    });
    // The list is empty when the child failed, so its size is asserted before it is indexed.
    ASSERT_EQ(seen.size(), 2u) << "the check did not run as nobody";
    EXPECT_STREQ(Name(static_cast<TargetKind>(seen[0])), Name(c.kind));
    EXPECT_EQ(seen[1], c.error) << std::strerror(seen[1]);
}

// The file and its folder are judged separately. A 0644 file in an open folder is refused although
// the folder alone would allow a rename over it; a 0666 file in a 0755 folder is refused because
// no temporary file can be made beside it. With 0700 the folder cannot even be searched. In a
// sticky folder only the owner of the file or of the folder, or root, may replace an entry, hence
// EPERM although both modes allow writing.
INSTANTIATE_TEST_SUITE_P(
    Permissions, SaveTargetAsNobody,
    ::testing::Values(
        NobodyCase{"new name in an open folder", 0777, -1, TargetKind::Creatable, 0},
        NobodyCase{"writable file in an open folder", 0777, 0666, TargetKind::Replaceable, 0},
        NobodyCase{"read only file", 0777, 0644, TargetKind::NotReplaceable, EACCES},
        NobodyCase{"new name in a closed folder", 0755, -1, TargetKind::FolderNotWritable, EACCES},
        NobodyCase{"writable file in a closed folder", 0755, 0666, TargetKind::FolderNotWritable,
                   EACCES},
        NobodyCase{"folder that cannot be searched", 0700, -1, TargetKind::FolderNotWritable,
                   EACCES},
        NobodyCase{"another user's file in a sticky folder", 01777, 0666,
                   TargetKind::NotReplaceable, EPERM}),
    CaseName());

}  // namespace
