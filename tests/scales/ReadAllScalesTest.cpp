/*
 * Runs scales::ReadAllScales against a scripted instrument line and checks the .sc files, message
 * boxes and port closings that result. A test first queues the reply and the record bytes on
 * line.device and sets the answers for the boxes in ui. Run then holds the whole conversation in
 * one call, so everything the instrument sends must be queued before it. The records become files
 * in the temporary folder, which the checks read back. The Hb and Hrc records stand beside the
 * file bytes they must give.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/Cp1251.h"
#include "scales/ReadAllScales.h"
#include "tests/scales/InstrumentLine.h"
#include "tests/scales/ScaleTestData.h"
#include "tests/scales/TempFolder.h"
#include "tests/support/ScriptedUi.h"

namespace {

using scales::TScaleRecord;

// Holds the line, the box script and the folder for one test; gtest makes a new fixture for each,
// so no files or answers carry over.
class ReadAllScalesTest : public ::testing::Test {
protected:
    void Reply() { line.device.ArriveAt(1, {comm::ReadScalesCommand.reply}); }

    // The records arrive together right after the reply, less the last
    // `missingAtEnd` bytes.
    void Send(const std::vector<TScaleRecord>& records, size_t missingAtEnd = 0) {
        // The records are joined into one stream without separators, so the reader has to divide
        // it by record size.
        std::vector<uint8_t> stream;
        for (const TScaleRecord& record : records) {
            const std::vector<uint8_t> bytes = BytesOf(record);
            stream.insert(stream.end(), bytes.begin(), bytes.end());
        }
        // missingAtEnd must not exceed the length of the stream, or the unsigned difference wraps
        // to a huge size.
        stream.resize(stream.size() - missingAtEnd);
        line.device.ArriveAt(InstrumentLine::FirstDataRead, stream);
    }

    // Only the folder part of resultsName matters to the tests: the scales are written beside that
    // file under their own names. The conversation ends with this call, before the checks.
    void Run(const QString& resultsName = QStringLiteral("results.txt")) {
        comm::Conversation conversation(line.port, line.selection);
        scales::ReadAllScales(conversation, folder.File(resultsName));
    }

    QByteArray FileOf(const QString& name) const { return TempFolder::Contents(folder.File(name)); }

    InstrumentLine line;
    ScriptedUi ui;
    TempFolder folder;
};

const TScaleRecord Hb = ScaleOf("HB", 0, {200, 300}, {90, 150});
const QByteArray HbFile = "HB\r\n0\r\n2\r\n200\r\n300\r\n2\r\n90\r\n150\r\n";
const TScaleRecord Hrc = ScaleOf("HRC", 1, {-5}, {45});
const QByteArray HrcFile = "HRC\r\n1\r\n1\r\n-5\r\n1\r\n45\r\n";

// Copies count bytes starting at from; the two together must not go beyond the end of bytes.
std::vector<uint8_t> Part(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// The first record comes as 30 + 46 = 76 bytes, so the reader must join pieces, and it must still
// be waiting when the second record follows after a pause.
TEST_F(ReadAllScalesTest, WritesEveryScaleInTheFolderOfTheResults) {
    Reply();
    const std::vector<uint8_t> hb = BytesOf(Hb);
    const std::vector<uint8_t> hrc = BytesOf(Hrc);
    // In pieces, with pauses shorter than the idle limit, also between records.
    line.device.ArriveAt(InstrumentLine::FirstDataRead, Part(hb, 0, 30));
    line.device.ArriveAt(1000, Part(hb, 30, 46));
    line.device.ArriveAt(300000, hrc);
    Run();
    EXPECT_EQ(FileOf(QStringLiteral("HB.sc")), HbFile);
    EXPECT_EQ(FileOf(QStringLiteral("HRC.sc")), HrcFile);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(line.device.closes, 1u);
    EXPECT_EQ(line.device.written, std::vector<uint8_t>{comm::ReadScalesCommand.command});
}

// Of the second record 76 - 36 = 40 bytes arrive. It gives no file at all, while the complete one
// before it is kept.
TEST_F(ReadAllScalesTest, RecordCutShortBySilenceIsDropped) {
    Reply();
    Send({Hb, Hrc}, 36);
    Run();
    EXPECT_EQ(FileOf(QStringLiteral("HB.sc")), HbFile);
    EXPECT_FALSE(TempFolder::Exists(folder.File(QStringLiteral("HRC.sc"))));
    EXPECT_EQ(line.device.closes, 1u);
}

TEST_F(ReadAllScalesTest, NoRecordWritesNoFileAndClosesThePort) {
    Reply();
    Run();
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(line.device.closes, 1u);
    // One read takes the reply, then IdlePollLimit reads without data end the wait.
    EXPECT_EQ(line.device.reads, 1u + comm::IdlePollLimit);
}

// Reply is left out on purpose: the port opens but nothing answers, so it still has to be closed
// once.
TEST_F(ReadAllScalesTest, NoReplyShowsNoConnectionAndClosesThePort) {
    Run();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxCaptions()[0], QStringLiteral("Нет соединения"));
    EXPECT_EQ(line.device.closes, 1u);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList());
}

// A port that did not open must not be closed, hence a count of 0.
TEST_F(ReadAllScalesTest, PortFailureClosesNothing) {
    line.device.openFails = true;
    Run();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0], QStringLiteral("Error RS 232"));
    EXPECT_EQ(line.device.closes, 0u);
}

// The names run from S10 to S49, all different and three characters long, so no file replaces
// another and no question is asked.
TEST_F(ReadAllScalesTest, MoreThan32ScalesAreAllWritten) {
    Reply();
    std::vector<TScaleRecord> records;
    for (int i = 0; i < 40; ++i)
        records.push_back(ScaleOf("S" + std::to_string(10 + i), 0, {1}, {2}));
    Send(records);
    Run();
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), 40);
    EXPECT_EQ(FileOf(QStringLiteral("S49.sc")), "S49\r\n0\r\n1\r\n1\r\n1\r\n2\r\n");
}

// The second record differs in decimals and has no points, so the file's contents tell which of
// the two was written last.
TEST_F(ReadAllScalesTest, SameNameTwiceAsksBeforeReplacing) {
    Reply();
    Send({Hb, ScaleOf("HB", 2, {}, {})});
    ui.boxAnswers = {platform::IDYES};
    Run();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0],
              folder.File(QStringLiteral("HB.sc")) + QStringLiteral(" уже существует.\nЗаменить?"));
    EXPECT_EQ(FileOf(QStringLiteral("HB.sc")), "HB\r\n2\r\n0\r\n0\r\n");
}

// Answering no keeps the old file, and the loop must still go on to the next record.
TEST_F(ReadAllScalesTest, AFailureWithOneScaleDoesNotStopTheOthers) {
    Reply();
    Send({Hb, Hrc});
    TempFolder::Write(folder.File(QStringLiteral("HB.sc")), "kept");
    ui.boxAnswers = {platform::IDNO};
    Run();
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(FileOf(QStringLiteral("HB.sc")), "kept");
    EXPECT_EQ(FileOf(QStringLiteral("HRC.sc")), HrcFile);
    EXPECT_EQ(line.device.closes, 1u);
}

// The folder "missing" is not created, so the file cannot be written there. The first box takes
// the yes, and the second must carry this text.
TEST_F(ReadAllScalesTest, FailedReplacementShowsTheReadAllText) {
    Reply();
    Send({Hb});
    ui.boxAnswers = {platform::IDYES};
    Run(QStringLiteral("missing/results.txt"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.BoxTexts()[1],
              folder.File(QStringLiteral("missing/HB.sc")) +
                  QStringLiteral("\nЭтот файл существует и доступен только для чтения.\n"
                                 "Укажите другое имя файла."));
    EXPECT_EQ(line.device.closes, 1u);
}

TEST_F(ReadAllScalesTest, FailedWriteIsReportedAndTheNextScaleWritten) {
    Reply();
    Send({Hb, Hrc});
    // /dev/full can be opened, but writes to it fail with ENOSPC. The link also makes HB.sc exist
    // beforehand, so the question comes first and needs the yes.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), folder.File(QStringLiteral("HB.sc"))));
    ui.boxAnswers = {platform::IDYES};
    Run();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.BoxTexts()[1], QStringLiteral(" d GetLastError() %1").arg(ENOSPC));
    EXPECT_EQ(ui.BoxCaptions()[1], QStringLiteral("<none>"));
    EXPECT_EQ(FileOf(QStringLiteral("HRC.sc")), HrcFile);
}

// 40 is cut to the 16 slots and written as '@', while 200, being 128 or more, means no points and
// gives "0" with no list after it.
TEST_F(ReadAllScalesTest, CountsAboveSixteenStayWithinTheRecord) {
    Reply();
    TScaleRecord odd = ScaleOf("Q", 0, Sequence(16, 1), Sequence(16, 101));
    odd.PointCount = 40;
    odd.PointCount2 = 200;
    Send({odd});
    Run();
    EXPECT_EQ(FileOf(QStringLiteral("Q.sc")),
              QByteArray::fromStdString("Q\r\n0\r\n@\r\n" + NumberLines(Sequence(16, 1), "\r\n") +
                                        "0\r\n"));
}

}  // namespace
