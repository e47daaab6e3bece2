// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "instrument/SavedTermios.h"
#include "tests/instrument/BarePty.h"

namespace {

// Checks on a pseudo-terminal that settings held by a saving object return to the line when
// Restore is called or the object goes out of scope. The first tests note the settings found, make
// the line raw so that they differ, then read them afresh and compare field by field. The others
// cover a descriptor closed too early and one that is no terminal.
termios Current(int fd) {
    termios settings{};
    EXPECT_EQ(tcgetattr(fd, &settings), 0);
    return settings;
}

bool Same(const termios& a, const termios& b) {
    // The memcmp stays within c_cc; over the whole structure it could also compare padding bytes.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// What the program does to a line: raw, 19200 baud, a read waits for a byte.
void MakeRaw(int fd) {
    termios settings = Current(fd);
    cfmakeraw(&settings);
    cfsetspeed(&settings, B19200);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &settings), 0);
}

TEST(SavedTermios, PutsTheLineBackAsItWasFound) {
    BarePty pty;
    const termios found = Current(pty.slave);
    {
        // The inner scope ends the life of saved, so its destructor does the restoring checked
        // after the brace.
        instrument::SavedTermios saved(pty.slave);
        ASSERT_TRUE(saved.Captured());
        EXPECT_TRUE(Same(saved.Settings(), found));
        MakeRaw(pty.slave);
        ASSERT_FALSE(Same(Current(pty.slave), found));
    }
    EXPECT_TRUE(Same(Current(pty.slave), found));
}

TEST(SavedTermios, RestoresOnlyOnce) {
    BarePty pty;
    const termios found = Current(pty.slave);
    instrument::SavedTermios saved(pty.slave);
    MakeRaw(pty.slave);
    EXPECT_TRUE(saved.Restore());
    EXPECT_TRUE(Same(Current(pty.slave), found));
    // Settings made after the restore are not undone by a second one.
    MakeRaw(pty.slave);
    const termios later = Current(pty.slave);
    EXPECT_TRUE(saved.Restore());
    EXPECT_TRUE(Same(Current(pty.slave), later));
}

TEST(SavedTermios, ALineClosedTooEarlyIsReported) {
    BarePty pty;
    // A duplicate can be closed early while pty.slave stays open.
    const int fd = dup(pty.slave);
    instrument::SavedTermios saved(fd);
    close(fd);
    EXPECT_FALSE(saved.Restore());
    // errno is read straight after Restore, before another call can change it.
    EXPECT_EQ(errno, EBADF);
}

TEST(SavedTermios, WhatIsNoTerminalHasNothingToRestore) {
    const int fd = open("/dev/null", O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    instrument::SavedTermios saved(fd);
    EXPECT_FALSE(saved.Captured());
    // Having nothing to restore counts as success, unlike the failed restore above.
    EXPECT_TRUE(saved.Restore());
    close(fd);
}

}  // namespace
