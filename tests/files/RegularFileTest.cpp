// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/RegularFile.h"
#include "tests/files/Child.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using files::ReadRegularFile;

// The file's content and the limit go in; the bytes and the truncated flag are what must come out.
// PrintTo shows the label alone, so that a failure does not print 200 KiB of content.
struct LimitCase {
    const char* label;
    std::string content;
    size_t limit;
    std::string bytes;
    bool truncated;
    friend void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.label; }
};

class RegularFileLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RegularFileLimits, GiveAtMostTheLimit) {
    TempFolder scratch;
    scratch.Put("HRC.sc", QByteArray::fromStdString(GetParam().content));
    const auto result = ReadRegularFile(scratch.File("HRC.sc"), GetParam().limit);
    ASSERT_TRUE(result.bytes.has_value()) << result.reason;
    EXPECT_EQ(*result.bytes, GetParam().bytes);
    EXPECT_EQ(result.truncated, GetParam().truncated);
    EXPECT_EQ(result.error, 0);
}

const std::string Large(200 * 1024, 'L');  // more than one read's buffer

// A file exactly as long as the limit is not truncated: 4 bytes under a limit of 4 come back
// whole, while 5 bytes give the first 4 and the flag. A limit of 0 on a file with content gives no
// bytes and the flag. The first case passes its length of 7 because a plain literal would end at
// the zero byte. SIZE_MAX is a limit that can neither be allocated up front nor raised by one
// without wrapping to 0.
INSTANTIATE_TEST_SUITE_P(Files, RegularFileLimits,
                         ::testing::Values(LimitCase{"whole", std::string("HRC\0\r\n\xFF", 7), 100,
                                                     std::string("HRC\0\r\n\xFF", 7), false},
                                           LimitCase{"exactly the limit", "abcd", 4, "abcd", false},
                                           LimitCase{"one byte over", "abcde", 4, "abcd", true},
                                           LimitCase{"empty", "", 10, "", false},
                                           LimitCase{"no bytes wanted", "abc", 0, "", true},
                                           LimitCase{"large file under a large limit", Large,
                                                     SIZE_MAX, Large, false},
                                           LimitCase{"large file cut inside a buffer", Large,
                                                     100000, Large.substr(0, 100000), true}),
                         CaseName());

// For things that open but are not regular files: no system call failed, so the error stays 0 and
// the reason alone tells what was found.
void ExpectRefused(const files::ReadResult& result, const std::string& reason) {
    EXPECT_FALSE(result.bytes.has_value());
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.reason, reason);
}

// Nobody ever writes into this FIFO: a blocking open or read would hang the
// test until ctest's timeout.
TEST(RegularFile, AFifoIsRefusedAtOnce) {
    TempFolder scratch;
    ASSERT_EQ(mkfifo(scratch.SystemPath("HRC.sc").constData(), 0666), 0);
    ExpectRefused(ReadRegularFile(scratch.File("HRC.sc"), 1000), "FIFO, а не обычный файл");
}

// The limit of 1000 would end the reading of /dev/zero anyway, so a refusal here shows that the
// kind is checked and not just the size.
TEST(RegularFile, AnEndlessDeviceIsRefused) {
    ExpectRefused(ReadRegularFile("/dev/zero", 1000), "символьное устройство, а не обычный файл");
}

// Linux lets a folder be opened for reading, so this too is refused by its kind, with error 0 and
// not EISDIR.
TEST(RegularFile, AFolderIsRefused) {
    TempFolder scratch;
    ExpectRefused(ReadRegularFile(scratch.Path(), 1000), "папка, а не обычный файл");
}

// A socket cannot even be opened as a file.
TEST(RegularFile, ASocketIsRefused) {
    TempFolder scratch;
    const QByteArray path = scratch.SystemPath("socket");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short of the field, so the path stays
    // terminated. bind then creates the socket's file; closing the descriptor later does not
    // remove it.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto result = ReadRegularFile(scratch.File("socket"), 1000);
    close(listener);
    EXPECT_FALSE(result.bytes.has_value());
    // Here open itself fails, so unlike the FIFO and the folder this case carries an errno. ENXIO
    // is told in the same words as ENODEV.
    EXPECT_EQ(result.error, ENXIO);
    EXPECT_EQ(result.reason, "Нет такого устройства");
}

TEST(RegularFile, AMissingFileIsReported) {
    TempFolder scratch;
    const auto result = ReadRegularFile(scratch.File("HRC.sc"), 1000);
    EXPECT_FALSE(result.bytes.has_value());
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(result.reason, "Нет такого файла или папки");
}

TEST(RegularFile, AFileTheUserMayNotReadIsReported) {
    TempFolder scratch;
    // The folder is opened to everyone so that the file's own 0600 is what stops the child.
    scratch.OpenToEveryone();
    scratch.Put("HRC.sc", "HRC", 0600);
    const QString path = scratch.File("HRC.sc");
    // Only numbers cross the pipe, so the errno is returned without the words. A child that could
    // not run gives an empty list, which also fails the comparison.
    EXPECT_EQ(AsNobody([&] { return std::vector<int>{ReadRegularFile(path, 1000).error}; }),
              std::vector<int>{EACCES});
}

}  // namespace
