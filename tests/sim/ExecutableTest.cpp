// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-sim as a program of its own: run, talked to, ended by a signal.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "tests/sim/SimFixture.h"
#include "tests/sim/SlavePort.h"
#include "tests/support/TempFolder.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;

// One run of the program, its standard output in a pipe, its log discarded.
class SimProcess {
public:
    // Starts the program with `args` and its standard output on the write end of a pipe. Throws
    // when the pipe or the spawn fails, so a test that gets past this line has a child to talk to.
    explicit SimProcess(const std::vector<std::string>& args) {
        int out[2];
        // The copy that adddup2 puts on standard output does not carry O_CLOEXEC, so it is the one
        // pipe end left in the child after exec.
        if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> all{VIRAN3K_SIM_PATH};
        all.insert(all.end(), args.begin(), args.end());
        // posix_spawn takes an array of writable strings ended by a null pointer. The pointers
        // lead into `all`, which must stay unchanged until the call is over.
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int error =
            ::posix_spawn(&pid_, VIRAN3K_SIM_PATH, &actions, nullptr, argv.data(), environ);
        // The parent's write end is closed next. While it stayed open, reading would not meet the
        // end of the output after the child had exited, and AllOutput would run to its deadline.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
        if (error != 0) throw std::runtime_error("posix_spawn");
    }
    // Kills and reaps a child that WaitForExit has not collected, so a failed assertion leaves no
    // process behind. The check matters: kill with -1 would address every process the user may
    // signal.
    ~SimProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // Standard output up to the first line end (or its end, or 5 s).
    std::string FirstLine() { return ReadOutput(true); }
    // Reads until the program closes its output, in practice until it ends. After 5 s it returns
    // whatever has come.
    std::string AllOutput() { return ReadOutput(false); }

    // The exit status once it has ended, -1 when it does not end within 5 s.
    int WaitForExit() {
        // WNOHANG with short sleeps keeps a stuck program from hanging the test.
        for (auto deadline = Clock::now() + 5s; Clock::now() < deadline;
             std::this_thread::sleep_for(5ms)) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The system may reuse a reaped process number, so it is forgotten at once and the
                // destructor leaves it alone.
                pid_ = -1;
                // Death by a signal becomes 128 plus its number, 143 for SIGTERM. A 0 after Signal
                // therefore means that the program caught the signal and exited by itself.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return -1;
    }
    // Only for a child that has not been reaped: WaitForExit sets pid_ to -1 on success.
    void Signal(int signal) { ::kill(pid_, signal); }

private:
    // Takes one byte at a time, so that nothing after the line end is swallowed and a later read
    // can still have it.
    std::string ReadOutput(bool lineOnly) {
        std::string text;
        const auto deadline = Clock::now() + 5s;
        while (Clock::now() < deadline && !(lineOnly && text.ends_with('\n'))) {
            pollfd p{out_, POLLIN, 0};
            // The 50 ms limit brings the loop back to its deadline check while the program is
            // silent.
            if (::poll(&p, 1, 50) <= 0) continue;
            char c;
            if (::read(out_, &c, 1) != 1) break;
            text.push_back(c);
        }
        return text;
    }

    pid_t pid_ = -1;
    int out_ = -1;
};

TEST(Executable, PrintsThePortFirstAnswersThereAndEndsCleanlyOnSigterm) {
    const TempFolder dir;
    const std::string link = dir.File("com1").toStdString();
    SimProcess sim({"--fast", "--link", link});
    std::string path = sim.FirstLine();
    ASSERT_TRUE(path.ends_with('\n')) << path;
    // The line end has to go before the text can serve as a path.
    path.pop_back();
    EXPECT_TRUE(path.starts_with("/dev/pts/")) << path;
    EXPECT_EQ(std::filesystem::read_symlink(link), path);

    SlavePort port(link);
    ASSERT_TRUE(port.IsOpen());
    port.Send({'Q'});
    const auto answer = Bytes(port.ReadUntilQuiet(200ms));
    // One reply byte, four count bytes and twelve records of seven: 89 bytes.
    ASSERT_EQ(answer.size(), 1u + 4 + 12 * 7);  // the demo's dozen readings
    EXPECT_EQ(std::vector<uint8_t>(answer.begin(), answer.begin() + 5),
              (std::vector<uint8_t>{'[', 12, 0, 0, 0}));
    port.Close();

    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.WaitForExit(), 0);
    // symlink_status looks at the link itself. Following it would also report nothing for a link
    // left behind with its target gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

// As a serial device server: the first line is where to connect; the
// connection carries the instrument's line both ways.
TEST(Executable, ServesTheLineOnALoopbackTcpPort) {
    // Port 0 lets the system choose a free port, so the real number has to be read from the first
    // line.
    SimProcess sim({"--fast", "--tcp", "0"});
    std::string address = sim.FirstLine();
    ASSERT_TRUE(address.ends_with('\n')) << address;
    address.pop_back();
    ASSERT_TRUE(address.starts_with("tcp://127.0.0.1:")) << address;
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    ASSERT_GT(port, 0);

    const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(::connect(connection, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
    ASSERT_EQ(::send(connection, "Q", 1, MSG_NOSIGNAL), 1);
    std::string answer;
    for (auto deadline = Clock::now() + 5s;
         answer.size() < 1 + 4 + 12 * 7 && Clock::now() < deadline;) {
        // TCP keeps no message bounds, so the 89 bytes may come in several pieces and are gathered
        // until complete.
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(connection);
    ASSERT_EQ(answer.size(), 1u + 4 + 12 * 7);  // the demo's dozen readings
    // The length is given because the text holds zero bytes; without it the string would end after
    // the count's first byte.
    EXPECT_EQ(answer.substr(0, 5), std::string("[\x0c\0\0\0", 5));

    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.WaitForExit(), 0);
}

TEST(Executable, AnswersFromTheFilesAndFaultsGiven) {
    const TempFolder dir;
    const std::string results = dir.Put("r.txt", "HB 455 1\nHRC -5 0\nТШ 32767 2\n").toStdString();
    const std::string hb =
        dir.Put("hb.sc", "HB\r\n1\r\n2\r\n200\r\n300\r\n2\r\n90\r\n150\r\n").toStdString();
    // The count is forced to 9 while the file holds three results: the answer below claims nine
    // and still carries only the three records.
    SimProcess sim({"--rate", "0", "--results", results, "--scales", hb, "--fault", "count=9"});
    std::string path = sim.FirstLine();
    ASSERT_FALSE(path.empty());
    path.pop_back();

    SlavePort port(path);
    port.Send({'Q'});
    EXPECT_EQ(Bytes(port.ReadUntilQuiet(200ms)), Join({{'[', 9, 0, 0, 0}, SmallResultBytes()}));
    port.Send({0x15});
    EXPECT_EQ(Bytes(port.ReadUntilQuiet(200ms)), Join({{0x1F}, HbScaleBytes()}));
    port.Close();

    sim.Signal(SIGINT);
    EXPECT_EQ(sim.WaitForExit(), 0);
}

TEST(Executable, SendsAnEndlessAnswerAtFullSpeedBehindStaleBytesAndStillEndsOnSigterm) {
    SimProcess sim(
        {"--fast", "--fault", "endless", "--fault", "stale=2", "--fault", "name=410A4200"});
    std::string path = sim.FirstLine();
    ASSERT_FALSE(path.empty());
    path.pop_back();

    SlavePort port(path);
    port.Send({'Q'});
    // 120,000 records are 840,000 bytes. At 1920 bytes a second they would take over seven
    // minutes, so the 20 s limit also proves that nothing is paced.
    constexpr std::size_t records = 120'000;
    const auto bytes = port.Read(2 + 5 + records * 7, 20s);
    ASSERT_EQ(bytes.size(), 2 + 5 + records * 7);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 7),
              (std::vector<uint8_t>{'x', 'x', '[', 12, 0, 0, 0}));
    const std::vector<uint8_t> demo(bytes.begin() + 7,
                                    bytes.begin() + 7 + 12 * 7);  // the demo's dozen
    // The name given as 410A4200 must fill the first four bytes of each seven-byte record.
    for (std::size_t at = 0; at < demo.size(); at += 7)
        EXPECT_EQ(std::vector<uint8_t>(demo.begin() + at, demo.begin() + at + 4),
                  (std::vector<uint8_t>{'A', '\n', 'B', 0}));
    // After the two stale bytes, the reply and the count, the stream must be the same dozen again
    // and again, here 10,000 times.
    EXPECT_TRUE(Repeats({bytes.begin() + 7, bytes.end()}, demo));
    port.Close();

    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.WaitForExit(), 0);
}

// Exit status 0 is for help, 2 for a bad argument and 1 for a results file that is not there. Both
// failures leave standard output empty, so a caller cannot take an error text for a port.
TEST(Executable, HelpAndUsageErrors) {
    SimProcess help({"--help"});
    EXPECT_TRUE(help.AllOutput().starts_with("Usage: viran3k-sim"));
    EXPECT_EQ(help.WaitForExit(), 0);

    SimProcess wrong({"--fault", "nope"});
    EXPECT_EQ(wrong.AllOutput(), "");
    EXPECT_EQ(wrong.WaitForExit(), 2);

    const TempFolder dir;
    SimProcess missing({"--results", dir.File("none.txt").toStdString()});
    EXPECT_EQ(missing.AllOutput(), "");
    EXPECT_EQ(missing.WaitForExit(), 1);
}

TEST(Executable, NeverReplacesAFileWithItsLink) {
    const TempFolder dir;
    const std::string taken = dir.Put("taken", "keep me").toStdString();
    SimProcess sim({"--fast", "--link", taken});
    // The text does not matter here; the call only waits for output or its end.
    sim.FirstLine();
    EXPECT_EQ(sim.WaitForExit(), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(taken));
    // "keep me" is seven bytes, so an emptied or rewritten file of another length would show.
    EXPECT_EQ(std::filesystem::file_size(taken), 7u);
}

}  // namespace
}  // namespace simtest
