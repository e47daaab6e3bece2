// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/start-bench/StartedProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace startbench {

namespace {

// A moment for what a start leaves to its workers (the archive opening).
constexpr std::chrono::milliseconds Idle(500);

double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

std::set<std::string> Libraries(pid_t pid) {
    std::set<std::string> libraries;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            libraries.insert(line.substr(path));
    }
    return libraries;
}

}  // namespace

std::optional<Start> Run(const std::vector<std::string>& arguments) {
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a copy of a process with threads.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::string told = "VIRAN3K_FIRST_PAINT_FD=3";
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("VIRAN3K_FIRST_PAINT_FD=", 0) != 0)
            envp.push_back(*variable);
    envp.push_back(told.data());
    envp.push_back(nullptr);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Descriptor 3 stays open across exec; the pipe's own close.
        if (pipe[1] == 3)
            ::fcntl(3, F_SETFD, 0);
        else
            ::dup2(pipe[1], 3);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    char line[16] = {};
    const ssize_t got = ::read(pipe[0], line, sizeof line - 1);
    const auto painted = std::chrono::steady_clock::now();
    ::close(pipe[0]);
    std::optional<Start> start;
    if (got > 0 && std::string(line) == "painted\n") {
        std::this_thread::sleep_for(Idle);
        start = Start{std::chrono::duration<double, std::milli>(painted - started).count(),
                      ResidentMb(pid), Libraries(pid)};
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return start;
}

}  // namespace startbench
