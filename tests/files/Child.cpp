// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/files/Child.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

bool BecomeNobody() {
    if (geteuid() != 0) return true;
    // The order matters: once the user id is given up, the process may no longer change its
    // groups. Setting the real, effective and saved ids together leaves no way back to root.
    return setgroups(0, nullptr) == 0 && setresgid(Nobody, Nobody, Nobody) == 0 &&
           setresuid(Nobody, Nobody, Nobody) == 0;
}

}  // namespace

std::vector<int> InChild(const Probe& probe) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::vector<int> numbers = probe();
        const auto size = static_cast<ssize_t>(numbers.size() * sizeof(int));
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, which
        // could print test output twice. A short write ends with 2, which the parent turns into an
        // empty list.
        _exit(write(fds[1], numbers.data(), static_cast<size_t>(size)) == size ? 0 : 2);
    }
    // The parent's copy of the write end must go before the reading starts, or read would never
    // see the end of the pipe.
    close(fds[1]);
    std::vector<int> numbers;
    int number = 0;
    while (read(fds[0], &number, sizeof number) == sizeof number) numbers.push_back(number);
    close(fds[0]);
    int status = 0;
    // Waiting comes after the reading: a child blocked on a full pipe would otherwise never exit.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return numbers;
}

std::vector<int> AsNobody(const Probe& probe) {
    return InChild([&probe] { return BecomeNobody() ? probe() : std::vector<int>{}; });
}
