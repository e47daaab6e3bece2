// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument behind a serial device server: the same conversation over
// a raw TCP connection as over a serial port, and a server that refuses or
// says nothing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "instrument/DeviceLine.h"
#include "instrument/DiagnosticLines.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "instrument/ResultRecord.h"
#include "instrument/TcpLine.h"
#include "results/Report.h"
#include "sim/DemoMemory.h"
#include "sim/Instrument.h"
#include "sim/TcpBridge.h"
#include "tests/support/DiagnosticsFile.h"

namespace {

using namespace instrument;
using Ms = std::chrono::milliseconds;

// Runs the instrument's conversation over TCP and checks that it behaves as on a serial port. The
// fixture starts one simulated instrument and a bridge to it, so COM1 reaches its pty directly and
// COM2 reaches the same pty over a socket; a line that chooses between serial and network serves
// both. Further names are pointed at a loopback server that listens without answering, or at a
// port whose server is gone. The name lookup tests run in a child process with a name server that
// stays silent, and hand their outcome back as text.
struct AddressCase {
    const char* device;
    std::optional<TcpAddress> address;
};

TEST(TcpAddress, OnlyAWholeTcpAddressIsOne) {
    // A port lies between 1 and 65535 and is made of digits alone. A host with colons of its own
    // must stand in brackets, which the parsed host no longer has; without them "::1:4001" could
    // be split in more than one way. The scheme counts only in lower case.
    const AddressCase cases[] = {
        {"tcp://127.0.0.1:4001", TcpAddress{"127.0.0.1", "4001"}},
        {"tcp://serial-box.lab:7000", TcpAddress{"serial-box.lab", "7000"}},
        {"tcp://[::1]:65535", TcpAddress{"::1", "65535"}},
        {"tcp://127.0.0.1", std::nullopt},
        {"tcp://:4001", std::nullopt},
        {"tcp://127.0.0.1:", std::nullopt},
        {"tcp://127.0.0.1:0", std::nullopt},
        {"tcp://127.0.0.1:65536", std::nullopt},
        {"tcp://127.0.0.1:40x1", std::nullopt},
        {"tcp://::1:4001", std::nullopt},
        {"tcp://host/path:4001", std::nullopt},
        {"/dev/ttyUSB0", std::nullopt},
        {"TCP://127.0.0.1:4001", std::nullopt},
    };
    for (const AddressCase& c : cases) {
        const std::optional<TcpAddress> parsed = ParseTcpAddress(c.device);
        // Stops the test when one side has an address and the other has none, so both may be
        // dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.address.has_value()) << c.device;
        if (!parsed) continue;
        EXPECT_EQ(parsed->host, c.address->host) << c.device;
        EXPECT_EQ(parsed->port, c.address->port) << c.device;
    }
    // The scheme alone makes a network device, even without the port a whole address needs. Such a
    // name is thus refused as a bad address and not tried as a path.
    EXPECT_TRUE(IsNetworkDevice("tcp://127.0.0.1"));
    EXPECT_FALSE(IsNetworkDevice("/dev/tcp"));
}

// A loopback port on which a server listens but never answers: the kernel
// completes the connection, nobody reads or writes.
struct SilentServer {
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in address is left at 0, so bind lets the kernel pick a free one. getsockname
        // has to come after it, to learn which port that was.
        socklen_t size = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(fd, 4) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback port");
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        // With the descriptor reset, the destructor does not close it again after an early Close.
        // The port number is kept, so Address then names a port where this server no longer
        // listens.
        fd = -1;
    }
    std::string Address() const { return "tcp://127.0.0.1:" + std::to_string(port); }
    // What the connection waiting in the queue has sent.
    std::string Received() const {
        // accept waits when no connection is queued, so this is called after a conversation has
        // been made. What the client sent can still be read although it has closed its end.
        const int connection = ::accept(fd, nullptr, nullptr);
        if (connection < 0) return {};
        char buffer[64];
        // Without MSG_DONTWAIT a client that stayed connected and sent nothing would block the
        // test here.
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
        ::close(connection);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }
    int fd = -1;
    uint16_t port = 0;
};

// The program's lines, the port names mapped by the test.
class OverEitherLine : public ::testing::Test {
protected:
    void SetUp() override {
        simulator.SetResults(sim::DemoMemory().results);
        simulator.SetScales(sim::DemoMemory().scales);
        simulator.SetRate(0);
        // The simulator has to run before its slave path is handed to the bridge and to COM1.
        simulator.Start();
        bridge.emplace(simulator.SlavePath(), 0);
        devices = {{"COM1", simulator.SlavePath()}, {"COM2", bridge->Address()}};
    }
    void TearDown() override {
        // The bridge works on the simulator's slave path, so it goes before the simulator stops.
        bridge.reset();
        simulator.Stop();
    }
    std::string Lines() const { return diagnostics.Text(); }

    sim::Instrument simulator;
    std::optional<sim::TcpBridge> bridge;
    std::map<std::string, std::string> devices;
    PosixSerialLine serial;
    TcpLine network;
    // Holds on to the two lines declared above it, as the tester below is built on line, shown and
    // clock. The order of these members keeps what is used alive longer than its user.
    DeviceLine line{serial, network};
    DiagnosticsFile diagnostics;
    DiagnosticLines shown{diagnostics};
    SteadyClock clock;
    // The map is looked up when a port is opened or probed, not now, so a test can add names such
    // as COM3 after the fixture is set up. A name not in the map gives an empty device.
    Instrument tester{line, shown, clock, Ms(200),
                      [this](const std::string& name) { return devices[name]; }};
};

TEST_F(OverEitherLine, ADownloadOverTcpEqualsTheSameOverTheSerialLine) {
    // The two downloads run one after the other, as both names lead to the same simulated
    // instrument.
    const ResultsDownload overSerial = tester.ReadResults("COM1");
    const ResultsDownload overTcp = tester.ReadResults("COM2");
    ASSERT_EQ(overSerial.start.outcome, ExchangeOutcome::Connected);
    ASSERT_EQ(overTcp.start.outcome, ExchangeOutcome::Connected);
    EXPECT_EQ(overTcp.end, DataEnd::Silence);
    EXPECT_EQ(overTcp.data, overSerial.data);
    // The exact size shows that the data is whole, which equality of the two downloads alone would
    // not: both could lack the same bytes.
    EXPECT_EQ(overTcp.data.size(),
              CountSize + TResultRecord::Size * sim::DemoMemory().results.size());
    const results::Report fromSerial = results::BuildReport(overSerial.data, {});
    const results::Report fromTcp = results::BuildReport(overTcp.data, {});
    EXPECT_EQ(fromTcp.lines, fromSerial.lines);

    const ScalesDownload scalesOverSerial = tester.ReadScales("COM1");
    const ScalesDownload scalesOverTcp = tester.ReadScales("COM2");
    ASSERT_EQ(scalesOverTcp.scales.size(), sim::DemoMemory().scales.size());
    EXPECT_EQ(scalesOverTcp.bytes, scalesOverSerial.bytes);
    for (size_t i = 0; i < scalesOverTcp.scales.size(); ++i)
        EXPECT_EQ(EncodeScaleRecord(scalesOverTcp.scales[i]),
                  EncodeScaleRecord(scalesOverSerial.scales[i]));
    EXPECT_EQ(line.Descriptor(), -1) << "the connection is closed after the conversation";
}

TEST_F(OverEitherLine, AProbeOfANetworkDeviceOnlyChecksItsAddress) {
    SilentServer refusing;
    devices["COM3"] = refusing.Address();
    // Closing the server frees its port but leaves the address in the map, so a connection made
    // there would be refused. The probe still succeeds, because it judges only the form of the
    // address.
    refusing.Close();
    devices["COM4"] = "tcp://127.0.0.1";
    EXPECT_TRUE(tester.Probe("COM2").Opens());
    EXPECT_TRUE(tester.Probe("COM3").Opens()) << "no connection is made from the window";
    // The missing port makes the address unusable, which can be told without touching the network.
    EXPECT_EQ(tester.Probe("COM4").error, EINVAL);
    EXPECT_EQ(Lines(), "");
}

TEST_F(OverEitherLine, ARefusedConnectionIsAPortThatDoesNotOpen) {
    SilentServer refusing;
    devices["COM3"] = refusing.Address();
    refusing.Close();
    const ResultsDownload download = tester.ReadResults("COM3");
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::PortFailure);
    EXPECT_TRUE(download.data.empty());
    EXPECT_EQ(Lines(), "INVALID_HANDLE_VALUE!\n-1\n");
    // The download tells only that the port failed, so the line is opened once more directly to
    // see the reason.
    EXPECT_EQ(network.Open(devices["COM3"]), ECONNREFUSED);
}

TEST_F(OverEitherLine, ASilentServerIsNoConnectionAfterTheQuietWindow) {
    SilentServer silent;
    devices["COM3"] = silent.Address();
    // Measured on the real clock, so only the lower bound is checked; a busy machine may take
    // longer than 200 ms.
    const auto start = std::chrono::steady_clock::now();
    const ResultsDownload download = tester.ReadResults("COM3");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::NoConnection);
    EXPECT_FALSE(download.start.commandWriteFailed);
    EXPECT_GE(took, Ms(200)) << "the reply is awaited for the whole quiet window";
    EXPECT_EQ(silent.Received(), "Q");
    // Open, configured, the command written, nothing read.
    const std::string lines = Lines();
    // The search begins with a line break because the first line is the descriptor, whose number
    // can differ from run to run. The three zeros after it are the settings, the time-outs and the
    // write.
    EXPECT_NE(lines.find("\n0\n0\n0\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("INVALID"), std::string::npos) << lines;
}

TEST_F(OverEitherLine, AServerThatClosesTheConnectionIsAHangUp) {
    simulator.SetFaults([] {
        sim::Faults faults;
        faults.hangUpAfter = 4 + 7;
        return faults;
    }());
    const ResultsDownload download = tester.ReadResults("COM2");
    EXPECT_EQ(download.start.outcome, ExchangeOutcome::Connected);
    EXPECT_EQ(download.end, DataEnd::HangUp);
    // What came before the hang-up is kept: the count and one whole record.
    EXPECT_EQ(download.data.size(), CountSize + TResultRecord::Size);
}

}  // namespace

namespace {

// Runs `body` in a child process whose name lookups go to a name server that
// takes every query and never answers: the child's own view of
// /etc/resolv.conf (a private mount namespace, so the machine's file is not
// touched) names a loopback address on which a socket is bound and never
// read. The lookup's own time out is 2 s. What `body` returns comes back;
// "skipped: ..." when the namespace cannot be had.
std::string WithSilentNameServer(const std::function<std::string()>& body) {
    // mkdtemp writes the name it made over the six X characters, so this must be an array that can
    // be changed.
    char folderName[] = "/tmp/viran3k-resolver-XXXXXX";
    if (!::mkdtemp(folderName)) return "skipped: no scratch folder";
    const std::filesystem::path folder(folderName);
    // An address of its own per test process, so tests run side by side
    // never share a socket.
    const std::string server = "127.77." + std::to_string((::getpid() >> 8) & 0xff) + "." +
                               std::to_string(1 + ::getpid() % 250);
    std::ofstream(folder / "resolv.conf")
        << "nameserver " << server << "\noptions timeout:2 attempts:1\n";
    // Leaves DNS as the only source of host names, so that the name cannot be answered from a
    // local file.
    std::ofstream(folder / "nsswitch.conf") << "hosts: dns\n";
    int channel[2];
    if (::pipe(channel) != 0) return "skipped: no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string outcome;
        const int silent = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Port 53 is where the resolver sends its queries. A bound socket takes them in silence,
        // whereas a port with no socket would have them rejected at once and end the lookup early.
        address.sin_port = htons(53);
        ::inet_pton(AF_INET, server.c_str(), &address.sin_addr);
        // The new namespace may still share mount events with the old one, so the tree is made
        // private before anything is mounted. Otherwise the two bind mounts below could spread to
        // the rest of the machine.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            outcome = "skipped: no mount namespace";
        else if (::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            outcome = "skipped: no silent name server";
        else if (::mount((folder / "resolv.conf").c_str(), "/etc/resolv.conf", nullptr, MS_BIND,
                         nullptr) != 0 ||
                 ::mount((folder / "nsswitch.conf").c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND,
                         nullptr) != 0)
            outcome = "skipped: resolv.conf not replaced";
        else
            outcome = body();
        const ssize_t written = ::write(channel[1], outcome.data(), outcome.size());
        ::_exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string outcome;
    char buffer[256];
    // The loop ends at end of file, which needs the parent's own write end closed first. A child
    // that dies early leaves an empty outcome, which matches none of the expected texts.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Done after the child has ended, since it uses these files through its mounts.
    std::filesystem::remove_all(folder);
    return outcome;
}

// Gives errors as text, since the outcome travels through a pipe as a string and should read well
// in a failed test.
std::string ErrorName(int error) {
    switch (error) {
        case 0:
            return "connected";
        case ECANCELED:
            return "ECANCELED";
        case ETIMEDOUT:
            return "ETIMEDOUT";
        case EHOSTUNREACH:
            return "EHOSTUNREACH";
        default:
            return std::to_string(error);
    }
}

// A host name the silent server is asked about.
constexpr const char* UnansweredHost = "tcp://serial-box.viran3k.test:4001";

TEST(TcpLineOnASilentNameServer, TheOperatorsCancelEndsTheLookup) {
    const std::string outcome = WithSilentNameServer([] {
        PosixSerialLine serial;
        // The limit of 60 s lies far beyond the cancel at 300 ms, so the line's own time out
        // cannot be what ends the lookup.
        TcpLine network(std::chrono::seconds(60));
        DeviceLine line{serial, network};
        DiagnosticsFile diagnostics;
        DiagnosticLines shown{diagnostics};
        SteadyClock clock;
        Instrument tester{line, shown, clock, Ms(200),
                          [](const std::string&) { return std::string(UnansweredHost); }};
        Watch watch;
        std::thread operatorCancels([&watch] {
            std::this_thread::sleep_for(Ms(300));
            watch.cancel = true;
        });
        const ResultsDownload download = tester.ReadResults("COM1", &watch);
        // The thread holds a reference to watch, so it must have finished before the function
        // returns.
        operatorCancels.join();
        // A port failure or any diagnostic text would be added to the word, so the plain
        // "cancelled" expected below also proves that neither occurred.
        return std::string(download.start.cancelled ? "cancelled" : "not cancelled") +
               (download.start.outcome == ExchangeOutcome::PortFailure ? ", port failure" : "") +
               (diagnostics.Text().empty() ? "" : ", told: " + diagnostics.Text());
    });
    if (outcome.rfind("skipped", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "cancelled");
}

TEST(TcpLineOnASilentNameServer, TheLookupTakesNoLongerThanAConnection) {
    const std::string outcome = WithSilentNameServer([] {
        // The limit is shorter than the resolver's 2 s, so the lookup is still waiting when it
        // runs out.
        TcpLine network(Ms(300));
        return ErrorName(network.Open(UnansweredHost));
    });
    if (outcome.rfind("skipped", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "ETIMEDOUT") << "the connection's limit, not the resolver's 2 s";
}

}  // namespace
