// SPDX-License-Identifier: GPL-3.0-or-later
// Every failure viran3k-cli meets is told on standard error and given its
// own exit status, and none of them costs what the program had: the
// download stays stored, a FIFO stays a FIFO, a device stays a device.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <optional>

#include "archive/ArchiveStore.h"
#include "sim/DemoMemory.h"
#include "sim/Faults.h"
#include "sim/TcpBridge.h"
#include "tests/cli/CliFixture.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace {

// Runs the command-line program once per row of a table and checks three things: its exit status,
// a phrase on standard error, and that what existed before is still there. Each row's arrange step
// sets faults, archive damage, a FIFO or run flags on the fixture; the test then fills the
// placeholders in the arguments, RunCase starts the process, and the row's last function inspects
// what remains. The instrument is reached by its serial path or through a TCP bridge laid over
// that same path. Arranging must come before the run, because RunCase reads the flags and file
// names that arranging leaves.
enum class Over { Serial, Tcp };

class CliFailures;

struct Case {
    const char* name;
    Over over;
    std::function<void(CliFailures&)> arrange;
    QStringList arguments;  // "{dir}" stands for the test's folder, "{port}" for the line
    // 5 where a transfer came up short, 6 where the archive or the output failed. damagedResults
    // expects 0: the damage is told, yet the download succeeds.
    int status;
    QString told;  // a part of what standard error says
    // Called after the process has ended, even when the status or the message was wrong, since
    // those are EXPECT checks.
    std::function<void(CliFailures&, const CliRun&)> nothingLost;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class CliFailures : public CliFixture, public ::testing::WithParamInterface<Case> {
public:
    // The cases arrange and check through these.
    using CliFixture::folder;
    using WithInstrument::instrument;

    void TearDown() override {
        // The bridge was opened on the instrument's line, so it goes before the base class takes
        // its own parts down.
        bridge.reset();
        CliFixture::TearDown();
    }

    // The archive the command line uses: a file of its own, so that the
    // window's connection never meets the damage first.
    QString CliArchive() const { return folder.File(QStringLiteral("cli.sqlite")); }

    QMap<QString, QString> CliEnvironment() const {
        QMap<QString, QString> set = Environment();
        // Replaces the window's archive path that Environment() put under the same key.
        set[QStringLiteral("VIRAN3K_ARCHIVE")] = CliArchive();
        return set;
    }

    // An archive of many downloads with pages in its middle overwritten.
    void DamageArchive() {
        {
            // The inner block closes the store before the file's bytes are read and overwritten
            // below.
            archive::ArchiveStore maker(CliArchive());
            for (int i = 0; i < 300; ++i)
                ASSERT_TRUE(maker
                                .store(archive::samples::MakeDownload(
                                    archive::samples::VariedReadings(20, 3),
                                    QDateTime(QDate(2026, 4, 1), QTime(8, 0)), "sample"))
                                .ok());
        }
        QByteArray bytes = TempFolder::Contents(CliArchive());
        // Rounds the middle down to a multiple of 4096, so two whole blocks are hit: a file of
        // 1000000 bytes gives 500000, then 499712, and bytes 499712 to 507903 are overwritten. The
        // start of a large file stays intact.
        const qsizetype start = (bytes.size() / 2) & ~qsizetype{4095};
        for (qsizetype i = start; i < start + 8192 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 131 + 7);
        TempFolder::Write(CliArchive(), bytes);
        // ExpectDamagedKept compares against this copy, so it is meaningful only after
        // DamageArchive has run.
        damaged = bytes;
    }

    // The damaged file, kept byte for byte in its folder beside the fresh archive.
    void ExpectDamagedKept(const CliRun& run) const {
        const QStringList kept = QDir(folder.Path())
                                     .entryList({QStringLiteral("cli-damaged-*")},
                                                QDir::Dirs | QDir::NoDotAndDotDot);
        // An ASSERT, because front() below must not be called on an empty list.
        ASSERT_EQ(kept.size(), 1) << folder.Names().join(' ').toStdString();
        const QString file = kept.front() + QStringLiteral("/cli.sqlite");
        EXPECT_EQ(folder.Get(file), damaged);
        // The user has to learn both where the damaged file went and which archive was concerned.
        EXPECT_TRUE(run.Err().contains(folder.File(file))) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(CliArchive())) << run.Err().toStdString();
    }

    int64_t StoredCount() const {
        // Opens the archive anew, after the program has closed it. At most 100 downloads are
        // counted, and -1 tells a failed listing from an empty archive.
        const auto listed = archive::ArchiveStore(CliArchive()).list({}, std::nullopt, 100);
        return listed.ok() ? static_cast<int64_t>(listed.value().size()) : -1;
    }

    archive::DownloadId StoreOne() {
        const auto id = archive::ArchiveStore(CliArchive())
                            .store(archive::samples::MakeDownload(
                                archive::samples::VariedReadings(3, 1),
                                QDateTime(QDate(2026, 4, 1), QTime(8, 0)), "sample"));
        EXPECT_TRUE(id.ok());
        return id.ok() ? id.value() : 0;
    }

    std::vector<archive::JournalEntry> Journaled(archive::JournalKind kind) const {
        const auto entries = archive::ArchiveStore(CliArchive()).journal({.kind = kind}, 100);
        EXPECT_TRUE(entries.ok());
        return entries.ok() ? entries.value() : std::vector<archive::JournalEntry>{};
    }

    void MakeFifo() { ASSERT_EQ(::mkfifo(folder.SystemPath("fifo").constData(), 0644), 0); }
    bool StillFifo() const {
        // stat looks at the FIFO without opening it; opening it for reading would block until a
        // writer came.
        struct stat info {};
        return ::stat(folder.SystemPath("fifo").constData(), &info) == 0 && S_ISFIFO(info.st_mode);
    }

    // Output that is not JSON gives an empty object, so a lookup yields an empty string and the
    // comparison fails without a crash.
    static QJsonObject Json(const CliRun& run) { return QJsonDocument::fromJson(run.out).object(); }

    // Run with standard output a pipe whose reader has gone.
    bool widowedOutput = false;
    // Run as nobody, the folder opened to it.
    bool asNobody = false;
    QByteArray damaged;
    // Filled only for the cases run over TCP.
    std::optional<sim::TcpBridge> bridge;
};

// Values count up from 450, so ten records hold 450 to 459 and no two are alike.
std::vector<sim::Measurement> Measurements(int count) {
    std::vector<sim::Measurement> records;
    for (int i = 0; i < count; ++i)
        records.push_back({text::Cp1251("HRC"), static_cast<int16_t>(450 + i), 1});
    return records;
}

// Overrides only the announced count: with three results set and 10 announced, seven never arrive.
sim::Faults Announcing(int32_t count) {
    sim::Faults faults;
    faults.countOverride = count;
    return faults;
}

// Counts bytes sent. recordCutTcp passes 4 + 7 * 3 + 2 = 27: four bytes ahead of the records,
// three whole records of 7, and 2 bytes of the fourth, hence "3 из 10" with the end
// "silent-mid-record".
sim::Faults SilentAfter(size_t bytes) {
    sim::Faults faults;
    faults.silenceAfter = bytes;
    return faults;
}

CliRun RunCase(CliFailures& test, const QStringList& arguments) {
    QProcess process;
    int widowed[2] = {-1, -1};
    if (test.widowedOutput) {
        EXPECT_EQ(::pipe2(widowed, O_CLOEXEC), 0);
        ::close(widowed[0]);
        // Runs in the child after QProcess has set up its own channels, so it replaces their
        // standard output. The duplicate does not inherit close-on-exec and survives into the
        // program, while the read end is already closed: writes meet a pipe without a reader.
        process.setChildProcessModifier([&widowed] { ::dup2(widowed[1], STDOUT_FILENO); });
    }
    if (test.asNobody) {
        test.folder.OpenToEveryone();
        // Files made while arranging, the archive among them, belong to the user running the
        // tests; user 65534 must be able to read and write them.
        for (const QString& name : test.folder.Names())
            ::chmod(test.folder.SystemPath(name).constData(), 0666);
        // StartCli is bypassed here because setpriv is the program started, so the environment is
        // prepared by hand. Changing the user and clearing the groups needs privilege.
        process.setProcessEnvironment(CliEnvironment(test.CliEnvironment()));
        process.start(
            QStringLiteral("setpriv"),
            QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", CliPath()} + arguments);
    } else {
        StartCli(process, arguments, test.CliEnvironment());
    }
    const CliRun run = Finish(process);
    if (widowed[1] >= 0) ::close(widowed[1]);
    return run;
}

TEST_P(CliFailures, AreToldOnTheirOwnStatusAndLoseNothing) {
    const Case& c = GetParam();
    // Ten results are the default; arrange runs later and may replace them, as ThreeOfTen does.
    instrument.SetResults(Measurements(10));
    QString port = QString::fromStdString(instrument.SlavePath());
    if (c.over == Over::Tcp) {
        bridge.emplace(instrument.SlavePath(), 0);
        port = QString::fromStdString(bridge->Address());
    }
    c.arrange(*this);
    QStringList arguments;
    // "{dir}" is joined to the name without a slash, as in "{dir}fifo", so folder.Path() has to
    // end in one.
    for (const QString& word : c.arguments)
        arguments << QString(word).replace("{dir}", folder.Path()).replace("{port}", port);
    const CliRun run = RunCase(*this, arguments);
    EXPECT_EQ(run.exitCode, c.status) << run.Err().toStdString();
    EXPECT_TRUE(run.Err().contains(c.told)) << run.Err().toStdString();
    c.nothingLost(*this, run);
}

// Three results of ten announced, then silence after whole records.
void ThreeOfTen(CliFailures& t) {
    t.instrument.SetResults(Measurements(3));
    t.instrument.SetFaults(Announcing(10));
}

// The download stored, its JSON saying how it ended.
std::function<void(CliFailures&, const CliRun&)> StoredEnding(const char* end) {
    // Keeps only the pointer, so the text passed in must outlive the table; string literals do.
    return [end](CliFailures& t, const CliRun& run) {
        EXPECT_EQ(CliFailures::Json(run)["end"].toString(), end);
        EXPECT_EQ(t.StoredCount(), 1);
    };
}

// One whole scale, then silence 30 bytes into the next.
void ScaleCut(CliFailures& t) {
    t.instrument.SetScales(sim::DemoMemory().scales);
    // 76 bytes make one scale record, so the silence falls after byte 106.
    t.instrument.SetFaults(SilentAfter(76 + 30));
}

void JournaledCut(CliFailures& t, const CliRun&) {
    const auto entries = t.Journaled(archive::JournalKind::ScalesRead);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, "silent-mid-record");
    // Only the whole record is journaled; the 30 bytes of the cut one are left out.
    EXPECT_EQ(entries[0].records.size(), 76);
}

// Must stay above kCases: the table copies these lists during static initialization, which follows
// the order of definition within a file.
const QStringList kResultsJson{"results", "--port", "{port}", "--format", "json"};
const QStringList kScalesRead{"scales", "read", "--port", "{port}", "--dir", "{dir}"};

const Case kCases[] = {
    {"closedOutput", Over::Serial, [](CliFailures& t) { t.widowedOutput = true; }, kResultsJson, 6,
     QString::fromUtf8("Не удалось вывести результат"),
     [](CliFailures& t, const CliRun&) { EXPECT_EQ(t.StoredCount(), 1); }},
    {"damagedList",
     Over::Serial,
     [](CliFailures& t) { t.DamageArchive(); },
     {"archive", "list"},
     6,
     QString::fromUtf8("повреждён"),
     [](CliFailures& t, const CliRun& run) {
         t.ExpectDamagedKept(run);
         EXPECT_TRUE(run.out.isEmpty()) << "no empty list passed off as the archive's";
     }},
    {"damagedExport",
     Over::Serial,
     [](CliFailures& t) { t.DamageArchive(); },
     {"archive", "export", "--output", "{dir}out.csv"},
     6,
     QString::fromUtf8("повреждён"),
     [](CliFailures& t, const CliRun& run) {
         t.ExpectDamagedKept(run);
         // The damage is met before any output file is left behind, not even an empty one.
         EXPECT_FALSE(TempFolder::Exists(t.folder.File("out.csv")));
     }},
    {"damagedResults", Over::Serial, [](CliFailures& t) { t.DamageArchive(); }, kResultsJson, 0,
     QString::fromUtf8("повреждён"),
     [](CliFailures& t, const CliRun& run) {
         // Status 0 does not excuse silence: the damaged file must still be kept and named.
         t.ExpectDamagedKept(run);
         EXPECT_EQ(t.StoredCount(), 1) << "the download went to the fresh archive";
     }},
    {"fewerThanAnnouncedSerial", Over::Serial, ThreeOfTen, kResultsJson, 5,
     QString::fromUtf8("Получено результатов: 3 из 10"), StoredEnding("fewer-than-announced")},
    {"fewerThanAnnouncedTcp", Over::Tcp, ThreeOfTen, kResultsJson, 5,
     QString::fromUtf8("Получено результатов: 3 из 10"), StoredEnding("fewer-than-announced")},
    {"recordCutTcp", Over::Tcp,
     [](CliFailures& t) { t.instrument.SetFaults(SilentAfter(4 + 7 * 3 + 2)); }, kResultsJson, 5,
     QString::fromUtf8("Получено результатов: 3 из 10"), StoredEnding("silent-mid-record")},
    {"scaleCutSerial", Over::Serial, ScaleCut, kScalesRead, 5,
     QString::fromUtf8("Передача шкал оборвалась. Получено шкал: 1."), JournaledCut},
    {"scaleCutTcp", Over::Tcp, ScaleCut, kScalesRead, 5,
     QString::fromUtf8("Передача шкал оборвалась. Получено шкал: 1."), JournaledCut},
    {"fifoExport",
     Over::Serial,
     [](CliFailures& t) {
         t.StoreOne();
         t.MakeFifo();
     },
     {"archive", "export", "--output", "{dir}fifo"},
     6,
     QStringLiteral("FIFO, а не обычный файл"),
     [](CliFailures& t, const CliRun&) { EXPECT_TRUE(t.StillFifo()); }},
    {"fifoWorkbookExport",
     Over::Serial,
     [](CliFailures& t) {
         t.StoreOne();
         t.MakeFifo();
     },
     {"archive", "export", "--format", "xlsx", "--output", "{dir}fifo"},
     6,
     QStringLiteral("FIFO, а не обычный файл"),
     [](CliFailures& t, const CliRun&) { EXPECT_TRUE(t.StillFifo()); }},
    {"fifoProtocol",
     Over::Serial,
     [](CliFailures& t) {
         // The fresh archive's first download, which the arguments name as "1".
         t.StoreOne();
         t.MakeFifo();
     },
     {"archive", "protocol", "1", "--output", "{dir}fifo"},
     6,
     QStringLiteral("FIFO, а не обычный файл"),
     [](CliFailures& t, const CliRun&) {
         EXPECT_TRUE(t.StillFifo());
         // A protocol that could not be written must not be recorded as issued.
         EXPECT_TRUE(t.Journaled(archive::JournalKind::ProtocolIssued).empty());
     }},
    {"deviceExport",
     Over::Serial,
     [](CliFailures& t) {
         t.StoreOne();
         // Without root's rights the program cannot replace the node in /dev, should it try to.
         t.asNobody = true;
     },
     {"archive", "export", "--output", "/dev/full"},
     6,
     QStringLiteral("символьное устройство, а не обычный файл"),
     [](CliFailures&, const CliRun&) {
         struct stat info {};
         EXPECT_EQ(::stat("/dev/full", &info), 0);
         EXPECT_TRUE(S_ISCHR(info.st_mode));
     }},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Statuses, CliFailures, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
