// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-cli scales against the simulated instrument, beside the editor
// and the main window's "Считать шкалы".
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

#include "archive/ArchiveStore.h"
#include "sim/DemoMemory.h"
#include "sim/Faults.h"
#include "tests/cli/CliFixture.h"
#include "ui/ScaleEditor.h"
#include "ui/archive/ObjectChooser.h"

namespace {

class CliScales : public CliFixture {
protected:
    void TearDown() override {
        if (form->editor()) form->editor()->close();
        CliFixture::TearDown();
    }

    // The archive's scale exchanges of one kind, newest first, once the
    // window's journaling has ended.
    std::vector<archive::JournalEntry> Journaled(archive::JournalKind kind) {
        EXPECT_TRUE(StoringEnded());
        auto entries = archive::ArchiveStore(ArchivePath()).journal({.kind = kind}, 100);
        EXPECT_TRUE(entries.ok());
        return entries.ok() ? entries.value() : std::vector<archive::JournalEntry>{};
    }

    static QByteArray Bytes(const std::vector<uint8_t>& bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }
};

TEST_F(CliScales, WriteSendsTheSameBytesAsTheEditorForTheFile) {
    const QString file = folder.Put("HRC.sc",
                                    "HRC\r\n1\r\n3\r\n300\r\n450\r\n600\r\n3\r\n205\r\n400\r\n"
                                    "65528\r\n");
    form->editorButton->click();
    ASSERT_NE(form->editor(), nullptr);
    ui.fileAnswers = {file};
    form->editor()->loadButton->click();
    form->editor()->writeButton->click();
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    ASSERT_TRUE(instrument.WaitForConversations(1, std::chrono::seconds(5)));
    const std::vector<uint8_t> editor = instrument.Received();
    ASSERT_EQ(editor.size(), 1u + 76u);
    instrument.ClearReceived();
    const CliRun run = Cli({"scales", "write", file});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    ASSERT_TRUE(instrument.WaitForConversations(2, std::chrono::seconds(5)));
    EXPECT_EQ(instrument.Received(), editor);
    EXPECT_EQ(instrument.Scales().size(), 1u);

    // Both writes journaled with the record sent, the port, the user.
    const auto entries = Journaled(archive::JournalKind::ScaleWritten);
    ASSERT_EQ(entries.size(), 2u);
    const QByteArray record = Bytes(editor).mid(1);
    for (const archive::JournalEntry& entry : entries) {
        EXPECT_EQ(entry.outcome, "written");
        EXPECT_EQ(entry.records, record);
        EXPECT_EQ(entry.port, "COM1");
        EXPECT_EQ(entry.who, archive::LoginNameFromEnvironment());
        EXPECT_TRUE(entry.downloadUuid.isEmpty());
        EXPECT_LE(entry.utcTime.secsTo(QDateTime::currentDateTimeUtc()), 60);
    }
}

// A write that did not reach the tester is journaled with how it ended,
// and the operator still hears the exchange's own message.
TEST_F(CliScales, FailedWritesAreJournaledWithTheirOutcome) {
    const QString file = folder.Put("HB.sc", "HB\r\n0\r\n1\r\n200\r\n1\r\n90\r\n");
    sim::Faults faults;
    faults.noReply = true;
    instrument.SetFaults(faults);
    form->editorButton->click();
    ASSERT_NE(form->editor(), nullptr);
    ui.fileAnswers = {file};
    form->editor()->loadButton->click();
    form->editor()->writeButton->click();
    EXPECT_EQ(ui.BoxCaptions(), QStringList{QString::fromUtf8("Нет соединения")});
    ASSERT_TRUE(StoringEnded());  // journaled before the command line's
    const CliRun silent = Cli({"scales", "write", file});
    EXPECT_EQ(silent.exitCode, 4);
    EXPECT_TRUE(silent.Err().contains(QString::fromUtf8("Нет соединения")));
    const CliRun noPort = Cli({"scales", "write", file, "--port", "/nonexistent/tty"});
    EXPECT_NE(noPort.exitCode, 0);
    instrument.SetFaults({});
    // Refused after the tester answered: a scale the record cannot carry.
    const QString empty = folder.Put("empty.sc", "HB\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(Cli({"scales", "write", empty}).exitCode, 6);

    const auto entries = Journaled(archive::JournalKind::ScaleWritten);
    QStringList outcomes;
    for (const archive::JournalEntry& entry : entries) {
        outcomes.prepend(entry.outcome);
        EXPECT_TRUE(entry.records.isEmpty()) << entry.outcome.toStdString();
    }
    EXPECT_EQ(outcomes, (QStringList{"no-answer", "no-answer", "port-unavailable", "refused"}));
    EXPECT_EQ(entries[1].port, "/nonexistent/tty");
}

// The tester's scales read, from the window and from the command line,
// journaled with every record received.
TEST_F(CliScales, ReadsAreJournaledWithEveryRecord) {
    instrument.SetScales(sim::DemoMemory().scales);
    ASSERT_EQ(Cli({"scales", "read", "--dir", folder.Path()}).exitCode, 0);
    TempFolder windowFolder;
    ui.fileAnswers = {windowFolder.File("report.txt")};
    form->saveButton->setEnabled(true);
    form->saveButton->click();
    form->readScalesItem->trigger();
    const auto entries = Journaled(archive::JournalKind::ScalesRead);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].records, entries[1].records);
    EXPECT_EQ(entries[0].records.size(),
              static_cast<qsizetype>(76 * sim::DemoMemory().scales.size()));
    for (const archive::JournalEntry& entry : entries) EXPECT_EQ(entry.outcome, "read");
}

// In the window too: the write went out, the editor says nothing of it,
// and the journal's failure is told once its answer comes.
TEST_F(CliScales, TheWindowTellsAJournalTheArchiveDidNotTake) {
    // The object chooser's first look at the archive has made its file: a
    // folder takes the file's place.
    for (QDeadlineTimer limit(60000); !form->objectChooser->settled() && !limit.hasExpired();
         QThread::msleep(2))
        QApplication::processEvents();
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(ArchivePath() + suffix);
    ASSERT_TRUE(QDir().mkpath(ArchivePath()));
    const QString file = folder.Put("HB.sc", "HB\r\n0\r\n1\r\n200\r\n1\r\n90\r\n");
    form->editorButton->click();
    ASSERT_NE(form->editor(), nullptr);
    ui.fileAnswers = {file};
    form->editor()->loadButton->click();
    form->editor()->writeButton->click();
    ASSERT_TRUE(instrument.WaitForConversations(1, std::chrono::seconds(5)));
    EXPECT_EQ(instrument.Scales().size(), 1u);
    ASSERT_TRUE(StoringEnded());
    ASSERT_EQ(ui.boxes.size(), 1u) << ui.BoxTexts().join('|').toStdString();
    EXPECT_TRUE(ui.BoxTexts()[0].startsWith(
        QString::fromUtf8("Обмен шкалами с прибором не записан в журнал архива:\n")))
        << ui.BoxTexts()[0].toStdString();
}

// A journal that cannot be written is told after the exchange, which
// keeps its own end.
TEST_F(CliScales, AnArchiveThatTakesNoJournalIsToldButTheWriteStands) {
    const QString file = folder.Put("HB.sc", "HB\r\n0\r\n1\r\n200\r\n1\r\n90\r\n");
    QMap<QString, QString> environment = Environment();
    // A file where the archive's folder would be.
    TempFolder::Write(folder.File("no"), "not a folder");
    environment["VIRAN3K_ARCHIVE"] = folder.File("no/archive.sqlite");
    const CliRun run = RunCli({"scales", "write", file}, environment);
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_TRUE(run.Err().contains(QString::fromUtf8("не записан в журнал")))
        << run.Err().toStdString();
    ASSERT_TRUE(instrument.WaitForConversations(1, std::chrono::seconds(5)));
    EXPECT_EQ(instrument.Scales().size(), 1u);
}

TEST_F(CliScales, WriteRefusesWhatTheEditorRefuses) {
    // No points: the editor's one empty row does not convert, and nothing
    // follows the command byte.
    const QString file = folder.Put("empty.sc", "HB\r\n0\r\n0\r\n0\r\n");
    const CliRun run = Cli({"scales", "write", file});
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_TRUE(run.Err().contains("'' is not a valid integer value")) << run.Err().toStdString();
    ASSERT_TRUE(instrument.WaitForConversations(1, std::chrono::seconds(5)));
    EXPECT_EQ(instrument.Received(), std::vector<uint8_t>{')'});
    const CliRun missing = Cli({"scales", "write", folder.File("none.sc")});
    EXPECT_EQ(missing.exitCode, 6);
    EXPECT_TRUE(missing.Err().contains(QString::fromUtf8("Не удается открыть файл")));
}

TEST_F(CliScales, ReadWritesTheFilesTheWindowWritesAndReplacesOnlyWithForce) {
    instrument.SetScales(sim::DemoMemory().scales);
    const CliRun run = Cli({"scales", "read", "--dir", folder.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.Err().toStdString();
    const QStringList written = folder.Names().filter(QRegularExpression("\\.sc$"));
    ASSERT_EQ(written.size(), static_cast<qsizetype>(sim::DemoMemory().scales.size()));
    // The window's read into a folder of its own.
    TempFolder windowFolder;
    ui.fileAnswers = {windowFolder.File("report.txt")};
    form->saveButton->setEnabled(true);
    form->saveButton->click();
    form->readScalesItem->trigger();
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    EXPECT_EQ(windowFolder.Names().filter(QRegularExpression("\\.sc$")), written);
    for (const QString& name : written)
        EXPECT_EQ(folder.Get(name), windowFolder.Get(name)) << name.toStdString();
    // Again: an existing file is left alone without --force.
    const QString one = folder.File(written.value(0));
    TempFolder::Write(one, "old");
    const CliRun again = Cli({"scales", "read", "--dir", folder.Path()});
    EXPECT_EQ(again.exitCode, 6);
    EXPECT_TRUE(again.Err().contains("--force"));
    EXPECT_EQ(TempFolder::Contents(one), "old");
    EXPECT_EQ(Cli({"scales", "read", "--dir", folder.Path(), "--force"}).exitCode, 0);
    EXPECT_NE(TempFolder::Contents(one), "old");
}

}  // namespace
